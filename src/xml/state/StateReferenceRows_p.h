#ifndef KVX_XML_STATE_STATEREFERENCEROWS_P_H
#define KVX_XML_STATE_STATEREFERENCEROWS_P_H

#include "db/CDatabaseId.h"
#include "db/DbException.h"
#include "xml/state/StateFileBookRows.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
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
    /// name takes the row of the id where the book holds it. An id above every row the book
    /// held before this reading added to it is never the file's row (an older copy of the
    /// database gives it to a row added now): the row is then found by name. A book that cannot
    /// be read drops nothing: the id is taken as it is, and the load fails on the database's
    /// fault.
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

    /// The failure, other than the book's refusal of a row by its own rules, that an attempt
    /// to add a row met: the load fails on it. Nullopt when there was none.
    const std::optional<DbException>& fault() const { return m_fault; }

    /// `row` of `book` as a person knows it.
    static StateFileBookRows::Row shown(Book book, const Named& row);

private:
    /// Whether a row of the name `row` gives may be added to `book`: the file names one, and
    /// no read or write of the database has failed (the load fails then, and adds nothing).
    /// Before the book's first row is added, notes its highest id.
    bool mayAdd(Book book, const Named& row);
    /// Whether the row `id` of `book` was there before this reading added rows to the book.
    bool heldBeforeTheReading(Book book, const CDatabaseId& id) const;
    /// After an attempt to add `row` to `book`: the added row, noted; none when it was not
    /// `stored`, a failure other than the book's refusal noted as the fault.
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
    /// The highest id of each book that this reading added rows to, read before the first.
    std::array<std::optional<std::int32_t>, 5> m_highestBefore;
    std::optional<DbException> m_fault;
    StateFileBookRows m_report;
};

#endif
