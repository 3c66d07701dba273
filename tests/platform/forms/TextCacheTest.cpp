// The cache of drawn text: its file, and the labels that show its drawings
// until the fonts are ready.
#include "platform/forms/QtFont.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TextCache.h"

#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A drawing of `width` x `height` whose first `inked` columns are covered.
TTextCache::TEntry Drawing(int width, int height, int inked)
{
    // A new QImage holds undefined bytes, so the columns that are not inked have to be cleared.
    // Alpha8 has one byte a pixel, which lets the loop use x as the byte index; scanLine allows
    // for the padding at a row's end.
    QImage coverage(width, height, QImage::Format_Alpha8);
    coverage.fill(0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < inked; ++x)
            coverage.scanLine(y)[x] = 255;
    return {QSize(width, height), coverage};
}

// A file that cannot be opened and an empty one both come back as an empty array.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT needs it. A failed ASSERT leaves only this helper, and the calling
// test runs on. QFile makes no folders, so the path's folder must exist.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class TextCacheFileTest : public testing::Test {
protected:
    QTemporaryDir FFolder;
    // Built from FFolder, which must therefore stay declared above it. Nothing creates the krugo
    // folder beforehand, so a first Save has to.
    const QString FPath = FFolder.filePath(QStringLiteral("krugo/text-cache"));
};

TEST_F(TextCacheFileTest, SavedDrawingsReadBackAndTheUsedOnesAreKept)
{
    {
        TTextCache cache(FPath);
        EXPECT_TRUE(cache.IsEmpty());
        // Nothing changed: nothing is written.
        EXPECT_TRUE(cache.Save());
        EXPECT_FALSE(QFile::exists(FPath));
        cache.Store(QStringLiteral("a"), Drawing(10, 4, 3));
        cache.Store(QStringLiteral("Яя"), Drawing(7, 9, 7));
        // The same key again replaces the first drawing: the file must give back 12 x 5 with one
        // inked column, not 10 x 4 with three.
        cache.Store(QStringLiteral("a"), Drawing(12, 5, 1));
        EXPECT_TRUE(cache.Save());
    }
    TTextCache read(FPath);
    const TTextCache::TEntry* a = read.Find(QStringLiteral("a"));
    const TTextCache::TEntry* cyrillic = read.Find(QStringLiteral("Яя"));
    ASSERT_TRUE(a && cyrillic);
    EXPECT_EQ(a->TextSize, QSize(12, 5));
    EXPECT_EQ(a->Coverage, Drawing(12, 5, 1).Coverage);
    EXPECT_EQ(cyrillic->Coverage, Drawing(7, 9, 7).Coverage);
    EXPECT_EQ(read.Find(QStringLiteral("b")), nullptr);

    // A full cache keeps the drawings found or stored last.
    for (int i = 0; i < TTextCache::MaxEntries; ++i)
        read.Store(QString::number(i), Drawing(3, 3, i % 4));
    EXPECT_TRUE(read.Save());
    TTextCache full(FPath);
    EXPECT_TRUE(full.Find(QString::number(TTextCache::MaxEntries - 1)));
    EXPECT_FALSE(full.Find(QStringLiteral("a")));
    // This Find is also a use: "0" was the oldest entry and now counts as recent, so storing "new"
    // pushes out "1" instead. Without this line the checks on `next` would fail.
    EXPECT_TRUE(full.Find(QStringLiteral("0")));
    full.Store(QStringLiteral("new"), Drawing(2, 2, 2));
    EXPECT_TRUE(full.Save());
    TTextCache next(FPath);
    EXPECT_TRUE(next.Find(QStringLiteral("new")));
    EXPECT_TRUE(next.Find(QStringLiteral("0")));
    EXPECT_TRUE(next.Find(QString::number(TTextCache::MaxEntries - 1)));
    EXPECT_FALSE(next.Find(QStringLiteral("1")));
}

