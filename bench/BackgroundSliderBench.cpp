// From a move of the brightness slider on the page " Фон " to the clock
// window's new pixels, on the offscreen platform: the slider's value changes
// as a user's drag changes it (its signal, inside the application's guard),
// and the guard brings the changed clock window to its backing store before
// it returns. Once per picture the clock's grab() is checked to show the new
// brightness. Pictures: the built-in one, and a user picture of 4000 x 3000
// (a JPEG written by the benchmark).
//
//   bench_background_slider [benchmark options]
#include "app/StartUp.h"
#include "clock_window/TF1.h"
#include "platform/forms/TApplication.h"
#include "settings_dialog/TF2.h"

#include <QCoreApplication>
#include <QImage>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QTemporaryDir* Folder = nullptr;

QString LargePicture()
{
    const QString path = Folder->filePath(QStringLiteral("large.jpg"));
    if (QFile::exists(path))
        return path;
    QImage picture(4000, 3000, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            row[3 * x] = static_cast<uchar>(x / 16);
            row[3 * x + 1] = static_cast<uchar>(y / 12);
            row[3 * x + 2] = static_cast<uchar>((x + y) / 28);
        }
    }
    picture.save(path, "JPG", 90);
    return path;
}

QRgb DiscPixel()
{
    return F1->grab().toImage().pixel(25, 85);
}

void SliderToClock(benchmark::State& state)
{
    F2->TrB1->SetPosition(0);
    if (state.range(0) == 1) {
        // R2's click loads the picture that e names.
        F2->e->SetText(LargePicture());
        F2->R3->SetChecked(true);
        F2->R2->SetChecked(true);
    } else {
        F2->R1->SetChecked(true);
    }
    QCoreApplication::processEvents();
    auto& slider = *static_cast<QSlider*>(F2->TrB1->Widget());
    const QRgb before = DiscPixel();
    int value = 0;
    for (auto _ : state) {
        // A drag back and forth over the range, in steps a drag makes.
        value = value >= 250 ? -250 : value + 10;
        slider.setValue(value);
    }
    slider.setValue(120);
    if (DiscPixel() == before)
        state.SkipWithError("the clock does not show the new brightness");
    state.SetLabel(state.range(0) == 1 ? "user picture 4000 x 3000" : "built-in picture");
}
BENCHMARK(SliderToClock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QTemporaryDir folder;
    Folder = &folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    CreateForms(application);
    F1->Show();
    F2->PageControl1->SetActivePage(F2->TabSheet2.get());
    F2->Show();
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
