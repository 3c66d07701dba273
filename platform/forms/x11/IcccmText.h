#pragma once
// A window title in the types that ICCCM gives WM_NAME, for window managers
// that read no _NET_WM_NAME: Latin-1 STRING where Latin-1 holds the text,
// else COMPOUND_TEXT. Written here rather than through Xlib, whose
// conversion follows the C library's locale and, in a locale it does not
// know, types the UTF-8 bytes as Latin-1.
#include <QByteArray>
#include <QString>

struct TIcccmText {
    enum TType { String, CompoundText };
    TType Type = String;
    QByteArray Bytes;
};

// Latin-1 text as STRING. Otherwise COMPOUND_TEXT: ASCII as it is, Latin-1
// and Cyrillic letters in the right halves of ISO 8859-1 and ISO 8859-5,
// anything else in UTF-8 segments. Control characters but tab and newline,
// which neither type holds, are left out.
TIcccmText IcccmText(const QString& text);
