/*
 * A plain container: a host widget with a starting size.
 */
#include "platform/forms/TPanel.h"

#include "platform/forms/HostWidget.h"

TPanel::TPanel(TObject* owner) : TWinControl(owner, new THostWidget<QWidget>(*this))
{
    SetBounds(0, 0, 185, 41);
}
