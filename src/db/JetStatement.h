#ifndef KVX_DB_JETSTATEMENT_H
#define KVX_DB_JETSTATEMENT_H

#include "db/JetColumn.h"

#include <QString>

#include <vector>

/// One Jet SQL statement as the layer runs it: either SQL that SQLite runs as it stands
/// (a query or a change of rows, already translated), or a change of the schema that the
/// layer carries out itself with what it knows of the schema.
struct JetStatement {
    enum Kind {
        Query,       ///< `sql` holds the SQLite text
        CreateTable, ///< `table`, `columns`
        CreateIndex, ///< `table`, `name`, `unique`, `indexColumns`
        DropIndex,   ///< `table`, `name`
        DropTable,   ///< `table` (a stored query of that name is dropped as well)
        AddColumn,   ///< `table`, one column in `columns`
        DropColumn,  ///< `table`, `column`
        AlterColumn  ///< `table`, the new definition in `columns`
    };

    Kind kind = Query;
    QString sql;
    QString table;
    QString name;
    bool unique = false;
    QString indexColumns; ///< SQLite text of the indexed columns: "[a], [b] DESC"
    std::vector<JetColumn> columns;
    QString column;
};

#endif
