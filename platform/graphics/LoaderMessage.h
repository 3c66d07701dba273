/*
 * Keeps the loaders' English error texts as constants that QT_TRANSLATE_NOOP only marks for
 * extraction, so the lookup happens when LoaderMessage runs, and it finds a translation only while
 * both use the context "PictureLoader".
 */
#pragma once
// The picture loaders' messages, in the user's language: `text`, one of
// LoaderText, is translated, and %1 in it stands for the file's name (shown
// in double quotes), %2 and %3 for `details`.
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <string>

namespace LoaderText {
inline constexpr const char* JpegIncomplete = QT_TRANSLATE_NOOP("PictureLoader", "The JPEG file %1 is incomplete");
inline constexpr const char* JpegChanged = QT_TRANSLATE_NOOP("PictureLoader",
                                                             "The JPEG file %1 has changed since it was read");
inline constexpr const char* NotJpeg = QT_TRANSLATE_NOOP("PictureLoader", "The file %1 is not a valid JPEG image");
// Takes two details, width before height: {"70000", "50"} gives "(70000 x 50 pixels)".
inline constexpr const char* TooManyPixels = QT_TRANSLATE_NOOP("PictureLoader",
                                                               "The picture %1 is too large (%2 x %3 pixels)");
inline constexpr const char* CannotDecode = QT_TRANSLATE_NOOP("PictureLoader", "Cannot read the picture %1: %2");
// Covers a declared width or height of zero or less, and also a shown part that keeps nothing of a
// bitmap.
inline constexpr const char* NoPixels = QT_TRANSLATE_NOOP("PictureLoader", "The picture %1 has no pixels");
inline constexpr const char* UnsupportedColours = QT_TRANSLATE_NOOP(
    "PictureLoader", "Cannot read the picture %1: unsupported colour format");
inline constexpr const char* CannotOpen = QT_TRANSLATE_NOOP("PictureLoader", "Cannot open file %1: %2");
inline constexpr const char* FileTooLarge = QT_TRANSLATE_NOOP("PictureLoader", "The picture file %1 is too large");
inline constexpr const char* CannotRead = QT_TRANSLATE_NOOP("PictureLoader", "Cannot read file %1");
inline constexpr const char* NotBitmap = QT_TRANSLATE_NOOP("PictureLoader", "The file %1 is not a valid bitmap");
// Besides a file too short for its rows, this reports run-length data that ends inside a block of
// literal indices.
inline constexpr const char* BitmapIncomplete = QT_TRANSLATE_NOOP("PictureLoader", "The bitmap file %1 is incomplete");
} // namespace LoaderText

// Pass as many details as the text has markers after %1, at most two: with too few, a "%2" stays
// visible in the message, and more than two trip the assert.
std::string LoaderMessage(const char* text, const std::string& fileName, const QStringList& details = {});
