#include "settings_store/TIniFile.h"

#include "platform/system/Exceptions.h"
#include "settings_store/Cp1251.h"
#include "settings_store/IniInteger.h"
#include "settings_store/IniScanner.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t ReadPieceSize = 64 * 1024;
constexpr std::chrono::milliseconds LockWait{2000};
constexpr std::chrono::milliseconds LockRetry{10};
constexpr char LineBreak[] = "\r\n";

// Closes a file descriptor when it goes out of scope.
class TFd final {
public:
    explicit TFd(int fd) : FFd(fd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;

    int Get() const { return FFd; }
    bool Valid() const { return FFd >= 0; }
    // Closes now, reporting whether the close succeeded.
    bool Close()
    {
        const int fd = FFd;
        FFd = -1;
        return ::close(fd) == 0;
    }

private:
    int FFd;
};

// The one-line form of a text: a line break would end the line early and
// make the rest of it a line of its own.
QByteArray OneLine(QByteArray bytes)
{
    for (char& c : bytes)
        if (c == '\r' || c == '\n')
            c = '?';
    return bytes;
}

QByteArray NameBytes(const QString& name)
{
    QByteArray bytes = OneLine(EncodeCp1251(name));
    qsizetype begin = 0;
    qsizetype end = bytes.size();
    while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\t'))
        ++begin;
    while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t'))
        --end;
    return bytes.mid(begin, end - begin);
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write replaces: the target of a symbolic link, so that a link
// (to a file kept elsewhere) stays a link.
std::string ReplacedFile(const std::string& path)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string target(real);
            std::free(real);
            return target;
        }
    }
    return path;
}

// Makes the folder and any missing parents.
bool MakeFolders(const std::string& folder)
{
    struct stat st{};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// An exclusive flock on the lock file beside the settings file, held while
// it lives. A lock that stays taken longer than LockWait (a copy of the
// program that hangs mid-write) refuses the write rather than freezing the
// program; a file system without flock goes on without the lock, the
// atomic replacement still keeping the file whole.
class TWriteLock final {
public:
    explicit TWriteLock(const std::string& path)
        : FFd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600))
    {
    }

    bool Take()
    {
        if (!FFd.Valid())
            return false;
        const auto deadline = std::chrono::steady_clock::now() + LockWait;
        while (::flock(FFd.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(LockRetry);
        }
        return true;
    }

private:
    TFd FFd;
};

enum class TOldFile { Missing, Read, Refused };

// Reads the whole file that a write is about to replace, and its mode.
TOldFile ReadForRewrite(const std::string& path, QByteArray& bytes, mode_t& mode)
{
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.Valid())
        return errno == ENOENT ? TOldFile::Missing : TOldFile::Refused;
    struct stat st{};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > TIniFile::MaxRewriteSize)
        return TOldFile::Refused;
    mode = st.st_mode & 07777;
    bytes.reserve(static_cast<qsizetype>(st.st_size));
    std::array<char, ReadPieceSize> piece;
    for (;;) {
        const ssize_t n = ::read(fd.Get(), piece.data(), piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return TOldFile::Refused;
        if (n == 0)
            return TOldFile::Read;
        if (bytes.size() + n > TIniFile::MaxRewriteSize)
            return TOldFile::Refused;
        bytes.append(piece.data(), n);
    }
}

bool EndsLine(const QByteArray& bytes, std::uint64_t at)
{
    return at == 0 || bytes[static_cast<qsizetype>(at - 1)] == '\r' || bytes[static_cast<qsizetype>(at - 1)] == '\n';
}

}

TIniFile::TIniFile(const QString& fileName, TIniFileIo& io)
    : FFileName(fileName)
    , FIo(io)
{
}

TIniFile::~TIniFile()
{
    Flush();
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    TFd fd(::open(QFile::encodeName(FFileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat st{};
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return defaultValue;

    TIniScanner scanner(NameBytes(section), NameBytes(key));
    std::vector<char> piece(ReadPieceSize);
    for (;;) {
        const ssize_t n = ::read(fd.Get(), piece.data(), piece.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return defaultValue;
        if (n == 0 || !scanner.Scan(QByteArrayView(piece.data(), n)))
            break;
    }
    scanner.Finish();
    return scanner.KeyFound() ? DecodeCp1251(scanner.Value()) : defaultValue;
}

std::int32_t TIniFile::ReadInteger(const QString& section, const QString& key, std::int32_t defaultValue) const
{
    return ParseIniInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QByteArray sectionBytes = NameBytes(section);
    const QByteArray keyBytes = NameBytes(key);
    const QByteArray valueBytes = OneLine(EncodeCp1251(value));

    const std::string target = ReplacedFile(QFile::encodeName(FFileName).toStdString());
    const std::string folder = FolderOf(target);
    const std::string name = BaseNameOf(target);
    if (!MakeFolders(folder))
        RaiseWriteError();
    TWriteLock lock(folder + "/." + name + ".lock");
    if (!lock.Take())
        RaiseWriteError();

    QByteArray old;
    mode_t mode = 0600;
    if (ReadForRewrite(target, old, mode) == TOldFile::Refused)
        RaiseWriteError();

    TIniScanner scanner(sectionBytes, keyBytes);
    scanner.Scan(old);
    scanner.Finish();

    // The new file is the old one with one piece put in, or one value replaced.
    QByteArray insert;
    qsizetype headEnd = old.size();
    qsizetype tailStart = old.size();
    if (scanner.KeyFound()) {
        headEnd = static_cast<qsizetype>(scanner.ValueStart());
        tailStart = static_cast<qsizetype>(scanner.ValueEnd());
        insert = valueBytes;
    } else {
        if (scanner.SectionFound())
            headEnd = tailStart = static_cast<qsizetype>(scanner.InsertAt());
        if (!EndsLine(old, static_cast<std::uint64_t>(headEnd)))
            insert += LineBreak;
        if (!scanner.SectionFound())
            insert += '[' + sectionBytes + ']' + LineBreak;
        insert += keyBytes + '=' + valueBytes + LineBreak;
    }
    const std::array<QByteArrayView, 3> pieces{
        QByteArrayView(old).first(headEnd), QByteArrayView(insert), QByteArrayView(old).sliced(tailStart)};

    std::string temporary = folder + "/." + name + ".XXXXXX";
    TFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.Valid())
        RaiseWriteError();
    bool written = ::fchmod(fd.Get(), mode) == 0;
    for (const QByteArrayView& piece : pieces)
        written = written && FIo.Write(fd.Get(), piece.data(), static_cast<std::size_t>(piece.size()));
    written = fd.Close() && written;
    if (!written || !FIo.Rename(temporary.c_str(), target.c_str())) {
        ::unlink(temporary.c_str());
        RaiseWriteError();
    }
    FWrittenFile = QFile::decodeName(QByteArray::fromStdString(target));
}

void TIniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::UpdateFile()
{
    if (!Flush())
        RaiseWriteError();
}

bool TIniFile::Flush()
{
    if (FWrittenFile.isEmpty())
        return true;
    const std::string file = QFile::encodeName(FWrittenFile).toStdString();
    TFd fileFd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    TFd folderFd(::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const bool synced = fileFd.Valid() && FIo.Sync(fileFd.Get()) && folderFd.Valid() && FIo.Sync(folderFd.Get());
    if (synced)
        FWrittenFile.clear();
    return synced;
}

void TIniFile::RaiseWriteError() const
{
    throw EIniFileException("Unable to write to " + FFileName.toStdString());
}