TEST_F(TextCacheFileTest, DamagedOrForeignFilesAreAnEmptyCacheAndAreReplaced)
{
    {
        TTextCache cache(FPath);
        cache.Store(QStringLiteral("2008"), Drawing(20, 13, 5));
        ASSERT_TRUE(cache.Save());
    }
    const QByteArray good = ReadFile(FPath);
    // The file opens with a line of text; the binary part starts after its newline.
    const qsizetype header = good.indexOf('\n') + 1;
    // The entry's numbers: count, key length, key, text size, drawing size.
    const qsizetype width = header + 4 + 4 + 4 + 8;
    // Numbers are stored low byte first, and only the lower two bytes are changed: '\x01', '\x10'
    // makes the width 0x1001, or 4097, and '\xff', '\x7f' makes the key length 32767.
    const auto withNumber = [&](qsizetype at, char low, char high) {
        QByteArray bytes = good;
        bytes[at] = low;
        bytes[at + 1] = high;
        return bytes;
    };
    // The count of 5 is given with its length, as its zero bytes would otherwise end the string
    // early.
    const std::pair<const char*, QByteArray> damaged[] = {
        {"cut short", good.left(good.size() - 1)},
        {"a byte too many", good + 'x'},
        {"another Qt", QByteArray(good).replace("Qt ", "Qt 9")},
        {"no entries but a count", good.left(header) + QByteArray("\x05\x00\x00\x00", 4)},
        {"too many entries", withNumber(header, '\x00', '\x10')},
        {"a key longer than the file", withNumber(header + 4, '\xff', '\x7f')},
        {"a drawing too wide", withNumber(width, '\x01', '\x10')},
        {"a drawing of no width", withNumber(width, '\x00', '\x00')},
        {"empty", QByteArray()},
    };
    for (const auto& [what, bytes] : damaged) {
        WriteFile(FPath, bytes);
        TTextCache cache(FPath);
        EXPECT_TRUE(cache.IsEmpty()) << what;
        EXPECT_EQ(cache.Find(QStringLiteral("2008")), nullptr) << what;
        cache.Store(QStringLiteral("2008"), Drawing(20, 13, 5));
        EXPECT_TRUE(cache.Save()) << what;
        // Byte for byte the same, so the file may hold nothing that differs between two saves of
        // the same drawings.
        EXPECT_EQ(ReadFile(FPath), good) << what;
    }
    // What the file could not hold is not kept.
    TTextCache cache(FPath);
    // Store refuses silently, so only Find can tell. The first drawing fails by its size, the
    // second by its format, which is not Alpha8.
    cache.Store(QStringLiteral("huge"), Drawing(3000, 2, 1));
    cache.Store(QStringLiteral("rgb"), {QSize(2, 2), QImage(2, 2, QImage::Format_RGB32)});
    EXPECT_EQ(cache.Find(QStringLiteral("huge")), nullptr);
    EXPECT_EQ(cache.Find(QStringLiteral("rgb")), nullptr);
}

TEST_F(TextCacheFileTest, AFileThatCannotBeWrittenIsReportedAndNothingElseChanges)
{
    // A plain file where the cache's folder should be.
    WriteFile(FFolder.filePath(QStringLiteral("krugo")), "x");
    TTextCache cache(FPath);
    cache.Store(QStringLiteral("a"), Drawing(2, 2, 1));
    // The folder cannot be made where a file has its name. Save answers false, and the drawing
    // stays usable in memory.
    EXPECT_FALSE(cache.Save());
    EXPECT_TRUE(cache.Find(QStringLiteral("a")));
}

class TextCacheLabelTest : public testing::Test {
protected:
    TextCacheLabelTest()
    {
        FForm.SetClientSize(120, 60);
        FForm.SetColor(clBlack);
    }

    // A white label at 10, 5 in the clock's date font.
    void SetUpLabel(TLabel& label, const QString& caption)
    {
        label.SetParent(&FForm);
        label.SetLeft(10);
        label.SetTop(5);
        label.Font().SetName("MS Sans Serif");
        label.Font().SetHeight(-13);
        label.Font().SetColor(clWhite);
        // The form's black shows through wherever the coverage is 0, so a pixel tells ink from
        // ground.
        label.SetTransparent(true);
        label.SetCaption(caption);
    }

    // Must build the same key as the label does, or stored drawings would not be found. It follows
    // the present caption, so call it after SetCaption.
    QString KeyOf(const TLabel& label) const
    {
        return TextCacheKey(ToQFont(label.Font()).key(), label.Alignment(), label.Caption());
    }

    // The form with one label drawn with the fonts, without a cache.
    QImage DrawnForReal(const QString& caption)
    {
        TLabel label;
        SetUpLabel(label, caption);
        // The copy has its own pixels, apart from the form's picture, which is composed again
        // below without the label.
        QImage image = FForm.ComposedImage().copy();
        label.SetParent(nullptr);
        FForm.ComposedImage();
        return image;
    }

    // The application owns the cache; the reference is good while it keeps it. FontsReady has not
    // been called yet, so labels still look for kept drawings.
    TTextCache& UseCache()
    {
        FApplication.SetTextCache(std::make_unique<TTextCache>(FFolder.filePath(QStringLiteral("text-cache"))));
        return *FApplication.TextCache();
    }

    TApplication FApplication;
    TForm FForm;
    QTemporaryDir FFolder;
};

