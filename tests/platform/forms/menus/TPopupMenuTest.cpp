// The popup menu: its items, how a choice reaches the item's handler, the
// keyboard, and the look painted from its table.
#include "platform/forms/menus/TPopupMenu.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/menus/MenuLook.h"
#include "platform/system/Exceptions.h"

#include "tests/platform/forms/RunEvents.h"

#include <QKeyEvent>
#include <QMenu>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A key pressed and released, as the keyboard sends it to the open menu.
void KeyClick(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// The clock window's menu: four items and a separator.
class PopupMenuTest : public testing::Test {
protected:
    PopupMenuTest()
    {
        FApplication.SetExceptionHandler([this](const QString& message) { Shown << message; });
        for (const char* caption : {"Настройки", "Поверх всех окон", "О программе", "-", "Закрыть"}) {
            TMenuItem* item = FMenu->Add(QString::fromUtf8(caption));
            item->OnClick = [this](TObject* sender) {
                auto* clicked = static_cast<TMenuItem*>(sender);
                Clicks << clicked->Caption() + (clicked->Checked() ? QStringLiteral(" +") : QString());
            };
        }
        FMenu->Items(1)->SetAutoCheck(true);
    }

    QMenu& Open()
    {
        FMenu->Popup(100, 80);
        return *FMenu->Window();
    }

    // Presses keys in the open menu and lets the chosen handler run.
    void Press(const std::vector<Qt::Key>& keys)
    {
        QMenu& menu = *FMenu->Window();
        for (const Qt::Key key : keys)
            KeyClick(&menu, key);
        RunEventsUntil([&] { return !menu.isVisible(); });
        QCoreApplication::processEvents();
    }

    QAction* Entry(int index) { return FMenu->Window()->actions().at(index); }

    TApplication FApplication;
    std::unique_ptr<TPopupMenu> FMenu = std::make_unique<TPopupMenu>();
    QStringList Shown;
    QStringList Clicks;
};

TEST_F(PopupMenuTest, EntriesFollowTheItemsInOrder)
{
    FMenu->Items(2)->SetEnabled(false);
    FMenu->Items(0)->SetVisible(false);
    ASSERT_EQ(FMenu->Count(), 5);
    EXPECT_TRUE(FMenu->Items(3)->IsLine());
    EXPECT_FALSE(FMenu->Items(4)->IsLine());

    Open();
    const QList<QAction*> entries = FMenu->Window()->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Поверх всех окон"));
    EXPECT_FALSE(entries[1]->isEnabled());
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3]->text(), QStringLiteral("Закрыть"));
}

TEST_F(PopupMenuTest, PopupReturnsAtOnceWithTheMenuOpenAtThePoint)
{
    QMenu& menu = Open();
    // Back here with the menu still open: no loop ran inside Popup.
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), QPoint(100, 80));
    EXPECT_TRUE(Clicks.isEmpty());

    // Open again elsewhere while it is open, and after it has closed.
    FMenu->Popup(200, 150);
    EXPECT_EQ(menu.pos(), QPoint(200, 150));
    Press({Qt::Key_Escape});
    FMenu->Popup(50, 60);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), QPoint(50, 60));
}

TEST_F(PopupMenuTest, KeyboardChoosesOneItemOnce)
{
    struct TCase {
        std::vector<Qt::Key> Keys;
        QStringList Expected;
    };
    const std::vector<TCase> cases{
        {{Qt::Key_Down, Qt::Key_Return}, {"Настройки"}},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, {"О программе"}},
        // The separator is passed over.
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, {"Закрыть"}},
        {{Qt::Key_Up, Qt::Key_Return}, {"Закрыть"}},
        {{Qt::Key_Down, Qt::Key_Escape}, {}},
        {{Qt::Key_Escape}, {}},
    };
    for (const TCase& c : cases) {
        Clicks.clear();
        Open();
        Press(c.Keys);
        EXPECT_FALSE(FMenu->Window()->isVisible());
        EXPECT_EQ(Clicks, c.Expected) << c.Keys.size() << " keys";
    }
}

