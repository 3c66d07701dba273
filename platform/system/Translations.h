#pragma once
// The language of the program's texts, and of Qt's own (the file and colour
// dialogs, the message box's buttons, the command line's usage). The
// program's translations are compiled into it as resources,
// ":/translations/<name>_<language>.qm" (<name> the application's name), with
// the source texts in the code; Qt's are qtbase_<language>.qm in Qt's
// translations folder, as Qt loads none by itself.
#include <QString>
#include <QStringList>

// The first of the user's languages (`uiLanguages`, as QLocale().uiLanguages()
// gives them: "en-GB", "ru-RU", "en") that one of `translated` ("en", "ru")
// serves, either exactly or by its language alone; empty when none does, as
// for "C": then the source texts are shown.
QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& translated);

// The languages into which the program `name` is translated, from its resources.
QStringList TranslatedLanguages(const QString& name);

// Installs the program's translation for the language chosen from
// `uiLanguages`, and Qt's own in the same language (none when none is
// chosen), in place of those installed before. Needs the application
// object. Returns the chosen language, empty for the source texts.
QString InstallTranslations(const QString& name, const QStringList& uiLanguages);
QString InstallTranslations(const QString& name);

// QCoreApplication::translate, also before the application object is made
// or has its translations (the second start's line, a display that cannot
// be reached): then it looks the text up in translations of its own, for the
// user's language, loaded at its first call.
QString Translated(const char* context, const char* sourceText);
