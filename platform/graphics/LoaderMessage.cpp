#include "platform/graphics/LoaderMessage.h"

#include <cassert>

std::string LoaderMessage(const char* text, const std::string& fileName, const QStringList& details)
{
    const QString translated = QCoreApplication::translate("PictureLoader", text);
    const QString name = u'"' + QString::fromStdString(fileName) + u'"';
    // One arg() for all, so that a "%2" in the file's name stays as it is.
    switch (details.size()) {
    case 0:
        return translated.arg(name).toStdString();
    case 1:
        return translated.arg(name, details[0]).toStdString();
    default:
        assert(details.size() == 2);
        return translated.arg(name, details[0], details[1]).toStdString();
    }
}
