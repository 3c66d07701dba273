#pragma once
// Windows-1251, the code page of the settings file, with the letter-case rule
// that the file's section and key names are compared by.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>

// Every byte decodes to one character. Byte 0x98 has no character in
// Windows-1251; it decodes to U+0098 and U+0098 encodes back to 0x98, so any
// bytes read from the file and written back come out the same.
QString DecodeCp1251(QByteArrayView bytes);

// Characters that Windows-1251 cannot hold become '?', one for each
// character (a pair of surrogates is one), as the system's ANSI functions do.
QByteArray EncodeCp1251(QStringView text);

// The lower-case form of a Windows-1251 letter (Latin, Cyrillic, also Ё, Ў,
// Є, Ї, І, Ґ, Ѕ, Ј and the Serbian and Macedonian letters); any other byte
// is itself. Two names are the same when their folded bytes are.
unsigned char FoldCp1251(unsigned char byte);

// FoldCp1251 as a table, for loops that fold byte after byte.
const std::array<unsigned char, 256>& Cp1251FoldTable();
