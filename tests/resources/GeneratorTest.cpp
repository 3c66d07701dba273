// The committed pictures are exactly what the generator draws, and its
// preview modes work.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString ArtDir = QStringLiteral(KRUGO_SOURCE_DIR "/resources/art");

// Runs krugo-artgen with `arguments`; returns its standard error if it fails.
QString RunGenerator(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(KRUGO_ARTGEN), arguments);
    // Waits up to five minutes. waitForFinished is also false when the program could not be
    // started, so a missing generator is reported here too.
    if (!process.waitForFinished(300000))
        return "did not finish";
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return "failed: " + QString::fromLocal8Bit(process.readAllStandardError());
    // Callers compare with QString(), so an empty string stands for success.
    return {};
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Generator, ReproducesTheCommittedArtByteForByte)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    ASSERT_EQ(RunGenerator({out.path()}), QString());

    const QStringList committed = QDir(ArtDir).entryList(QDir::Files, QDir::Name);
    const QStringList drawn = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    // Both lists are sorted by name, so this catches a missing or extra picture first, and the
    // loop below can rely on a drawn counterpart for each committed name.
    ASSERT_EQ(drawn, committed) << "run the target krugo-art to rewrite resources/art/";
    for (const QString& name : committed)
        EXPECT_TRUE(ReadAll(QDir(out.path()).filePath(name)) == ReadAll(QDir(ArtDir).filePath(name)))
            << name.toStdString() << " differs from what the generator draws; run the target krugo-art";
}

TEST(Generator, WritesPreviewPictures)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    for (const char* mode : {"--preview", "--sheet"}) {
        const QString path = out.filePath(QStringLiteral("out.png"));
        ASSERT_EQ(RunGenerator({mode, path}), QString()) << mode;
        // A null QImage means that there is no file at path or that Qt cannot decode it.
        EXPECT_FALSE(QImage(path).isNull()) << mode;
    }
}

TEST(Generator, RefusesUnknownArguments)
{
    QProcess process;
    process.start(QStringLiteral(KRUGO_ARTGEN), {"--colour", "x.png"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
}
