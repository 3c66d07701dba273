#include "settings_store/TIniFile.h"

#include "platform/system/Exceptions.h"
#include "platform/system/RegularFile.h"
#include "settings_store/Cp1251.h"
#include "settings_store/IniInteger.h"
#include "settings_store/IniText.h"
#include "settings_store/SettingsKeys.h"

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::chrono::milliseconds LockWait{2000};
constexpr std::chrono::milliseconds LockRetry{10};
constexpr char LineBreak[] = "\r\n";

// Closes a file descriptor when it goes out of scope.
class TFd final {
public:
    explicit TFd(int fd) : FFd(fd) { }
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

std::string LockPath(const std::string& folder, const std::string& name)
{
    return folder + "/." + name + ".lock";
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

// The file a write replaces: a symbolic link is followed to its target,
// which need not exist yet, so that a link (to a file kept elsewhere) stays a
// link. Empty when the links go round in a loop.
std::string ReplacedFile(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st { };
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return {};
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return {};
}

// The temporary files of a writer of the file named `name`: "." + name +
// ".tmp-" and mkstemp's six letters or digits, a name no user would give.
std::string TemporaryPrefix(const std::string& name)
{
    return "." + name + ".tmp-";
}

bool IsTemporaryOf(std::string_view entry, const std::string& name)
{
    const std::string prefix = TemporaryPrefix(name);
    if (entry.size() != prefix.size() + 6 || entry.substr(0, prefix.size()) != prefix)
        return false;
    for (const char c : entry.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Removes the temporary files that writers killed between making them and
// renaming them left behind. Only the holder of the lock calls it, and no
// other writer has a temporary file while it holds the lock.
void RemoveTemporariesOf(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir))
        if (IsTemporaryOf(entry->d_name, name))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    ::closedir(dir);
}

// Makes the folder and any missing parents.
bool MakeFolders(const std::string& folder)
{
    struct stat st { };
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

// The sections that the program's bursts read and write, as the file names
// them: an object's first read keeps only these of the file.
const std::vector<QByteArray>& BurstSections()
{
    static const std::vector<QByteArray> sections = [] {
        std::vector<QByteArray> names;
        for (const TBurst burst : {TBurst::ClockCreation, TBurst::DialogCreation, TBurst::DialogOk, TBurst::ClockClose})
            for (const TBurstStep& step : BurstSteps(burst)) {
                QByteArray name = NameBytes(step.Section);
                if (std::none_of(names.begin(), names.end(),
                                 [&name](const QByteArray& known) { return TIniText::SameName(known, name); }))
                    names.push_back(std::move(name));
            }
        return names;
    }();
    return sections;
}

bool IsBurstSection(QByteArrayView name)
{
    const std::vector<QByteArray>& sections = BurstSections();
    return std::any_of(sections.begin(), sections.end(),
                       [name](const QByteArray& section) { return TIniText::SameName(name, section); });
}

enum class TOldFile { Missing, Read, Refused };

// Reads the whole file that a write is about to replace, and its mode. A file
// without write permission for its owner is refused, as the profile
// functions refuse it, even where the system would let us replace it (a
// rename needs only the folder's permission, and root needs none).
TOldFile ReadForRewrite(const std::string& path, QByteArray& bytes, mode_t& mode)
{
    TRegularFile file(path);
    if (!file.IsOpen())
        return file.Error() == ENOENT ? TOldFile::Missing : TOldFile::Refused;
    if ((file.Mode() & S_IWUSR) == 0)
        return TOldFile::Refused;
    mode = file.Mode();
    return file.ReadAll(TIniFile::MaxRewriteSize, bytes) == TRegularFile::TRead::Whole ? TOldFile::Read
                                                                                       : TOldFile::Refused;
}

}

// The burst under way: the file it replaces, held under the lock.
struct TIniFile::TBurstText {
    std::string Target;
    std::string Folder;
    std::string Name;
    std::unique_ptr<TWriteLock> Lock;
    mode_t Mode = 0600;
};

TIniFile::TIniFile(const QString& fileName, TIniFileIo& io) : FFileName(fileName), FIo(io)
{
}

TIniFile::~TIniFile()
{
    EndBurst();
}

const TIniText& TIniFile::Text(QByteArrayView section) const
{
    // A file that cannot be read, or is larger than a write would make it
    // (not a settings file of ours), reads as a missing one.
    if (!FText) {
        FFile = std::make_unique<TRegularFile>(QFile::encodeName(FFileName).toStdString());
        std::optional<QByteArray> kept;
        if (FFile->IsOpen() && FFile->Size() <= MaxRewriteSize)
            kept = ReadIniSections([this](char* data, std::size_t size) { return FFile->Read(data, size); },
                                   BurstSections(), MaxRewriteSize);
        FText = std::make_unique<TIniText>(kept.value_or(QByteArray()));
        FWholeText = !kept;
    }
    if (!FWholeText && !IsBurstSection(section)) {
        QByteArray bytes;
        if (!FFile->Rewind() || FFile->ReadAll(MaxRewriteSize, bytes) != TRegularFile::TRead::Whole)
            bytes.clear();
        FText = std::make_unique<TIniText>(std::move(bytes));
        FWholeText = true;
    }
    if (FWholeText)
        FFile.reset();
    return *FText;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QByteArray sectionBytes = NameBytes(section);
    const std::optional<QByteArray> value = Text(sectionBytes).Value(sectionBytes, NameBytes(key));
    return value ? DecodeCp1251(*value) : defaultValue;
}

std::int32_t TIniFile::ReadInteger(const QString& section, const QString& key, std::int32_t defaultValue) const
{
    return ParseIniInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::BeginBurst()
{
    auto burst = std::make_unique<TBurstText>();
    burst->Target = ReplacedFile(QFile::encodeName(FFileName).toStdString());
    if (burst->Target.empty())
        RaiseWriteError();
    burst->Folder = FolderOf(burst->Target);
    burst->Name = BaseNameOf(burst->Target);
    // Something that is not a file (a device, a pipe, a folder) is refused
    // before a lock file is made beside it.
    struct stat st { };
    if (::lstat(burst->Target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        RaiseWriteError();
    if (!MakeFolders(burst->Folder))
        RaiseWriteError();
    burst->Lock = std::make_unique<TWriteLock>(LockPath(burst->Folder, burst->Name));
    if (!burst->Lock->Take())
        RaiseWriteError();
    // The file is read again under the lock: another copy may have written
    // it since this object's reads.
    QByteArray bytes;
    if (ReadForRewrite(burst->Target, bytes, burst->Mode) == TOldFile::Refused)
        RaiseWriteError();
    FText = std::make_unique<TIniText>(std::move(bytes));
    FWholeText = true;
    FFile.reset();
    RemoveTemporariesOf(burst->Folder, burst->Name);
    FBurst = std::move(burst);
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QByteArray sectionBytes = NameBytes(section);
    const QByteArray keyBytes = NameBytes(key);
    const QByteArray valueBytes = OneLine(EncodeCp1251(value));
    if (!FBurst)
        BeginBurst();
    FText->Write(sectionBytes, keyBytes, valueBytes);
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
    if (!EndBurst())
        RaiseWriteError();
}

bool TIniFile::EndBurst()
{
    // The burst ends here whatever happens: a refused one leaves the file as
    // it was, and nothing of it is written later, nor read.
    const std::unique_ptr<TBurstText> burst = std::move(FBurst);
    if (!burst || !FText->Changed())
        return true;
    const bool replaced = Replace(*burst, FText->Bytes());
    if (!replaced)
        FText.reset();
    return replaced;
}

bool TIniFile::Replace(const TBurstText& burst, const QByteArray& text)
{
    std::string temporary = burst.Folder + "/" + TemporaryPrefix(burst.Name) + "XXXXXX";
    TFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.Valid())
        return false;
    bool written = ::fchmod(fd.Get(), burst.Mode) == 0
        && FIo.Write(fd.Get(), text.constData(), static_cast<std::size_t>(text.size())) && FIo.Sync(fd.Get());
    written = fd.Close() && written;
    if (!written || !FIo.Rename(temporary.c_str(), burst.Target.c_str())) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself lasts once the folder is on the disk.
    TFd folderFd(::open(burst.Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folderFd.Valid() && FIo.Sync(folderFd.Get());
}

TValueLoss ValueLossOf(const QString& value)
{
    if (value.contains(u'\r') || value.contains(u'\n'))
        return TValueLoss::LineBreak;
    const QByteArray bytes = EncodeCp1251(value);
    if (DecodeCp1251(bytes) != value)
        return TValueLoss::NotCp1251;
    if (bytes.size() > TIniText::MaxValueLength)
        return TValueLoss::TooLong;
    return TIniText::AsRead(bytes) == bytes ? TValueLoss::None : TValueLoss::Ends;
}

void RemoveStaleTemporaryFiles(const QString& fileName)
{
    const std::string target = ReplacedFile(QFile::encodeName(fileName).toStdString());
    if (target.empty())
        return;
    const std::string folder = FolderOf(target);
    const std::string name = BaseNameOf(target);
    // Temporary files come only after the lock file; where it is missing or
    // taken, there is nothing to remove or a writer is at work.
    TFd lock(::open(LockPath(folder, name).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (lock.Valid() && ::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0)
        RemoveTemporariesOf(folder, name);
}

void TIniFile::RaiseWriteError() const
{
    throw EIniFileException("Unable to write to " + FFileName.toStdString());
}
