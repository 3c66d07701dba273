// What the forms ask of the window manager, as far as a platform without one
// shows it: the window stays where it is and as it is.
#include "platform/forms/x11/WindowManager.h"
#include "platform/forms/core/TApplication.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(WindowManagerTest, StayOnTopKeepsTheWindowShownWhereItIs)
{
    TApplication application;
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(130, 70, 60, 40);
    window.setWindowOpacity(0.5);
    window.show();
    const QWindow* native = window.windowHandle();
    const double opacity = window.windowOpacity();

    for (const bool on : {true, false, true}) {
        SetStayOnTop(window, on);
        EXPECT_EQ(StaysOnTop(window), on);
        EXPECT_EQ(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        // The same native window, still shown, in place and translucent.
        EXPECT_EQ(window.windowHandle(), native);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.geometry(), QRect(130, 70, 60, 40));
        EXPECT_EQ(window.windowOpacity(), opacity);
    }
}

TEST(WindowManagerTest, NoMoveWithoutTheLeftButton)
{
    TApplication application;
    QWidget window;
    window.setGeometry(130, 70, 60, 40);
    window.show();
    EXPECT_FALSE(LeftButtonDown());
    EXPECT_EQ(StartSystemMove(window), TWindowMove::None);
    EXPECT_FALSE(FollowPointer(window));
    EXPECT_EQ(window.geometry(), QRect(130, 70, 60, 40));
}

}
