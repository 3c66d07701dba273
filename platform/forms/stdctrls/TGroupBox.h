#pragma once
// A group box: a frame with a caption in its top line around the controls it
// holds. Its controls are placed from the box's own top-left corner.
#include "platform/forms/core/TWinControl.h"

#include <QString>

class TGroupBoxWidget;

class TGroupBox final : public TWinControl {
public:
    explicit TGroupBox(TObject* owner = nullptr);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

protected:
    QWidget* MakeWidget() override;
    void ShowState() override;
    void PaintLook(QImage& surface, const QRect& area) override;

private:
    TGroupBoxWidget& Box() const;

    QString FCaption;
};
