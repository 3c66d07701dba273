#include "platform/forms/menus/MenuStyle.h"

#include "platform/forms/core/QtColor.h"
#include "platform/forms/core/QtFont.h"
#include "platform/graphics/TFont.h"

#include <QGuiApplication>

#include <QPainter>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cmath>

namespace {

// A two-colour gradient across `rect`: top to bottom, or left to right. It
// is filled a line at a time: Qt's raster engine keeps a colour table for
// every gradient it has drawn for as long as the program runs.
enum class TDirection { Down, Right };

void FillGradient(QPainter& painter, const QRect& rect, TMenuGradient gradient, TDirection direction)
{
    if (rect.isEmpty())
        return;
    const QColor from = ToQColor(gradient.From);
    const QColor to = ToQColor(gradient.To);
    const int lines = direction == TDirection::Down ? rect.height() : rect.width();
    const double last = std::max(lines - 1, 1);
    for (int i = 0; i < lines; ++i) {
        const auto mix = [&](int a, int b) { return a + static_cast<int>(std::lround((b - a) * (i / last))); };
        const QColor colour(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
        const QRect line = direction == TDirection::Down ? QRect(rect.left(), rect.top() + i, rect.width(), 1)
                                                         : QRect(rect.left() + i, rect.top(), 1, rect.height());
        painter.fillRect(line, colour);
    }
}

// A one-pixel outline just inside rect.
void Outline(QPainter& painter, const QRect& rect, TColor color)
{
    painter.setPen(ToQColor(color));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

QFont MenuFont(const TMenuFontLook& look)
{
    TFont font;
    font.SetName(look.Name);
    font.SetHeight(look.Height);
    QFont result = ToQFont(font);
    // The look has no antialiasing, text included.
    result.setStyleStrategy(QFont::NoAntialias);
    // Whole-pixel glyph advances: unhinted outlines without antialiasing land
    // on uneven pixel positions. On a scaled screen the advances are laid out
    // in 1 x units: hinted at the screen's size they no longer add up to
    // whole pixels there, and the letters stand unevenly; the outlines
    // without hinting keep their proportions.
    const bool scaled = qGuiApp && qGuiApp->devicePixelRatio() != 1;
    result.setHintingPreference(scaled ? QFont::PreferNoHinting : QFont::PreferFullHinting);
    return result;
}

}

TMenuStyle::TMenuStyle(const TMenuLook& look)
    : FLook(look), FItemFont(MenuFont(look.ItemFont)), FSelectedFont(MenuFont(look.SelectedFont))
{
}

void TMenuStyle::PaintBackground(QPainter& painter, const QRect& menuRect) const
{
    FillGradient(painter, menuRect, FLook.Background, TDirection::Down);
    // The icon bar runs the whole height inside the border, under the items'
    // ticks; its right edge is a line of its own.
    const int border = 1;
    const QRect bar(menuRect.left() + border, menuRect.top() + border, FLook.IconBarWidth,
                    menuRect.height() - 2 * border);
    FillGradient(painter, bar, FLook.IconBar, TDirection::Right);
    painter.setPen(ToQColor(FLook.IconBarSeparator));
    painter.drawLine(bar.right() + 1, bar.top(), bar.right() + 1, bar.bottom());
}

void TMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_PanelMenu:
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        PaintBackground(*painter, option->rect);
        painter->restore();
        return;
    case PE_FrameMenu:
        painter->save();
        Outline(*painter, option->rect, FLook.Border);
        painter->restore();
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void TMenuStyle::PaintCheck(QPainter& painter, const QRect& box, bool selected) const
{
    painter.fillRect(box, ToQColor(FLook.CheckBackground));
    Outline(painter, box, selected ? FLook.SelectedCheckBorder : FLook.CheckBorder);
    // A tick of three-pixel strokes, drawn pixel by pixel so no antialiasing
    // or pen rounding can blur it.
    const QPoint centre = box.center();
    const QColor ink = ToQColor(FLook.ItemFont.Color);
    for (int i = 0; i < 7; ++i) {
        // Down-right for three steps, then up-right for four.
        const int x = centre.x() - 3 + i;
        const int y = i < 3 ? centre.y() - 1 + i : centre.y() + 1 - (i - 2);
        painter.fillRect(x, y, 1, 3, ink);
    }
}

void TMenuStyle::PaintItem(QPainter& painter, const QStyleOptionMenuItem& item) const
{
    const QRect r = item.rect;
    const int textLeft = r.left() + FLook.IconBarWidth + FLook.TextLeftGap;
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = r.top() + r.height() / 2;
        FillGradient(painter, QRect(textLeft, y, r.right() - textLeft + 1, 1), FLook.Separator, TDirection::Right);
        return;
    }
    const bool enabled = item.state & State_Enabled;
    const bool selected = enabled && (item.state & State_Selected);
    if (selected) {
        const int upper = r.height() / 2;
        const QRect inside = r.adjusted(1, 1, -1, -1);
        FillGradient(painter, QRect(inside.left(), inside.top(), inside.width(), upper - 1), FLook.Selected,
                     TDirection::Down);
        FillGradient(painter,
                     QRect(inside.left(), r.top() + upper, inside.width(), inside.bottom() - r.top() - upper + 1),
                     FLook.SelectedMirror, TDirection::Down);
        Outline(painter, r, FLook.SelectedBorder);
    }
    if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
        const QRect box(r.left() + 2, r.top() + 2, FLook.IconBarWidth - 3, r.height() - 4);
        PaintCheck(painter, box, selected);
    }
    // The caption, and after a tab its shortcut, right-aligned.
    const QFont& font = selected ? FSelectedFont : FItemFont;
    const TColor color = !enabled ? FLook.DisabledText : selected ? FLook.SelectedFont.Color : FLook.ItemFont.Color;
    painter.setFont(font);
    painter.setPen(ToQColor(color));
    QString caption = item.text;
    QString shortcut;
    if (const auto tab = caption.indexOf(QLatin1Char('\t')); tab >= 0) {
        shortcut = caption.mid(tab + 1);
        caption.truncate(tab);
    }
    const QRect textRect(textLeft, r.top(), r.right() - textLeft - FLook.TextRightGap + 1, r.height());
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    painter.drawText(textRect, flags | Qt::AlignLeft, caption);
    if (!shortcut.isEmpty())
        painter.drawText(textRect, flags | Qt::AlignRight, shortcut);
}

void TMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    switch (element) {
    case CE_MenuItem:
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            PaintItem(*painter, *item);
            painter->restore();
        }
        return;
    case CE_MenuEmptyArea:
        // PE_PanelMenu has painted it already.
        return;
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

QSize TMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                                   const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    if (item->menuItemType == QStyleOptionMenuItem::Separator)
        return {FLook.IconBarWidth + FLook.TextLeftGap, FLook.SeparatorHeight};
    // The contents are the caption measured in the menu's font; QMenu adds
    // the room for shortcuts itself.
    const int width = FLook.IconBarWidth + FLook.TextLeftGap + contentsSize.width() + FLook.TextRightGap;
    const QFontMetrics metrics(FSelectedFont);
    return {width, std::max(FLook.ItemHeight, metrics.height() + 4)};
}

int TMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
        return 1;
    case PM_MenuHMargin:
        return 0;
    case PM_MenuVMargin:
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
