#ifndef KVX_XML_STATE_STATEREFERENCEROWS_P_H
#define KVX_XML_STATE_STATEREFERENCEROWS_P_H

#include "db/CDatabaseId.h"
#include "xml/state/StateFileBookRows.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class CDRNStorage;

/// The rows of the reference books that the cables of one state file name, found in the
/// database and, where the database lacks them, added to it, as an exchange file's import adds
/// them: the person's project keeps what it had. What was added is noted in report().
class StateReferenceRows {
public:
    using Book = StateFileBookRows::Book;

    /// A row as a cable of the file names it: by the id the file gives and by what tells the
    /// book's rows apart for a person, its name and, for a cable mark, its veins. A file of an
    /// earlier build gives no names.
    struct Named {
        CDatabaseId id;
        std::optional<QString> name;
        QString veins;
    };

    /// `storage` (not owned) may be null: the ids are then taken as they are.
    explicit StateReferenceRows(CDRNStorage* storage);

    /// Whether the file was written with this database (the project's row of the file's id is
    /// the one made at the time the file gives): a row of the id a cable names is then the row
    /// the cable means, also under a name given to it since the file was written. False until
    /// told.
    void setIdsOfThisDatabase(bool ofThisDatabase) { m_idsOfThisDatabase = ofThisDatabase; }

    /// The row of `book` that `row` names: the row of its id where the file was written with
    /// this database, or where that row has the name the file gives; else the row of that name
    /// (the file outlived the database it was written with); else none. A file that gives no
    /// name takes the row of the id where the book holds it. A book that cannot be read drops
    /// nothing: the id is taken as it is, and the load fails on the database's fault.
    CDatabaseId find(Book book, const Named& row);

    // As find, and with `add`, a row of a name the book lacks is added to it and taken.

    CDatabaseId category(bool cables, const Named& row, bool add);
    /// A new type takes `color`.
    CDatabaseId cableType(const Named& row, long color, bool add);
    /// A new mark takes `diameter`, where a mark can have it, and the category `categoryName`
    /// (found or added), which a pipe mark cannot be without.
    CDatabaseId mark(bool cables, const Named& row, double diameter,
        const std::optional<QString>& categoryName, bool add);

    StateFileBookRows& report() { return m_report; }

    /// `row` of `book` as a person knows it.
    static StateFileBookRows::Row shown(Book book, const Named& row);

private:
    /// Whether a row of the name `row` gives may be added: the file names one, and no read of
    /// the database has failed (the load fails then, and adds nothing).
    bool mayAdd(const Named& row) const;
    /// After an attempt to add `row` to `book`: the added row, noted; none when it was not
    /// `stored`.
    CDatabaseId added(Book book, const Named& row, bool stored);
    /// The ids of the rows of `book` that have the values of `columns`, each a column and its
    /// value (every row for none); nullopt when they cannot be read. Each select is read once.
    const std::optional<QSet<std::int32_t>>& rowIds(
        Book book, const QList<std::pair<QString, QString>>& columns);

    CDRNStorage* m_storage;
    bool m_idsOfThisDatabase = false;
    /// The answers of rowIds by select.
    using RowSets = QHash<QString, std::optional<QSet<std::int32_t>>>;
    RowSets m_rowsBySelect;
    StateFileBookRows m_report;
};

#endif
