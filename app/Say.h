#pragma once
// The program's lines on standard output and standard error, each begun
// with the program's name, in the encoding of the user's locale.
#include <QString>

#include <cstdio>

// Writes "krugo: <line>\n" to `stream` and flushes it.
void Say(std::FILE* stream, const QString& line);
// Writes `text` as it is.
void Print(std::FILE* stream, const QString& text);
