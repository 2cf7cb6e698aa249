#ifndef KVX_TESTS_IMPORT_IMPORTENGINEFIXTURE_H
#define KVX_TESTS_IMPORT_IMPORTENGINEFIXTURE_H

#include "PersistenceFixture.h"
#include "support/QStringPrinter.h"

#include "db/CDatabaseId.h"
#include "design/auto/AutoDesignProgress.h"
#include "import/CPreviewString.h"

#include <QString>
#include <QStringList>

#include <vector>

class CJBSProject;

/// A progress dialog that records what a worker reports to it, and cancels the run once the
/// bar has moved `cancelAfterMoves` times (never while it is 0).
class ScriptedProgress : public AutoDesignProgress {
public:
    bool IsWindowCreated() override { return true; }
    bool IsCancelled() override { return cancelled; }
    void SetCancelled() override { cancelled = true; }
    void SetWorkerFinished() override { workerFinished = true; }
    void SetText(const QString& text) override;
    void SetPos(int position) override;
    void Close() override { closed = true; }

    int cancelAfterMoves = 0;
    bool cancelled = false;
    bool workerFinished = false;
    bool closed = false;
    std::vector<int> positions;
    QStringList texts;
};

/// Preview rows from cell texts: the first row is the sheet's header.
PreviewRows previewRows(const std::vector<QStringList>& rows);

/// The import tests' database: the reference books of PersistenceFixture with a few cable
/// marks of Cyrillic names, scripted prompts, and readers of the stored marks and types.
class ImportEngineFixture : public PersistenceFixture {
protected:
    ImportEngineFixture();

    /// Stores a cable mark; its id.
    CDatabaseId addMark(const QString& name, const QString& veins, double diameter);
    /// The stored external diameter of the cable mark `name` `veins`; -1 when there is none.
    double storedDiameter(const QString& name, const QString& veins);
    long storedMarks(const QString& name);
    /// The stored value of `column` (Color, SortOrder) of the cable type `name`; -1 when
    /// there is none.
    long storedTypeValue(const QString& name, const QString& column);

    /// The journal ids of the project's cables, sorted.
    static QStringList journalIds(const CJBSProject& project);
    /// The project's transit names in order.
    static QStringList transitNames(const CJBSProject& project);
    /// The journal ids of the cable list of the transit `name`, in order.
    static QStringList transitCables(const CJBSProject& project, const QString& name);

    ScriptedProgress progress;
};

#endif