TEST_F(PopupMenuTest, AutoCheckTurnsTheTickOverBeforeOnClickAndTheMenuShowsIt)
{
    Open();
    EXPECT_FALSE(Entry(1)->isChecked());
    Press({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_TRUE(FMenu->Items(1)->Checked());
    Open();
    EXPECT_TRUE(Entry(1)->isChecked());
    Press({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(Clicks, QStringList({"Поверх всех окон +", "Поверх всех окон"}));

    // A tick set by the program between showings shows at the next one.
    FMenu->Items(0)->SetChecked(true);
    Open();
    EXPECT_TRUE(Entry(0)->isChecked());
    Press({Qt::Key_Down, Qt::Key_Return});
    // Without AutoCheck the tick stays.
    EXPECT_EQ(Clicks.last(), QStringLiteral("Настройки +"));
}

TEST_F(PopupMenuTest, AnErrorInAHandlerIsShownAndTheMenuGoesOn)
{
    FMenu->Items(0)->OnClick = [](TObject*) { throw EInvalidOperation("Cannot open the settings"); };
    Open();
    Press({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(Shown, QStringList({"Cannot open the settings"}));
    Open();
    Press({Qt::Key_Up, Qt::Key_Return});
    EXPECT_EQ(Clicks, QStringList({"Закрыть"}));
}

TEST_F(PopupMenuTest, AHandlerMayFreeTheMenu)
{
    FMenu->Items(4)->OnClick = [this](TObject*) { FMenu.reset(); };
    Open();
    KeyClick(FMenu->Window(), Qt::Key_Up);
    KeyClick(FMenu->Window(), Qt::Key_Return);
    RunEventsUntil([&] { return !FMenu; });
    EXPECT_FALSE(FMenu);
    EXPECT_TRUE(Shown.isEmpty());
}

// The open menu as it shows, pixel by pixel, against its table.
class MenuLookTest : public PopupMenuTest {
protected:
    static QColor Colour(TColor color)
    {
        const TColor rgb = ColorToRGB(color);
        return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    }

    static bool Near(QColor a, QColor b, int tolerance = 3)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
    }

    // Whether the colour lies between the two ends of a gradient, channel by channel.
    static bool Within(QColor c, TMenuGradient gradient)
    {
        const QColor from = Colour(gradient.From);
        const QColor to = Colour(gradient.To);
        const auto between = [](int v, int a, int b) { return v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1; };
        return between(c.red(), from.red(), to.red()) && between(c.green(), from.green(), to.green())
            && between(c.blue(), from.blue(), to.blue());
    }
};

TEST_F(MenuLookTest, TheOpenMenuIsPaintedFromTheTable)
{
    const TMenuLook& look = Office2007LunaMenuLook;
    FMenu->Items(1)->SetChecked(true);
    QMenu& menu = Open();
    KeyClick(&menu, Qt::Key_Down);
    const QImage shot = menu.grab().toImage();
    const QRect selected = menu.actionGeometry(Entry(0));
    const QRect ticked = menu.actionGeometry(Entry(1));
    const QRect line = menu.actionGeometry(Entry(3));
    const QRect last = menu.actionGeometry(Entry(4));
    const int textX = look.IconBarWidth + look.TextLeftGap + 1;

    EXPECT_EQ(QColor(shot.pixel(0, 0)), Colour(look.Border));
    EXPECT_EQ(QColor(shot.pixel(shot.width() - 1, shot.height() - 1)), Colour(look.Border));

    // The background darkens downwards; the icon bar darkens to the right.
    const QColor top = shot.pixel(shot.width() - 3, ticked.top() + 1);
    const QColor bottom = shot.pixel(shot.width() - 3, last.bottom());
    EXPECT_TRUE(Within(top, look.Background) && Within(bottom, look.Background));
    EXPECT_GT(top.red(), bottom.red() + 10);
    const QColor barLeft = shot.pixel(1, last.center().y());
    const QColor barRight = shot.pixel(look.IconBarWidth, last.center().y());
    EXPECT_TRUE(Near(barLeft, Colour(look.IconBar.From), 8)) << barLeft.name().toStdString();
    EXPECT_TRUE(Within(barRight, look.IconBar));
    EXPECT_LT(barRight.red(), 30);

    // The selected item: its border, the upper gradient and the mirror below.
    EXPECT_EQ(QColor(shot.pixel(selected.left(), selected.center().y())), Colour(look.SelectedBorder));
    const QColor upper = shot.pixel(selected.right() - 3, selected.top() + 3);
    const QColor lower = shot.pixel(selected.right() - 3, selected.bottom() - 3);
    EXPECT_TRUE(Within(upper, look.Selected)) << upper.name().toStdString();
    EXPECT_TRUE(Within(lower, look.SelectedMirror)) << lower.name().toStdString();

    // The separator's line, and the tick in its bordered box.
    EXPECT_EQ(QColor(shot.pixel(textX + 5, line.top() + line.height() / 2)), Colour(look.Separator.From));
    EXPECT_EQ(QColor(shot.pixel(ticked.left() + 2, ticked.center().y())), Colour(look.CheckBorder));
    int ink = 0;
    for (int y = ticked.top() + 3; y < ticked.bottom() - 2; ++y)
        for (int x = ticked.left() + 3; x < look.IconBarWidth - 2; ++x)
            ink += QColor(shot.pixel(x, y)) == Colour(look.ItemFont.Color);
    EXPECT_GE(ink, 15);

    // Every caption's text lies inside its item, dark on the light ground.
    for (const QRect& item : {selected, ticked, last}) {
        int dark = 0;
        for (int y = item.top() + 1; y < item.bottom(); ++y)
            for (int x = textX; x < item.right(); ++x)
                dark += qGray(shot.pixel(x, y)) < 80;
        EXPECT_GT(dark, 30);
        for (int x = textX; x < item.right(); ++x) {
            EXPECT_GT(qGray(shot.pixel(x, item.top() + 1)), 120) << "text cut at the top";
            EXPECT_GT(qGray(shot.pixel(x, item.bottom() - 1)), 120) << "text cut at the bottom";
        }
    }
}

}
