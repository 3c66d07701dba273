#include "app/SingleClock.h"

#include "platform/forms/TForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr char ForwardedReply[] = "forward\n";

// ":0", ":0.0" and "unix:0" name the same display: the name keeps the part
// before the screen number, with characters a file name should not have
// replaced.
QString DisplayPart()
{
    QString display = qEnvironmentVariable("DISPLAY");
    display.remove(QRegularExpression(QStringLiteral("\\.[0-9]+$")));
    if (display.startsWith(QStringLiteral("unix:")))
        display.remove(0, 4);
    if (display.isEmpty())
        display = QStringLiteral("none");
    return display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
}

void Say(std::FILE* stream, const char* text)
{
    std::fputs(text, stream);
    std::fflush(stream);
}

// Connects to the running clock and waits for its answer.
bool AskToComeForward(const QString& socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(1000))
        return false;
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(5000))
        reply += socket.readAll();
    return reply == ForwardedReply;
}

} // namespace

TSingleClock::TSingleClock()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString base = folder + QStringLiteral("/krugo-") + DisplayPart();
    FLockPath = base + QStringLiteral(".lock");
    FSocketPath = base + QStringLiteral(".socket");
}

TSingleClock::~TSingleClock()
{
    if (FLock >= 0)
        ::close(FLock);
}

TSingleClock::TClaim TSingleClock::Claim()
{
    FLock = ::open(QFile::encodeName(FLockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FLock < 0) {
        // Without a runtime folder there is no telling; the clock starts.
        std::fprintf(stderr, "krugo: cannot open %s; not checking for another clock\n", qPrintable(FLockPath));
        return TClaim::First;
    }
    // The clock that holds the lock may still be starting and not listen
    // yet, or be ending and let go of the lock: ask again for a while.
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    do {
        if (::flock(FLock, LOCK_EX | LOCK_NB) == 0)
            return TClaim::First;
        if (AskToComeForward(FSocketPath)) {
            Say(stdout, "krugo: a clock already runs on this display; it was brought forward\n");
            return TClaim::Forwarded;
        }
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < deadline);
    std::fprintf(stderr, "krugo: another clock holds %s but does not answer\n", qPrintable(FLockPath));
    return TClaim::Failed;
}

void TSingleClock::Listen(std::function<void()> bringForward)
{
    // The lock is ours, so a socket file left there is a killed clock's.
    QLocalServer::removeServer(FSocketPath);
    FServer = new QLocalServer(QCoreApplication::instance());
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(FSocketPath)) {
        std::fprintf(stderr, "krugo: cannot listen on %s: %s\n", qPrintable(FSocketPath),
                     qPrintable(FServer->errorString()));
        return;
    }
    QObject::connect(FServer, &QLocalServer::newConnection, FServer, [this, bringForward] {
        while (QLocalSocket* socket = FServer->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            bringForward();
            socket->write(ForwardedReply);
            socket->disconnectFromServer();
        }
    });
}

void BringForward(TForm& form)
{
    const QRect frame = form.frameGeometry();
    const auto screens = QGuiApplication::screens();
    const bool onScreen = std::any_of(screens.begin(), screens.end(),
                                      [&](const QScreen* screen) { return screen->geometry().intersects(frame); });
    if (!onScreen && QGuiApplication::primaryScreen() != nullptr) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const int left = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
        const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
        form.SetBounds(left, top, form.Width(), form.Height());
    }
    form.raise();
    form.activateWindow();
}
