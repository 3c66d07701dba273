// krugo-artgen: draws every picture of the program.
//   krugo-artgen DIR               writes the pictures as PNG files into DIR,
//                                  and the icon as SVG (icon.svg)
//   krugo-artgen --preview OUT.png writes mock-ups of the clock window
//   krugo-artgen --sheet OUT.png   writes a contact sheet of the pictures
//   krugo-artgen --icon SIZE OUT.png writes the program icon at SIZE pixels
//   krugo-artgen --background INDEX SCALE OUT.png
//                                  writes built-in background INDEX as the
//                                  program draws it on a screen of SCALE
//   krugo-artgen --at SCALE DIR    writes the clock window's fixed pictures
//                                  as the program draws them on a screen of
//                                  SCALE, named as in resources/art/
#include "resources/Art.h"
#include "resources/drawing/Backgrounds.h"
#include "resources/generator/ArtSet.h"
#include "resources/generator/Icon.h"
#include "resources/generator/Preview.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + path.toStdString() + ": " + file.errorString().toStdString());
}

int Usage()
{
    std::fputs("usage: krugo-artgen DIR | --preview OUT.png | --sheet OUT.png | --icon SIZE OUT.png\n"
               "       krugo-artgen --background INDEX SCALE OUT.png | --at SCALE DIR\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == "--icon") {
        // The icon sizes of the desktop's icon theme that the program does
        // not carry are drawn at build time.
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
        if (!ok || size < 8 || size > 1024)
            return Usage();
        try {
            WriteFile(QString::fromLocal8Bit(argv[3]), EncodePng(Icon(size)));
            return 0;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "krugo-artgen: %s\n", error.what());
            return 1;
        }
    }
    if (argc == 5 && QString::fromLocal8Bit(argv[1]) == "--background") {
        bool indexOk = false, scaleOk = false;
        const int index = QString::fromLocal8Bit(argv[2]).toInt(&indexOk);
        const double scale = QString::fromLocal8Bit(argv[3]).toDouble(&scaleOk);
        if (!indexOk || !scaleOk || index < 0 || index >= ArtBackgroundCount || scale < 1 || scale > 4)
            return Usage();
        try {
            WriteFile(QString::fromLocal8Bit(argv[4]), EncodePng(BackgroundFile(index, scale)));
            return 0;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "krugo-artgen: %s\n", error.what());
            return 1;
        }
    }
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == "--at") {
        bool scaleOk = false;
        const double scale = QString::fromLocal8Bit(argv[2]).toDouble(&scaleOk);
        const QDir folder(QString::fromLocal8Bit(argv[3]));
        if (!scaleOk || scale <= 1 || scale > ArtMaxScale)
            return Usage();
        try {
            if (!folder.mkpath("."))
                throw std::runtime_error("cannot make folder " + folder.path().toStdString());
            for (const TArtFile& file : ScaledArt(scale))
                WriteFile(folder.filePath(file.Name), EncodePng(file.Image));
            return 0;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "krugo-artgen: %s\n", error.what());
            return 1;
        }
    }
    if (argc != 2 && argc != 3)
        return Usage();
    try {
        const QString mode = QString::fromLocal8Bit(argv[1]);
        if (argc == 2 && !mode.startsWith("--")) {
            if (!QDir().mkpath(mode))
                throw std::runtime_error("cannot make folder " + mode.toStdString());
            for (const TArtFile& file : MakeArt())
                WriteFile(QDir(mode).filePath(file.Name), EncodePng(file.Image));
            WriteFile(QDir(mode).filePath(QStringLiteral("icon.svg")), IconSvg());
            return 0;
        }
        if (argc != 3 || (mode != "--preview" && mode != "--sheet"))
            return Usage();
        // The mock-ups draw the date labels' text, which needs the font
        // system of an application; no display is used.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        const std::vector<TArtFile> art = MakeArt();
        WriteFile(QString::fromLocal8Bit(argv[2]),
                  EncodePng(mode == "--preview" ? WindowPreview(art) : ContactSheet(art)));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "krugo-artgen: %s\n", error.what());
        return 1;
    }
}