TEST_F(TextCacheLabelTest, ALabelShowsItsKeptDrawingUntilTheFontsAreReady)
{
    // Taken before UseCache, so that no kept drawing can get into the picture to compare with.
    const QImage real = DrawnForReal(QStringLiteral("2008"));
    TTextCache& cache = UseCache();
    TLabel label;
    SetUpLabel(label, QStringLiteral("2008"));
    // A kept drawing unlike the real one: 50 x 20, its first 4 columns inked.
    cache.Store(KeyOf(label), Drawing(50, 20, 4));
    // The drawing was stored after the caption was set, so the label must look it up when asked
    // for its size.
    EXPECT_EQ(QSize(label.Width(), label.Height()), QSize(50, 20));
    const QImage& kept = FForm.ComposedImage();
    // The label's top is 5 and its height 20, hence rows 5 to 24. Ink covers columns 10 to 13, and
    // 14 is the first bare one.
    for (int y = 5; y < 25; ++y) {
        EXPECT_EQ(kept.pixel(10, y), qRgb(255, 255, 255)) << y;
        EXPECT_EQ(kept.pixel(14, y), qRgb(0, 0, 0)) << y;
    }

    // No events run between this call and the checks, so the label must give up the kept size at
    // once.
    cache.FontsReady();
    const QFontMetrics metrics(ToQFont(label.Font()));
    EXPECT_EQ(QSize(label.Width(), label.Height()), QSize(metrics.horizontalAdvance("2008"), metrics.height()));
    EXPECT_EQ(FForm.ComposedImage(), real);
    // The cache now keeps the real drawing, and has written it.
    const TTextCache::TEntry* entry = cache.Find(KeyOf(label));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->TextSize, QSize(label.Width(), label.Height()));
    // Saving waits for the writing under way, with nothing left to write.
    EXPECT_TRUE(cache.Save());
    TTextCache saved(FFolder.filePath(QStringLiteral("text-cache")));
    ASSERT_TRUE(saved.Find(KeyOf(label)));
    EXPECT_EQ(saved.Find(KeyOf(label))->Coverage, entry->Coverage);

    // From then on the labels draw with the fonts, whatever the cache holds.
    cache.Store(TextCacheKey(ToQFont(label.Font()).key(), taLeftJustify, QStringLiteral("20")), Drawing(50, 20, 4));
    label.SetCaption(QStringLiteral("20"));
    // A width of 50 here would mean the drawing just stored was used.
    EXPECT_EQ(label.Width(), metrics.horizontalAdvance("20"));
}

TEST_F(TextCacheLabelTest, WithoutAKeptDrawingALabelDrawsForRealAndKeepsTheDrawing)
{
    const QImage real = DrawnForReal(QStringLiteral("Среда"));
    TTextCache& cache = UseCache();
    TLabel label;
    SetUpLabel(label, QStringLiteral("Среда"));
    // A kept drawing of another size than the label's is not shown.
    cache.Store(KeyOf(label), {QSize(label.Width(), label.Height()), Drawing(5, 5, 5).Coverage});
    EXPECT_EQ(FForm.ComposedImage(), real);
    // The real drawing is kept once the fonts are ready, and from then on
    // at once.
    cache.FontsReady();
    EXPECT_EQ(FForm.ComposedImage(), real);
    const TTextCache::TEntry* entry = cache.Find(KeyOf(label));
    ASSERT_TRUE(entry);
    // No longer 5 x 5: the real drawing has taken the unfit one's place under the same key.
    EXPECT_EQ(entry->Coverage.size(), QSize(label.Width(), label.Height()));
    EXPECT_EQ(entry->TextSize, QSize(label.Width(), label.Height()));
    label.SetCaption(QStringLiteral("Среда 2008"));
    // Composing makes the label draw, and drawing is what stores the entry under the new caption's
    // key.
    FForm.ComposedImage();
    ASSERT_TRUE(cache.Find(KeyOf(label)));
    EXPECT_EQ(cache.Find(KeyOf(label))->Coverage.size(), QSize(label.Width(), label.Height()));
}

TEST_F(TextCacheLabelTest, ALabelFreedBeforeTheFontsAreReadyIsForgotten)
{
    TTextCache& cache = UseCache();
    auto label = std::make_unique<TLabel>();
    SetUpLabel(*label, QStringLiteral("2008"));
    cache.Store(KeyOf(*label), Drawing(50, 20, 4));
    // Asking for the width makes the label take up its kept drawing, so that it is waiting for the
    // fonts when it is freed.
    EXPECT_EQ(label->Width(), 50);
    TLabel other;
    SetUpLabel(other, QStringLiteral("2008"));
    EXPECT_EQ(other.Width(), 50);
    label.reset();
    cache.FontsReady();
    // The label still alive shares the freed one's key and must be measured anew. The check relies
    // on "2008" not being 50 wide in this font.
    EXPECT_NE(other.Width(), 50);
}

}
