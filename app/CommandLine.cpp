#include "app/CommandLine.h"

#include "app/Say.h"
#include "platform/system/SettingsPath.h"
#include "platform/system/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {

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
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || QStringView(u"/._+-").contains(c);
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
        Say(stderr,
            QCoreApplication::translate("CommandLine",
                                        "cannot write %1: the program's path holds a line "
                                        "break, which an autostart entry cannot hold: %2")
                .arg(path, program));
        return 1;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=krugo\n"
                                         "Comment=A round see-through clock and calendar for the desktop\n"
                                         "Comment[ru]=Круглые прозрачные часы и календарь на рабочем столе\n"
                                         "Exec=%1\n"
                                         "Icon=krugo\n"
                                         "Terminal=false\n")
                              .arg(ExecValue(program));
    // The folder comes first: a file that was never opened has no error
    // text of its own to tell why.
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        Say(stderr,
            QCoreApplication::translate("CommandLine", "cannot write %1: the folder %2 cannot be made")
                .arg(path, folder));
        return 1;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit()) {
        Say(stderr, QCoreApplication::translate("CommandLine", "cannot write %1: %2").arg(path, file.errorString()));
        return 1;
    }
    Say(stdout, QCoreApplication::translate("CommandLine", "the clock starts with the desktop: %1 written").arg(path));
    return 0;
}

int RemoveAutostartEntry()
{
    const QString path = AutostartEntryPath();
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        Say(stdout, QCoreApplication::translate("CommandLine", "no autostart entry at %1").arg(path));
        return 0;
    }
    QFile file(path);
    if (!file.remove()) {
        Say(stderr, QCoreApplication::translate("CommandLine", "cannot remove %1: %2").arg(path, file.errorString()));
        return 1;
    }
    Say(stdout,
        QCoreApplication::translate("CommandLine", "the clock no longer starts with the desktop: %1 removed")
            .arg(path));
    return 0;
}

} // namespace

std::optional<int> RunCommandLine(int argc, char** argv)
{
    // Without options there is nothing to read.
    if (argc < 2)
        return std::nullopt;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The parser translates its own texts ("Usage:", "Unknown option")
    // through an application object; this one needs no display, and goes
    // before the clock's is made.
    // Named "krugo" in the usage, whatever the program file is called.
    char name[] = "krugo";
    char* applicationArgv[] = {name, nullptr};
    int applicationArgc = 1;
    QCoreApplication application(applicationArgc, applicationArgv);
    InstallTranslations(QCoreApplication::applicationName());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine",
                                    "A round, see-through desktop clock and calendar. Started without "
                                    "options, it shows the clock;\nwhen a clock already runs on this "
                                    "display, that clock is brought forward instead."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Show this help and exit."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("CommandLine", "Show the version and exit."));
    //: %1 is the autostart entry's path; "on" and "off" are the option's values, not to be translated.
    const QCommandLineOption autostart(
        QStringLiteral("autostart"),
        QCoreApplication::translate("CommandLine",
                                    "on: start the clock with the desktop (writes %1); off: no longer "
                                    "(removes it). Then exit.")
            .arg(QStringLiteral("$XDG_CONFIG_HOME/autostart/krugo.desktop")),
        QStringLiteral("on|off"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(autostart);

    const QString usage = parser.helpText();
    const auto usageError = [&](const QString& error) {
        Say(stderr, error);
        Print(stderr, usage);
        return 2;
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return usageError(QCoreApplication::translate("CommandLine", "unexpected argument '%1'.")
                              .arg(parser.positionalArguments().constFirst()));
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
        return usageError(
            QCoreApplication::translate("CommandLine", "--autostart takes 'on' or 'off', not '%1'.").arg(value));
    }
    return std::nullopt;
}
