#pragma once
// Qt's own texts (the file and colour dialogs, the picture loader's errors,
// the standard buttons) in the language of the user's locale: Qt loads no
// translation by itself.
// Installs Qt's translation for the locale's languages (qtbase_<language>.qm
// in Qt's translations folder), if there is one; true when it did.
bool LoadQtTranslation();
