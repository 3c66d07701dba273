#pragma once
// What the text of the labels looked like in earlier runs of the program,
// kept in the user's cache folder: a label whose font, caption and alignment
// were drawn before shows the drawing it had then while the program starts,
// before any font is loaded, so the window paints without waiting for the
// font configuration. Once the fonts are ready (FontsReady), every label that
// showed a kept drawing draws its text again, takes the new drawing where it
// differs, and the cache keeps what was drawn.
//
// The cache file is written whole through a temporary file and a rename; a
// missing, damaged or foreign file is an empty cache.
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <thread>
#include <vector>

// A control that showed a kept drawing, to be asked to draw for real.
class TTextCacheUser {
public:
    virtual void TextFontsReady() = 0;

protected:
    ~TTextCacheUser() = default;
};

class TTextCache final {
public:
    struct TEntry {
        // The size that the text asks for (a label's auto size).
        QSize TextSize;
        // The text's coverage of the label, QImage::Format_Alpha8.
        QImage Coverage;
    };

    // The entries of the file at `path`; a cache for a file that cannot be
    // read starts empty.
    explicit TTextCache(QString path);
    // Waits for a saving that is under way.
    ~TTextCache();
    TTextCache(const TTextCache&) = delete;
    TTextCache& operator=(const TTextCache&) = delete;

    // The cache file of the program: krugo/text-cache in $XDG_CACHE_HOME
    // (by default ~/.cache).
    static QString DefaultPath();

    bool IsEmpty() const { return FEntries.empty(); }
    // True until FontsReady: the labels show kept drawings while it lasts.
    bool Borrowing() const { return !FFontsReady; }

    // The kept drawing of `key`, or none; found entries stay in the file.
    const TEntry* Find(const QString& key);
    // Keeps the drawing of `key`, replacing an earlier one.
    void Store(const QString& key, TEntry entry);

    // `user` showed a kept drawing: FontsReady asks it to draw for real.
    void Borrowed(TTextCacheUser* user);
    // `user` goes away (its destructor).
    void Forget(TTextCacheUser* user);

    // The fonts are ready: the labels that showed kept drawings draw again,
    // and the cache is saved on a thread of its own (SaveLater).
    void FontsReady();

    // Writes the file if an entry changed since it was read or written: the
    // MaxEntries entries found or stored last. False if the file could not be
    // written (the cache is only an aid: nothing is lost).
    bool Save();
    // Saves as Save does, on a thread of its own, so that the disk never
    // holds up the caller; a write that fails is dropped.
    void SaveLater();

    static constexpr int MaxEntries = 128;

private:
    struct TKeyed {
        QString Key;
        TEntry Entry;
        // When the entry was last found or stored: the newest is the highest.
        std::uint64_t Used = 0;
    };

    void Read();
    // The file's contents: the entries, the newest first, at most MaxEntries.
    QByteArray Contents();
    void WaitForWriting();

    QString FPath;
    std::vector<TKeyed> FEntries;
    std::vector<TTextCacheUser*> FUsers;
    std::thread FWriter;
    std::uint64_t FClock = 0;
    bool FFontsReady = false;
    bool FChanged = false;
};

// The key of a drawing: everything that decides its pixels.
QString TextCacheKey(const QString& fontKey, int alignment, const QString& text);
