#pragma once
// The open-file dialog: Execute shows Qt's own file dialog (not the
// desktop's, so it behaves the same everywhere) modally and returns true
// when the user chose an existing file, whose full path is then FileName.
// Filter is in the platform's form: pairs of description and pattern list,
// all separated by "|", the patterns of a list by ";".
#include "platform/system/Classes.h"

#include <QString>
#include <QStringList>

class TOpenDialog final : public TObject {
public:
    explicit TOpenDialog(TObject* owner = nullptr) : FOwner(owner) { }

    TObject* Owner() const { return FOwner; }
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& filter) { FFilter = filter; }
    // The chosen file; a name set before Execute is where the dialog starts.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& fileName) { FFileName = fileName; }
    // Where the dialog starts without a FileName in a folder that exists;
    // without either it starts in the user's pictures folder (StartFolder).
    const QString& InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString& folder) { FInitialDir = folder; }
    // The folder that Execute starts in.
    QString StartFolder() const;

    bool Execute();

    // The object name of the Qt dialog while it is shown.
    static constexpr const char* DialogObjectName = "TOpenDialog";

private:
    TObject* FOwner;
    QString FFilter;
    QString FFileName;
    QString FInitialDir;
};

// A filter in the platform's form as Qt name filters, one per entry: the
// description, then the patterns, trimmed and without empty ones, in
// parentheses (where Qt reads them; the dialog shows the description only).
QStringList QtNameFilters(const QString& filter);
