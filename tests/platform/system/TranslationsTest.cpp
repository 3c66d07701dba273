/*
 * Runs ChooseLanguage on rows of preferred languages against one fixed set of translations,
 * expecting the first preference that has one, or an empty string.
 */
#include "platform/system/Translations.h"

#include <gtest/gtest.h>

TEST(TranslationsTest, TheFirstLanguageWithATranslationIsChosen)
{
    // Regions are joined by an underscore here but by a hyphen in the rows, so pt-BR must still
    // find pt_BR.
    const QStringList translated{QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("pt_BR")};
    struct TCase {
        QStringList UiLanguages;
        QString Chosen;
    };
    // A region falls back to its bare language (en-GB gives en), never to a sibling region: pt-PT
    // gets nothing from pt_BR.
    const TCase cases[] = {
        {{QStringLiteral("en-GB")}, QStringLiteral("en")},
        {{QStringLiteral("ru-RU")}, QStringLiteral("ru")},
        {{QStringLiteral("de-DE"), QStringLiteral("de"), QStringLiteral("ru-RU")}, QStringLiteral("ru")},
        {{QStringLiteral("en"), QStringLiteral("ru")}, QStringLiteral("en")},
        {{QStringLiteral("pt-BR")}, QStringLiteral("pt_BR")},
        {{QStringLiteral("pt-PT")}, QString()},
        {{QStringLiteral("C")}, QString()},
        {{QStringLiteral("de-DE")}, QString()},
        {{}, QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChooseLanguage(c.UiLanguages, translated), c.Chosen) << qPrintable(c.UiLanguages.join(u' '));
}
