#include "app/CompositionDump.h"

#include "clock_window/TF1.h"
#include "platform/forms/core/TApplication.h"
#include "platform/forms/x11/NativeWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSocketNotifier>

#include <QFile>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int SignalPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 0;
    // Only a write is safe in a signal handler; a full pipe already wakes the loop.
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &byte, 1);
}

// What of the window is not yet on the screen, one rectangle a line, and
// whether the application's paint event will write it: a part pending with
// no paint to come is lost.
void WritePending(const QDir& dir)
{
    QFile file(dir.filePath(QStringLiteral("clock.pending")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QRegion& pending = F1->Unpainted();
    if (pending.isEmpty())
        return;
    file.write(Application->PaintScheduled(F1) ? "scheduled\n" : "lost\n");
    for (const QRect& r : pending)
        file.write(QStringLiteral("%1,%2 %3x%4\n").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toUtf8());
}

// Writes the window's composition without writing anything to the screen:
// the server must show it by itself.
void Dump(const QString& folder)
{
    if (!F1)
        return;
    const QDir dir(folder);
    WritePending(dir);
    SyncX11();
    QImage image = F1->ComposedImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = F1->WindowShape();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (!shape.contains(QPoint(x, y)))
                row[x] = 0;
    }
    const QString part = dir.filePath(QStringLiteral("clock.png.part"));
    if (image.save(part, "PNG"))
        std::rename(QFile::encodeName(part).constData(),
                    QFile::encodeName(dir.filePath(QStringLiteral("clock.png"))).constData());
}

}

void InstallCompositionDump()
{
    const QString folder = qEnvironmentVariable("KRUGO_DUMP_DIR");
    if (folder.isEmpty() || pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [folder] {
        char bytes[16];
        while (read(SignalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // At the next turn: the end of this one writes what changed before the signal.
        QMetaObject::invokeMethod(
            qApp, [folder] { Application->Guard([&] { Dump(folder); }); }, Qt::QueuedConnection);
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}
