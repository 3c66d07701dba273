/*
 * Lets the user pick one existing file in Qt's own file dialog. Execute turns the filter string
 * into Qt's form, picks a start folder, runs the dialog modally and stores the chosen path.
 * FFileName is both input and result: it steers the start folder and the preselected file, and it
 * changes only when a file is accepted.
 */
#include "platform/forms/stdctrls/TOpenDialog.h"

#include "platform/forms/core/TApplication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

namespace {

// The name's completion list comes up when the folder's listing arrives,
// which can be as the dialog closes: it would stand alone on the screen until
// the dialog is gone. The list leaves before the dialog does.
class TFileDialogWindow final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    // Accepting and cancelling both end here, so the lists are closed either way.
    void done(int result) override
    {
        for (QLineEdit* edit : findChildren<QLineEdit*>())
            if (QCompleter* completer = edit->completer()) {
                completer->popup()->hide();
                // With no completer left, a listing that arrives after this has no list to open.
                edit->setCompleter(nullptr);
            }
        QFileDialog::done(result);
    }
};

}

// Reads pairs of description and patterns split by bars: "Pictures|*.bmp;*.png" becomes "Pictures
// (*.bmp *.png)". A last description without its patterns is dropped, and so is a pair whose
// patterns are all blank.
QStringList QtNameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';')))
            if (!pattern.trimmed().isEmpty())
                patterns << pattern.trimmed();
        if (patterns.isEmpty())
            continue;
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QString TOpenDialog::StartFolder() const
{
    const QString fileFolder = FFileName.isEmpty() ? QString() : QFileInfo(FFileName).absolutePath();
    // The first folder that exists wins: that of the current file, the initial one, then the
    // user's pictures; the home folder is the last resort.
    for (const QString& folder :
         {fileFolder, FInitialDir, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QFileInfo(folder).absoluteFilePath();
    return QDir::homePath();
}

bool TOpenDialog::Execute()
{
    // The dialog stays above the form that owns it.
    auto* parent = dynamic_cast<QWidget*>(FOwner);
    TFileDialogWindow dialog(parent ? parent->window() : QApplication::activeWindow());
    dialog.setObjectName(QString::fromLatin1(DialogObjectName));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = QtNameFilters(FFilter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    const QString folder = StartFolder();
    dialog.setDirectory(folder);
    // StartFolder may have passed over the file's own folder, and its name means nothing in
    // another one.
    if (!FFileName.isEmpty() && QFileInfo(FFileName).absolutePath() == folder)
        dialog.selectFile(QFileInfo(FFileName).fileName());
    const int result = dialog.exec();
    const QStringList chosen = dialog.selectedFiles();
    if (result != QDialog::Accepted || chosen.isEmpty())
        return false;
    FFileName = QFileInfo(chosen.first()).absoluteFilePath();
    return true;
}
