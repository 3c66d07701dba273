#pragma once
// Paints popup menus from a TMenuLook. Only the painting and the sizes of
// the items are its own; QMenu keeps its behaviour (keyboard, mouse,
// placement), and everything that is not a menu goes to the base style.
#include "platform/forms/menus/MenuLook.h"

#include <QFont>
#include <QProxyStyle>

class TMenuStyle final : public QProxyStyle {
public:
    explicit TMenuStyle(const TMenuLook& look);

    const TMenuLook& Look() const { return FLook; }
    // The fonts of the look, as Qt renders them.
    const QFont& ItemFont() const { return FItemFont; }
    const QFont& SelectedFont() const { return FSelectedFont; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    void PaintBackground(QPainter& painter, const QRect& menuRect) const;
    void PaintItem(QPainter& painter, const class QStyleOptionMenuItem& item) const;
    void PaintCheck(QPainter& painter, const QRect& box, bool selected) const;

    TMenuLook FLook;
    QFont FItemFont;
    QFont FSelectedFont;
};
