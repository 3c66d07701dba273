/*
 * Turns a Windows path on drive C: into a path below the user's configuration folder.
 * MapSystemPath splits the path into components, resolves them in a list and joins them to
 * MappedDriveRoot, which takes its base from the environment or the home folder.
 */
#include "platform/system/SettingsPath.h"

#include <QDir>
#include <QStringList>

namespace {

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool IsOnDriveC(const QString& path)
{
    return path.size() >= 3 && (path[0] == u'C' || path[0] == u'c') && path[1] == u':' && IsSeparator(path[2]);
}

QString WithoutTrailingSlashes(QString path)
{
    // A value of "/" becomes empty here, so that adding "/krugo" still gives "/krugo" with one
    // slash.
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

}

QString UserBaseDirectory(const char* variable, const char* fallback)
{
    QString folder = qEnvironmentVariable(variable);
    if (!folder.startsWith(u'/'))
        folder = QDir::homePath() + u'/' + QLatin1String(fallback);
    return WithoutTrailingSlashes(folder);
}

QString MappedDriveRoot()
{
    return UserBaseDirectory("XDG_CONFIG_HOME", ".config") + QStringLiteral("/krugo");
}

QString MapSystemPath(const QString& windowsPath)
{
    if (!IsOnDriveC(windowsPath))
        return windowsPath;

    // "C:\a\..\..\b/c" adds a, removes it, ignores the second "..", then adds b and c: the root
    // plus "/b/c".
    QStringList components;
    QString component;
    const auto takeComponent = [&] {
        if (component == u"..") {
            if (!components.isEmpty())
                components.removeLast();
        } else if (!component.isEmpty() && component != u".") {
            components.append(component);
        }
        component.clear();
    };
    for (qsizetype i = 3; i < windowsPath.size(); ++i) {
        if (IsSeparator(windowsPath[i]))
            takeComponent();
        else
            component.append(windowsPath[i]);
    }
    // The last component has no separator after it, so without this call the file name would be
    // lost.
    takeComponent();

    QString mapped = MappedDriveRoot();
    for (const QString& part : components)
        mapped += u'/' + part;
    return mapped;
}

QString SettingsFilePath()
{
    return MapSystemPath(QString::fromUtf8(SystemSettingsFile));
}
