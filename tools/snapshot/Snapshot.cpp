// krugo-snapshot --time YYYY-MM-DDTHH:MM:SS [--ticks N] [--step S] --out FILE.png
//
// Runs the program's start-up on the offscreen platform with the clock fixed
// at the given time (the settings file at its usual path), then N timer
// ticks (default 1), tick k reading the clock at the start time plus k x S
// seconds (S defaults to 1; a larger step makes late ticks), and
// writes the clock window's picture as PNG with its keyed-out pixels fully
// transparent. Prints the window's left=, top=, alpha= and the captions of
// the labels god=, mes=, den=, chis=, one a line.
#include "app/StartUp.h"
#include "clock_window/TF1.h"
#include "platform/forms/core/TApplication.h"
#include "platform/system/Now.h"

#include <QDateTime>
#include <QImage>

#include <cstdio>
#include <string_view>

namespace {

struct TOptions {
    QDateTime Start;
    int Ticks = 1;
    int Step = 1;
    QString Out;
};

int Usage(const char* problem)
{
    std::fprintf(
        stderr,
        "krugo-snapshot: %s\nusage: krugo-snapshot --time YYYY-MM-DDTHH:MM:SS [--ticks N] [--step S] --out FILE.png\n",
        problem);
    return 2;
}

bool ParseOptions(int argc, char** argv, TOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (name == "--time")
            options.Start = QDateTime::fromString(value, Qt::ISODate);
        else if (name == "--ticks") {
            bool ok = false;
            options.Ticks = value.toInt(&ok);
            if (!ok || options.Ticks < 0)
                return false;
        } else if (name == "--step") {
            bool ok = false;
            options.Step = value.toInt(&ok);
            if (!ok)
                return false;
        } else if (name == "--out")
            options.Out = value;
        else
            return false;
    }
    return argc % 2 == 1 && options.Start.isValid() && !options.Out.isEmpty();
}

// The composed window with the colour key turned into full transparency.
QImage WindowPicture(TF1& form)
{
    QImage picture = form.ComposedImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(GetRValue(form.TransparentColorValue()), GetGValue(form.TransparentColorValue()),
                          GetBValue(form.TransparentColorValue()));
    if (!form.TransparentColor())
        return picture;
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] == key)
                row[x] = qRgba(0, 0, 0, 0);
    }
    return picture;
}

}

int main(int argc, char** argv)
{
    TOptions options;
    if (!ParseOptions(argc, argv, options))
        return Usage("bad arguments");

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Start-up reads the clock at the start time; tick k at k steps later.
    int elapsed = 0;
    SetClockSource([&] { return options.Start.addSecs(static_cast<qint64>(elapsed) * options.Step); });

    TApplication application(argc, argv);
    // No one is there to close a message box: errors go to the terminal.
    int errors = 0;
    application.SetExceptionHandler([&](const QString& message) {
        ++errors;
        std::fprintf(stderr, "krugo-snapshot: %s\n", qUtf8Printable(message));
    });
    CreateForms(application);
    if (!F1)
        return 1;
    F1->Show();
    for (elapsed = 1; elapsed <= options.Ticks; ++elapsed)
        F1->T2->Tick();

    if (!WindowPicture(*F1).save(options.Out, "PNG")) {
        std::fprintf(stderr, "krugo-snapshot: cannot write %s\n", qUtf8Printable(options.Out));
        return 1;
    }
    std::printf("left=%d\ntop=%d\nalpha=%d\n", F1->Left(), F1->Top(), F1->AlphaBlendValue());
    std::printf("god=%s\nmes=%s\nden=%s\nchis=%s\n", qUtf8Printable(F1->god->Caption()),
                qUtf8Printable(F1->mes->Caption()), qUtf8Printable(F1->den->Caption()),
                qUtf8Printable(F1->chis->Caption()));
    return errors == 0 ? 0 : 1;
}
