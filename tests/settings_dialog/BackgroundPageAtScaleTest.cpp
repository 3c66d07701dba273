// The page " Фон " on a screen of scale 2 (the offscreen platform with
// QT_SCALE_FACTOR): the clock's background has its pixels at that scale, the
// built-in picture as the generator draws it there and a user's picture
// scaled smoothly from its file, and the sliders' effects act on them.
#include "OrImage/PixelPipeline.h"
#include "clock_window/TF1.h"
#include "platform/system/SettingsPath.h"
#include "resources/Art.h"
#include "settings_dialog/TF2.h"
#include "settings_store/TIniFile.h"
#include "tests/clock_window/ClockFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>

namespace {

// Before the test program's QApplication is made: every screen is of scale 2.
const bool ScaledScreens = qputenv("QT_SCALE_FACTOR", "2");

QRgb Rgb(QRgb pixel)
{
    return pixel & 0xFFFFFFu;
}

class BackgroundPageAtScale : public ClockFixture {
protected:
    void StartUp(const std::function<void(TIniFile&)>& write)
    {
        {
            TIniFile ini(SettingsFilePath());
            write(ini);
        }
        StartUpAt(At("2024-03-05T10:20:30"));
        ASSERT_NE(F2, nullptr);
        ASSERT_EQ(qGuiApp->devicePixelRatio(), 2);
    }

    // fon's picture at scale 2, Format_RGB32.
    static QImage Shown()
    {
        const auto* bitmap = dynamic_cast<const TBitmap*>(F1->fon->Picture().Graphic());
        const QImage* scaled = bitmap ? bitmap->ScaledImage(2) : nullptr;
        return scaled ? *scaled : QImage();
    }

    // Every pixel of `after` is the brightness step over the one of `before`.
    static void ExpectBrightened(const QImage& before, const QImage& after, int brightness)
    {
        ASSERT_EQ(before.size(), after.size());
        TPixelEffects effects;
        effects.Brightness = brightness;
        int wrong = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                const QRgb p = before.pixel(x, y), q = after.pixel(x, y);
                wrong += ApplyPixelSteps(effects, {qRed(p), qGreen(p), qBlue(p)}, {})
                    != TRgb{qRed(q), qGreen(q), qBlue(q)};
            }
        EXPECT_EQ(wrong, 0);
    }

    QTemporaryDir FFolder;
};

} // namespace

TEST_F(BackgroundPageAtScale, BuiltInPictureIsTheGeneratorsDrawingAtTheScale)
{
    StartUp([](TIniFile& ini) { ini.WriteInteger("Fon", "Nomer", 16); });
    const QImage shown = Shown();
    const QImage drawn = ArtBackground(16, 2);
    ASSERT_EQ(shown.size(), drawn.size()) << "drawn on the designed picture, of the background's size";
    int wrong = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            wrong += qAlpha(drawn.pixel(x, y)) && Rgb(shown.pixel(x, y)) != Rgb(drawn.pixel(x, y));
    EXPECT_EQ(wrong, 0);

    F2->TrB1->SetPosition(70);
    ExpectBrightened(shown, Shown(), 70);
}

TEST_F(BackgroundPageAtScale, UserPictureIsScaledSmoothlyFromItsFile)
{
    // Gradients in both directions, steep enough that no two neighbours at
    // 1 x are equal: enlarged by the nearest pixel it would show blocks of
    // 2 x 2 equal pixels.
    QImage file(300, 250, QImage::Format_RGB888);
    for (int y = 0; y < file.height(); ++y)
        for (int x = 0; x < file.width(); ++x)
            file.setPixel(x, y,
                          qRgb(128 + static_cast<int>(100 * std::sin(x / 6.0)),
                               128 + static_cast<int>(100 * std::sin(y / 5.0)),
                               128 + static_cast<int>(100 * std::sin((x + y) / 7.0))));
    const QString path = QDir(FFolder.path()).absoluteFilePath("user.bmp");
    ASSERT_TRUE(file.save(path, "BMP"));
    StartUp([&](TIniFile& ini) {
        ini.WriteBool("Fon", "Radio_1", false);
        ini.WriteBool("Fon", "Radio_2", true);
        ini.WriteString("Fon", "Path", path);
    });
    const QImage shown = Shown();
    // The part fon shows (192 x 190) and the row of the file's bottom-left
    // pixel below it.
    ASSERT_EQ(shown.size(), QSize(384, 382));
    int blocks = 0;
    double difference = 0;
    for (int y = 0; y < 190; ++y)
        for (int x = 0; x < 192; ++x) {
            const QRgb a = shown.pixel(2 * x, 2 * y), b = shown.pixel(2 * x + 1, 2 * y);
            const QRgb c = shown.pixel(2 * x, 2 * y + 1), d = shown.pixel(2 * x + 1, 2 * y + 1);
            blocks += a == b && b == c && c == d;
            const QRgb original = file.pixel(x, y);
            difference += std::abs((qRed(a) + qRed(b) + qRed(c) + qRed(d)) / 4.0 - qRed(original))
                + std::abs((qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d)) / 4.0 - qGreen(original))
                + std::abs((qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d)) / 4.0 - qBlue(original));
        }
    EXPECT_LT(blocks, 192 * 190 / 50);
    // Brought back to 1 x, close to the file (one pixel out of place would
    // differ by about 15 a channel).
    EXPECT_LT(difference / (192 * 190 * 3), 4);

    F2->TrB1->SetPosition(-50);
    ExpectBrightened(shown, Shown(), -50);
}
