#ifndef KVX_XML_STATE_STATEFILEBOOKROWS_H
#define KVX_XML_STATE_STATEFILEBOOKROWS_H

#include <QString>
#include <QStringList>

#include <vector>

/// What reopening a project from its state file did to the reference books for the project's
/// cables: the rows the database lacked and the reading added, and the rows it could neither
/// find nor add, with the cables that lost them.
struct StateFileBookRows {
    enum class Book { CableMarks, PipeMarks, CableCategories, PipeCategories, CableTypes };

    /// A row as a person knows it: its book and its name (a cable mark's with its veins).
    struct Row {
        Book book;
        QString name;
        bool operator==(const Row&) const = default;
    };

    /// A row no cable could have, and the cables of the project that lost it.
    struct Loss {
        Row row;
        /// Their journal ids, each once, in the order met.
        QStringList journalIds;
        /// Whether cables without a journal id lost it too.
        bool unnumbered = false;
    };

    /// The rows added, in the order they were added.
    std::vector<Row> added;
    /// The rows lost, in the order met.
    std::vector<Loss> lost;

    bool empty() const { return added.empty() && lost.empty(); }

    /// Notes that the cable numbered `journalId` (empty for none) lost `row`.
    void noteLoss(const Row& row, const QString& journalId);

    /// The message to the person whose project `project` was reopened: what was added, then
    /// which cables lost what.
    QString message(const QString& project) const;
};

#endif
