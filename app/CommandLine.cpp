#include "app/CommandLine.h"

#include "platform/system/SettingsPath.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QString AutostartEntryPath()
{
    return UserBaseDirectory("XDG_CONFIG_HOME", ".config") + QStringLiteral("/autostart/krugo.desktop");
}

// The running program's own file, so that the entry starts this program
// wherever it was installed.
QString ProgramFile()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return program.isEmpty() ? QStringLiteral("krugo") : program;
}

// The program's file, quoted for an Exec key where it needs it.
QString ExecValue(const QString& program)
{
    const auto plain = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               QStringView(u"/._+-").contains(c);
    };
    const bool quoted = !std::all_of(program.begin(), program.end(), plain);
    if (!quoted)
        return program;
    // The desktop entry rules: inside double quotes, a backslash goes before
    // ", `, $ and \, and every backslash is doubled again as the key's value
    // is a string; a percent sign is doubled as a field code would be.
    QString value;
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$')
            value += QStringLiteral("\\\\");
        else if (c == u'\\')
            value += QStringLiteral("\\\\\\");
        else if (c == u'%')
            value += u'%';
        value += c;
    }
    return u'"' + value + u'"';
}

int WriteAutostartEntry()
{
    const QString path = AutostartEntryPath();
    const QString program = ProgramFile();
    // A line break in the path would end the Exec line early and make the
    // rest of the path a line of its own: such a path is refused.
    if (program.contains(u'\n') || program.contains(u'\r')) {
        Print(stderr, QStringLiteral("krugo: cannot write %1: the program's path holds a line break, which an "
                                     "autostart entry cannot hold: %2\n")
                          .arg(path, program));
        return 1;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=krugo\n"
                                         "Comment=A round see-through clock and calendar for the desktop\n"
                                         "Exec=%1\n"
                                         "Icon=krugo\n"
                                         "Terminal=false\n")
                              .arg(ExecValue(program));
    // The folder comes first: a file that was never opened has no error
    // text of its own to tell why.
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        Print(stderr, QStringLiteral("krugo: cannot write %1: the folder %2 cannot be made\n").arg(path, folder));
        return 1;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit()) {
        Print(stderr, QStringLiteral("krugo: cannot write %1: %2\n").arg(path, file.errorString()));
        return 1;
    }
    Print(stdout, QStringLiteral("krugo: the clock starts with the desktop: %1 written\n").arg(path));
    return 0;
}

int RemoveAutostartEntry()
{
    const QString path = AutostartEntryPath();
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        Print(stdout, QStringLiteral("krugo: no autostart entry at %1\n").arg(path));
        return 0;
    }
    QFile file(path);
    if (!file.remove()) {
        Print(stderr, QStringLiteral("krugo: cannot remove %1: %2\n").arg(path, file.errorString()));
        return 1;
    }
    Print(stdout, QStringLiteral("krugo: the clock no longer starts with the desktop: %1 removed\n").arg(path));
    return 0;
}

} // namespace

std::optional<int> RunCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A round, see-through desktop clock and calendar. Started without options, it shows the clock;\n"
        "when a clock already runs on this display, that clock is brought forward instead."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption autostart(
        QStringLiteral("autostart"),
        QStringLiteral("on: start the clock with the desktop (writes %1); off: no longer (removes it). Then exit.")
            .arg(QStringLiteral("$XDG_CONFIG_HOME/autostart/krugo.desktop")),
        QStringLiteral("on|off"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(autostart);

    // Without an application object (which would need a display) the
    // parser does not know the program's name.
    const QString usage = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("krugo"));
    const auto usageError = [&](const QString& error) {
        Print(stderr, QStringLiteral("krugo: %1\n").arg(error) + usage);
        return 2;
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().constFirst()));
    if (parser.isSet(help)) {
        Print(stdout, usage);
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("krugo " KRUGO_VERSION "\n"));
        return 0;
    }
    if (parser.isSet(autostart)) {
        const QString value = parser.value(autostart);
        if (value == QStringLiteral("on"))
            return WriteAutostartEntry();
        if (value == QStringLiteral("off"))
            return RemoveAutostartEntry();
        return usageError(QStringLiteral("--autostart takes 'on' or 'off', not '%1'.").arg(value));
    }
    return std::nullopt;
}
