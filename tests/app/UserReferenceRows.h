#ifndef KVX_TESTS_APP_USERREFERENCEROWS_H
#define KVX_TESTS_APP_USERREFERENCEROWS_H

#include "db/CDatabaseId.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class CDRNDoc;
class CDRNStorage;

/// Rows of the user's own in the reference books of a started program's database, and entries
/// for them in an open project, as a person's books and project hold them.
struct UserReferenceRows {
    /// A cable mark of the book: name, veins, outer diameter in mm.
    struct Mark {
        const char* name;
        const char* veins;
        double diameter;
    };

    /// Adds the category «Силовые» with `marks` in it, the cable types `types` (name and
    /// colour) and the cable categories `categories` (of no mark), to the books of `storage`,
    /// and gives the project of `document` its entries for the marks and types, read from the
    /// books. Fails the running test when a row cannot be added.
    void add(CDRNStorage* storage, CDRNDoc& document, const std::vector<Mark>& marks,
        const std::vector<std::pair<QString, long>>& types, const QStringList& categories = {});

    /// The rows added, in the order given.
    std::vector<CDatabaseId> markIds;
    std::vector<CDatabaseId> typeIds;
    std::vector<CDatabaseId> categoryIds;
};

/// Adds the cable category «Силовые» and the pipe category «Гофрированные» to the books of
/// `storage`, their ids going to `power` and `corrugated`. Fails the running test when one
/// cannot be added.
void addPowerAndCorrugatedCategories(CDRNStorage* storage, CDatabaseId& power, CDatabaseId& corrugated);

#endif
