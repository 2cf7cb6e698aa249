#ifndef KVX_TESTS_APP_JOURNALIMPORTPAGEFIXTURE_H
#define KVX_TESTS_APP_JOURNALIMPORTPAGEFIXTURE_H

#include "JournalImportPageDriver.h"
#include "SettingsPageFixture.h"

#include "support/JournalFiles.h"
#include "support/ScriptedDialogs.h"

#include <QString>
#include <QTemporaryDir>

#include <set>
#include <vector>

/// The journal import page of the started program: files picked through the chooser, sheets
/// and roles chosen in the page's lists, loads started with its buttons and the auto-design
/// dialog answered with frame class "VA" and solid filling. The project designs with all
/// three steps and cuts routes at ",".
class JournalImportPageFixture : public SettingsPageFixture {
protected:
    void SetUp() override;

    /// Shows the page from its node in the tree.
    JournalImportForm* showForm();
    /// Writes `table` as the file `name` of `format` into the test's folder; returns its path.
    QString write(const QString& name, JournalFormat format, const JournalTable& table) const;
    /// Clicks "..." and picks `path` in the chooser; an empty path cancels it.
    void pickFile(JournalImportForm* form, const QString& path);
    /// Answers the auto-design dialog with class "VA" and solid filling, then lets the import
    /// run under its progress dialog.
    void answerDesign();

    /// How many cables the project holds.
    int cables() const;
    /// The names of the project's transits.
    std::set<QString> transitsOfProject() const;

    const QString frameClass = QStringLiteral("VA");
    /// The diameters that modules of the frame class take.
    std::vector<double> diameters;
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
};

#endif
