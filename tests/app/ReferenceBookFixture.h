#ifndef KVX_TESTS_APP_REFERENCEBOOKFIXTURE_H
#define KVX_TESTS_APP_REFERENCEBOOKFIXTURE_H

#include "DocumentFixture.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>

class CDRNDoc;
class CDatabaseId;
class CJBSProjectCablePipe;
class QLineEdit;
class QPushButton;
class QTreeWidget;

/// The running program with one new project window, the reference books edited through its
/// menus and dialogs, and the database read back.
class ReferenceBookFixture : public DocumentFixture, public DatabaseStatements {
protected:
    using Answer = MessageService::Answer;
    using Icon = MessageService::Icon;

    /// The messages every book shows.
    static constexpr int referenceInUseText = 11910;
    static constexpr int deleteQuestionText = 20113;
    static constexpr int duplicateNameText = 20131;
    static constexpr int rowInUseText = 20132;
    static constexpr int databaseErrorText = 20133;

    CMFCDaoDatabase& database() override;

    /// Clicks through the main window's menus to the item at `path` (the reference-book
    /// menu's own texts).
    void choose(const QStringList& path);
    /// The menu path of the reference-book item `item` ("Категории ...", "Марки ...",
    /// "Типы ...") of cables or of pipes.
    static QStringList bookPath(bool cables, const QString& item);
    /// The menu path of the import item `item` of cables or of pipes.
    static QStringList importPath(bool cables, const QString& item);

    /// Column `column` of every row of `list`, in list order, joined by ",".
    static QString listed(const QTreeWidget* list, int column = 0);
    /// Clicks the rows whose column `column` reads one of `texts` (each must name exactly
    /// one row), the first alone, the others with Ctrl.
    static void selectNamed(QTreeWidget* list, const QStringList& texts, int column = 0);

    /// Clicks `button`, which must be enabled.
    static void click(QPushButton* button);
    /// Expects the empty field `field`, which has no focus, to say inside itself, in words
    /// drawn whole, that it is required.
    static void expectSaysRequired(QLineEdit* field);

    /// Writes `content` (UTF-8) as the file `name` of the test's folder; its path.
    QString writeFile(const QString& name, const QByteArray& content) const;

    /// A transit of the project of `document` with a cable (journal id `journalId`) that the
    /// project keeps in its journal; the project reads its reference rows afterwards.
    static CJBSProjectCablePipe* cableInTransit(
        CDRNDoc& document, const QString& transitName, const QString& journalId);

    ScriptedDialogs dialogs;
    QTemporaryDir folder;
};

#endif
