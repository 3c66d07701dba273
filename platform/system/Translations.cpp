#include "platform/system/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace {

QString ProgramFolder()
{
    return QStringLiteral(":/translations");
}

QString ProgramFile(const QString& name, const QString& language)
{
    return ProgramFolder() + u'/' + name + u'_' + language + QStringLiteral(".qm");
}

// "en-GB", "en_GB" and "en" all name English.
QString LanguageOnly(const QString& uiLanguage)
{
    return uiLanguage.section(u'-', 0, 0).section(u'_', 0, 0);
}

// The translators that InstallTranslations put in, children of the application.
QPointer<QTranslator> InstalledProgram;
QPointer<QTranslator> InstalledQt;
// The application they went into; null before, and once it has ended.
QPointer<QCoreApplication> InstalledInto;

void Replace(QPointer<QTranslator>& installed, std::unique_ptr<QTranslator> translator)
{
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = translator.release();
    if (installed) {
        installed->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(installed);
    }
}

std::unique_ptr<QTranslator> Loaded(const QString& file)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file))
        return nullptr;
    return translator;
}

std::unique_ptr<QTranslator> ProgramTranslator(const QString& name, const QString& language)
{
    return language.isEmpty() ? nullptr : Loaded(ProgramFile(name, language));
}

// Qt's texts follow the program's: where the program shows its source
// texts, Qt shows its own, which are English as the command line's are.
std::unique_ptr<QTranslator> QtTranslator(const QString& language)
{
    if (language.isEmpty())
        return nullptr;
    return Loaded(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + language
                  + QStringLiteral(".qm"));
}

// The translators of the texts written before the application object exists.
struct TEarlyTranslators {
    std::unique_ptr<QTranslator> Program;
    std::unique_ptr<QTranslator> Qt;
};

const TEarlyTranslators& EarlyTranslators()
{
    static const TEarlyTranslators translators = [] {
        const QString name = QCoreApplication::applicationName();
        const QString language = ChooseLanguage(QLocale().uiLanguages(), TranslatedLanguages(name));
        return TEarlyTranslators{ProgramTranslator(name, language), QtTranslator(language)};
    }();
    return translators;
}

} // namespace

QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& translated)
{
    for (const QString& uiLanguage : uiLanguages) {
        QString wanted = uiLanguage;
        wanted.replace(u'-', u'_');
        if (translated.contains(wanted))
            return wanted;
        if (const QString language = LanguageOnly(uiLanguage); translated.contains(language))
            return language;
    }
    return {};
}

QStringList TranslatedLanguages(const QString& name)
{
    QStringList languages;
    const QString prefix = name + u'_';
    for (const QString& file : QDir(ProgramFolder()).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files))
        languages << file.mid(prefix.size()).chopped(3);
    return languages;
}

QString InstallTranslations(const QString& name, const QStringList& uiLanguages)
{
    const QString language = ChooseLanguage(uiLanguages, TranslatedLanguages(name));
    Replace(InstalledProgram, ProgramTranslator(name, language));
    Replace(InstalledQt, QtTranslator(language));
    InstalledInto = QCoreApplication::instance();
    return language;
}

QString InstallTranslations(const QString& name)
{
    // QLocale() follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG, also where
    // the C library lacks the locale.
    return InstallTranslations(name, QLocale().uiLanguages());
}

QString Translated(const char* context, const char* sourceText)
{
    if (InstalledInto && InstalledInto == QCoreApplication::instance())
        return QCoreApplication::translate(context, sourceText);
    for (const auto* translator : {EarlyTranslators().Program.get(), EarlyTranslators().Qt.get()}) {
        if (!translator)
            continue;
        if (QString text = translator->translate(context, sourceText); !text.isEmpty())
            return text;
    }
    return QString::fromUtf8(sourceText);
}
