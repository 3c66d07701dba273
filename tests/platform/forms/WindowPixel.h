#pragma once
// A pixel as a form's window shows it: from the window's backing store,
// which the offscreen platform shows as it is.
#include "platform/forms/core/TForm.h"

#include <QBackingStore>

inline QRgb WindowPixel(TForm& form, int x, int y)
{
    QPaintDevice* device = form.backingStore() ? form.backingStore()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return 0;
    return static_cast<QImage*>(device)->pixel(x, y) | 0xFF000000u;
}
