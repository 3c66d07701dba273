#include "platform/forms/core/QtFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <cmath>
#include <initializer_list>
#include <map>

QString DrawingFamily(const std::string& name)
{
    // A family Qt does not have sends it through fontconfig's search for
    // fallbacks, the dearest step of matching a font: each face is matched
    // by the one family that will draw it.
    static std::map<std::string, QString> resolved;
    if (const auto found = resolved.find(name); found != resolved.end())
        return found->second;
    const auto first = [](std::initializer_list<const char*> families) {
        static const QStringList installed = QFontDatabase::families();
        for (const char* family : families)
            if (installed.contains(QLatin1String(family), Qt::CaseInsensitive))
                return QString::fromLatin1(family);
        return QString();
    };
    QString family;
    if (name == "Times New Roman")
        family = first({"Liberation Serif"});
    else if (name == "Courier New")
        family = first({"Liberation Mono"});
    else if (name == "MS Sans Serif" || name == "Tahoma")
        family = first({"Liberation Sans", "DejaVu Sans"});
    if (family.isEmpty())
        family = QString::fromStdString(name);
    return resolved.emplace(name, family).first->second;
}

QFont ToQFont(const TFont& source)
{
    QFont font(DrawingFamily(source.Name()));
    const int height = source.Height();
    if (height < 0) {
        // The height of the characters: the em square.
        font.setPixelSize(-height);
    } else if (height > 0) {
        // The height of the character cell: scale the em by the face's cell.
        font.setPixelSize(100);
        const double cell = QFontMetricsF(font).height();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * 100.0 / cell))));
    }
    const TFontStyles style = source.Style();
    font.setBold(style.Contains(fsBold));
    font.setItalic(style.Contains(fsItalic));
    font.setUnderline(style.Contains(fsUnderline));
    font.setStrikeOut(style.Contains(fsStrikeOut));
    return font;
}
