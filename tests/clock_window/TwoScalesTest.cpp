// The clock window on a desktop of two screens of scales 1.5 and 2 (the
// offscreen platform with two screens, QT_SCREEN_SCALE_FACTORS): on either
// screen it shows the frame drawn at that screen's scale, not the one of the
// largest scale enlarged. The window paints its pixels into a picture of
// its scale: an X server cannot have screens of two scales here.
#include "platform/forms/core/TForm.h"
#include "resources/Art.h"
#include "tests/clock_window/ClockFixture.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace {

// Before the test program's QApplication is made.
const bool TwoScreens = qputenv("QT_QPA_PLATFORM",
                                "offscreen:configfile=" KRUGO_SOURCE_DIR "/tests/data/screens/two-scales.json")
    && qputenv("QT_SCREEN_SCALE_FACTORS", "1.5;2");

class ClockOnTwoScreens : public ClockFixture { };

// Pixels of the window that do not show the frame's ring drawn at `scale`:
// the frame kant lies at client (-14, -14); its white inside and its green
// outside are left out, and so is the big dot Im01 that lies over the ring
// at client (82, 7).
int FrameMismatches(const QImage& shown, double scale)
{
    const QImage frame = ArtImage(ArtPicture::kant, scale).convertToFormat(QImage::Format_RGB32);
    const int left = ArtScaled(-14, scale), top = ArtScaled(-14, scale);
    const QRect dot(ArtScaled(81, scale), ArtScaled(6, scale), ArtScaled(9, scale), ArtScaled(9, scale));
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb art = frame.pixel(x - left, y - top) & 0xFFFFFFu;
            if (art == 0xFFFFFFu || art == 0x008000u || dot.contains(x, y))
                continue;
            wrong += (shown.pixel(x, y) & 0xFFFFFFu) != art;
        }
    return wrong;
}

} // namespace

TEST_F(ClockOnTwoScreens, ShowsTheFrameAtTheScaleOfItsScreen)
{
    ASSERT_TRUE(TwoScreens);
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    for (QScreen* screen : screens) {
        const double scale = screen->devicePixelRatio();
        SCOPED_TRACE(scale);
        StartUpAt(At("2024-03-05T10:20:30"));
        F1->move(screen->geometry().topLeft() + QPoint(100, 100));
        F1->show();
        QApplication::processEvents();
        ASSERT_EQ(F1->screen(), screen);
        ASSERT_EQ(F1->devicePixelRatioF(), scale);
        QImage shown(ArtScaled(172, scale), ArtScaled(168, scale), QImage::Format_RGB32);
        shown.fill(Qt::black);
        shown.setDevicePixelRatio(scale);
        F1->render(&shown);
        EXPECT_EQ(FrameMismatches(shown, scale), 0);
    }
}

// Moved to a screen of another scale, X11 keeps a window's pixels, and Qt
// reports the size they make on the new scale (258 x 252 pixels from the
// 1.5 screen are 129 x 126 on the 2 screen). The clock keeps its size and
// shows the art of the screen that it is on now.
TEST_F(ClockOnTwoScreens, MovedToTheOtherScreenKeepsItsSizeAndTakesItsScale)
{
    ASSERT_TRUE(TwoScreens);
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    StartUpAt(At("2024-03-05T10:20:30"));
    F1->move(screens.at(0)->geometry().topLeft() + QPoint(100, 100));
    F1->show();
    QApplication::processEvents();
    for (QScreen* screen : {screens.at(1), screens.at(0)}) {
        const double scale = screen->devicePixelRatio(), before = F1->devicePixelRatioF();
        SCOPED_TRACE(scale);
        const QSize pixels(ArtScaled(172, before), ArtScaled(168, before));
        F1->windowHandle()->setGeometry(
            QRect(screen->geometry().topLeft() + QPoint(100, 100), QSizeF(QSizeF(pixels) / scale).toSize()));
        QApplication::processEvents();
        ASSERT_EQ(F1->screen(), screen);
        EXPECT_EQ(F1->size(), QSize(172, 168));
        EXPECT_EQ(QSize(F1->Width(), F1->Height()), QSize(172, 168));
        QImage shown(ArtScaled(172, scale), ArtScaled(168, scale), QImage::Format_RGB32);
        shown.fill(Qt::black);
        shown.setDevicePixelRatio(scale);
        F1->render(&shown);
        EXPECT_EQ(FrameMismatches(shown, scale), 0);
    }
}
