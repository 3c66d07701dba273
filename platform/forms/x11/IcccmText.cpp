#include "platform/forms/x11/IcccmText.h"

#include <QList>

namespace {

bool IsControl(char32_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c < 0xA0);
}

// The byte of a Cyrillic letter in ISO 8859-5, or 0: U+0401 to U+045F sit in
// order from 0xA1 on, but for the three code points that hold no letter there.
unsigned char Iso8859Cyrillic(char32_t c)
{
    if (c == 0x2116)
        return 0xF0; // №
    if (c < 0x0401 || c > 0x045F || c == 0x040D || c == 0x0450 || c == 0x045D)
        return 0;
    return static_cast<unsigned char>(c - 0x0401 + 0xA1);
}

}

TIcccmText IcccmText(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    bool latin1 = true;
    for (const uint c : characters)
        latin1 = latin1 && (c <= 0xFF || IsControl(c));
    TIcccmText result;
    if (latin1) {
        for (const uint c : characters)
            if (!IsControl(c))
                result.Bytes.append(static_cast<char>(c));
        return result;
    }
    // Compound text starts with ASCII on the left half and the right half of
    // Latin-1 on the right; an escape sequence designates another right half.
    enum class TRightHalf { Latin1, Cyrillic, Unknown };
    TRightHalf right = TRightHalf::Latin1;
    const auto designate = [&](TRightHalf half, const char* escape) {
        if (right != half)
            result.Bytes.append(escape);
        right = half;
    };
    result.Type = TIcccmText::CompoundText;
    QString other;
    const auto flushOther = [&] {
        if (other.isEmpty())
            return;
        result.Bytes.append("\x1b%G").append(other.toUtf8()).append("\x1b%@");
        other.clear();
        right = TRightHalf::Unknown;
    };
    for (const uint c : characters) {
        if (IsControl(c))
            continue;
        const unsigned char cyrillic = Iso8859Cyrillic(c);
        if (c > 0xFF && !cyrillic) {
            other.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
            continue;
        }
        flushOther();
        if (c < 0x80) {
            result.Bytes.append(static_cast<char>(c));
        } else if (c <= 0xFF) {
            designate(TRightHalf::Latin1, "\x1b-A");
            result.Bytes.append(static_cast<char>(c));
        } else {
            designate(TRightHalf::Cyrillic, "\x1b-L");
            result.Bytes.append(static_cast<char>(cyrillic));
        }
    }
    flushOther();
    return result;
}
