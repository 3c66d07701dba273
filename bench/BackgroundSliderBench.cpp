// From a move of the brightness slider on the page " Фон " to the clock
// window's new pixels on the X server: the slider's value changes as a
// user's drag changes it (its signal, inside the application's guard), the
// guard brings the changed clock window to the screen before it returns,
// and the requests leave as the loop's turn would end. Once per picture the
// clock's pixels read back from the server are compared with its
// composition inside its shape. Pictures: the built-in one, and a user
// picture of 4000 x 3000 (a JPEG written by the benchmark). Needs an X
// server (DISPLAY; bench/background-step times the same from outside).
//
//   bench_background_slider [benchmark options]
#include "app/StartUp.h"
#include "clock_window/TF1.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/x11/NativeWindow.h"
#include "settings_dialog/TF2.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSlider>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

// The number of the clock window's pixels inside its shape that differ
// between the X server and the composition; -1 when they cannot be read.
int PixelsOffScreen()
{
    F1->PaintChanges();
    SyncX11();
    xcb_connection_t* connection = X11Connection();
    const QImage& composed = F1->ComposedImage();
    const QRegion shape = F1->WindowShape();
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(F1->winId()), 0, 0,
                      static_cast<std::uint16_t>(composed.width()), static_cast<std::uint16_t>(composed.height()), ~0u),
        nullptr);
    if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply) != composed.width() * composed.height() * 4) {
        std::free(reply);
        return -1;
    }
    const std::uint8_t* data = xcb_get_image_data(reply);
    int differing = 0;
    for (int y = 0; y < composed.height(); ++y)
        for (int x = 0; x < composed.width(); ++x) {
            std::uint32_t word = 0;
            std::memcpy(&word, data + 4 * (static_cast<std::size_t>(y) * composed.width() + x), 4);
            if (shape.contains(QPoint(x, y)) && (word & 0xFFFFFFu) != (composed.pixel(x, y) & 0xFFFFFFu))
                ++differing;
        }
    std::free(reply);
    return differing;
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
    int value = 0;
    for (auto _ : state) {
        // A drag back and forth over the range, in steps a drag makes.
        value = value >= 250 ? -250 : value + 10;
        slider.setValue(value);
        FlushX11();
    }
    slider.setValue(120);
    FlushX11();
    // A clock tick may come between the two readings: they are read again.
    int differing = PixelsOffScreen();
    for (int again = 0; differing > 0 && again < 5; ++again)
        differing = PixelsOffScreen();
    if (differing != 0)
        state.SkipWithError("the clock's pixels on the X server are not its composition");
    state.SetLabel(state.range(0) == 1 ? "user picture 4000 x 3000" : "built-in picture");
}
BENCHMARK(SliderToClock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    TApplication application(argc, argv);
    QTemporaryDir folder;
    Folder = &folder;
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    CreateForms(application);
    F1->Show();
    F2->PageControl1->SetActivePage(F2->TabSheet2.get());
    F2->Show();
    // Both windows mapped and exposed, the clock's first paint on the server.
    QElapsedTimer waited;
    waited.start();
    while ((!F1->windowHandle()->isExposed() || !F2->windowHandle()->isExposed()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
