#pragma once
// Paths that name something other than a plain file of ours, as a careless
// or hostile user can leave them where the program reads or writes: a FIFO
// (reading it blocks for ever), /dev/zero (it never ends), a folder, a
// symbolic link to each, and a link to a file of the user's that must stay
// as it is. A watchdog aborts the test program when a call hangs.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

// Aborts the program unless it is destroyed within `limit`.
class TWatchdog final {
public:
    explicit TWatchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(20))
        : FThread([this, what = std::move(what), limit] {
              std::unique_lock lock(FMutex);
              if (!FDone.wait_for(lock, limit, [this] { return FFinished; })) {
                  std::fprintf(stderr, "watchdog: %s hangs\n", what.c_str());
                  std::abort();
              }
          })
    {
    }
    ~TWatchdog()
    {
        {
            std::lock_guard lock(FMutex);
            FFinished = true;
        }
        FDone.notify_one();
        FThread.join();
    }

private:
    std::mutex FMutex;
    std::condition_variable FDone;
    bool FFinished = false;
    std::thread FThread;
};

struct THostilePath {
    const char* What;
    QString Path;
};

// Makes the hostile paths in a folder of their own, each name ending in
// `extension` (".jpg", ".ini" ...).
class THostilePaths final {
public:
    explicit THostilePaths(const QString& extension)
    {
        const QDir dir(FDir.path());
        const auto path = [&](const char* name) { return dir.filePath(QString::fromUtf8(name) + extension); };
        const QString fifo = path("fifo");
        const QString folder = path("folder");
        EXPECT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        EXPECT_TRUE(dir.mkdir(QFileInfo(folder).fileName()));
        {
            QFile notes(NotesPath());
            EXPECT_TRUE(notes.open(QIODevice::WriteOnly));
            notes.write(Notes);
        }
        FPaths = {
            {"a FIFO", fifo},
            {"a folder", folder},
            {"a link to a FIFO", Link(fifo, path("fifo-link"))},
            {"a link to /dev/zero", Link("/dev/zero", path("zero-link"))},
            {"a link to a folder", Link(folder, path("folder-link"))},
            {"a link to the user's notes", Link(NotesPath(), path("notes-link"))},
        };
        FEntriesBefore = Entries();
    }

    const std::vector<THostilePath>& Paths() const { return FPaths; }
    QString NotesPath() const { return QDir(FDir.path()).filePath("notes.txt"); }

    // Whether the folder holds what it held when it was made, the notes unchanged.
    void ExpectUntouched() const
    {
        EXPECT_EQ(Entries(), FEntriesBefore);
        QFile notes(NotesPath());
        ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
        EXPECT_EQ(notes.readAll(), Notes);
    }

    static constexpr char Notes[] = "my notes\n";

private:
    static QString Link(const QString& target, const QString& link)
    {
        EXPECT_TRUE(QFile::link(target, link));
        return link;
    }

    QStringList Entries() const
    {
        return QDir(FDir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir FDir;
    std::vector<THostilePath> FPaths;
    QStringList FEntriesBefore;
};
