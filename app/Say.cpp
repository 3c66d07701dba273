/*
 * Say frames a line and hands it to Print, which encodes and flushes.
 */
#include "app/Say.h"

void Say(std::FILE* stream, const QString& line)
{
    Print(stream, QStringLiteral("krugo: ") + line + u'\n');
}

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
