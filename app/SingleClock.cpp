#include "app/SingleClock.h"

#include "app/Say.h"
#include "platform/forms/core/TForm.h"
#include "platform/forms/x11/ScreenPlacement.h"
#include "platform/forms/x11/WindowManager.h"
#include "platform/forms/x11/WindowPlace.h"
#include "platform/system/SettingsPath.h"
#include "platform/system/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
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

// A folder that only this user can reach, as libdbus asks of a folder for
// its sockets: a folder itself (not a link to one), owned by the user, with
// no permission for anyone else.
bool IsPrivateFolder(const QString& folder)
{
    struct stat st { };
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Makes the folder, private, where it is missing; true when it is private.
bool MakePrivateFolder(const QString& folder)
{
    ::mkdir(QFile::encodeName(folder).constData(), S_IRWXU);
    return IsPrivateFolder(folder);
}

// Where the lock and the socket go: the user's runtime folder, or Qt's own
// stand-in for it, or, where neither will do (unset, owned by another user,
// open to others), a private folder of ours in the user's cache folder or
// the temporary folder. Empty when none will do: a file name joined to it
// would land in the root folder.
QString LockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime))
        return runtime;
    const QString qtRuntime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (IsPrivateFolder(qtRuntime))
        return qtRuntime;
    const QString cache = UserBaseDirectory("XDG_CACHE_HOME", ".cache");
    ::mkdir(QFile::encodeName(cache).constData(), S_IRWXU);
    for (const QString& folder : {cache + QStringLiteral("/krugo"),
                                  QDir::tempPath() + QStringLiteral("/krugo-") + QString::number(::geteuid())})
        if (MakePrivateFolder(folder))
            return folder;
    return {};
}

// The socket's address; false for a path longer than an address holds.
bool SocketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return true;
}

// Connects to the running clock and waits for its answer.
bool AskToComeForward(const QString& socketPath)
{
    sockaddr_un address;
    if (!SocketAddress(QFile::encodeName(socketPath), address))
        return false;
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    // A connection waits while the clock's queue of them is full: a second at most.
    const timeval connectTimeout{1, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &connectTimeout, sizeof connectTimeout);
    std::string reply;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        pollfd answer{socket, POLLIN, 0};
        char buffer[64];
        while (reply.find('\n') == std::string::npos && ::poll(&answer, 1, 5000) > 0) {
            const ssize_t got = ::read(socket, buffer, sizeof buffer);
            if (got <= 0)
                break;
            reply.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(socket);
    return reply == ForwardedReply;
}

} // namespace

TSingleClock::TSingleClock()
{
    const QString folder = LockFolder();
    if (folder.isEmpty())
        return;
    const QString base = folder + QStringLiteral("/krugo-") + DisplayPart();
    FLockPath = base + QStringLiteral(".lock");
    FSocketPath = base + QStringLiteral(".socket");
}

TSingleClock::~TSingleClock()
{
    if (FListener >= 0) {
        delete FIncoming;
        ::close(FListener);
        ::unlink(QFile::encodeName(FSocketPath).constData());
    }
    if (FLock >= 0)
        ::close(FLock);
}

TSingleClock::TClaim TSingleClock::Claim()
{
    if (FLockPath.isEmpty()) {
        Say(stderr,
            Translated("SingleClock",
                       "no private folder for the lock (runtime, cache or temporary folder); "
                       "not checking for another clock"));
        return TClaim::First;
    }
    FLock = ::open(QFile::encodeName(FLockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FLock < 0) {
        // Without a runtime folder there is no telling; the clock starts.
        Say(stderr, Translated("SingleClock", "cannot open %1; not checking for another clock").arg(FLockPath));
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
            Say(stdout, Translated("SingleClock", "a clock already runs on this display; it was brought forward"));
            return TClaim::Forwarded;
        }
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < deadline);
    Say(stderr, Translated("SingleClock", "another clock holds %1 but does not answer").arg(FLockPath));
    return TClaim::Failed;
}

void TSingleClock::Listen(std::function<void()> bringForward)
{
    if (FLock < 0)
        return;
    const QByteArray path = QFile::encodeName(FSocketPath);
    // The lock is ours, so a socket file left there is a killed clock's.
    ::unlink(path.constData());
    sockaddr_un address;
    if (!SocketAddress(path, address)) {
        Say(stderr, Translated("SingleClock", "cannot listen on %1: the path is too long").arg(FSocketPath));
        return;
    }
    FListener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (FListener < 0 || ::bind(FListener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(FListener, 8) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        Say(stderr, Translated("SingleClock", "cannot listen on %1: %2").arg(FSocketPath, reason));
        if (FListener >= 0)
            ::close(FListener);
        FListener = -1;
        return;
    }
    FIncoming = new QSocketNotifier(FListener, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(FIncoming, &QSocketNotifier::activated, FIncoming, [this, bringForward] {
        int connection;
        while ((connection = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
            bringForward();
            // A few bytes to a new connection fit its buffer: the write does not wait.
            ::send(connection, ForwardedReply, sizeof ForwardedReply - 1, MSG_NOSIGNAL);
            ::close(connection);
        }
    });
}

void BringForward(TForm& form)
{
    // Showing the desktop hides the clock with every other window.
    EndShowingDesktop();
    // Where no screen shows a grip of the disc (a screen removed while the
    // clock ran), it comes whole onto the nearest screen; the window
    // manager is asked straight, as Qt may believe it is there already.
    const QPoint at = ServerPosition(form).value_or(QPoint(form.Left(), form.Top()));
    const QPoint place = PlaceOnScreens(QRect(at, QSize(form.Width(), form.Height())), form.WindowShape());
    if (place != at) {
        form.SetBounds(place.x(), place.y(), form.Width(), form.Height());
        RequestPosition(form, place);
    }
    ActivateWindow(form);
}
