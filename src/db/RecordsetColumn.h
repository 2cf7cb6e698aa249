#ifndef KVX_DB_RECORDSETCOLUMN_H
#define KVX_DB_RECORDSETCOLUMN_H

#include "db/JetColumn.h"

#include <QString>

/// A column of an open recordset: the name the query gives it, the table column it comes
/// from (empty for an expression), its Jet type, and for an updatable recordset the index
/// of its table among the recordset's tables (-1 when it cannot be written) and whether it
/// is that table's counter.
struct RecordsetColumn {
    QString name;
    QString table;
    QString origin;
    JetColumn::Type type = JetColumn::Unknown;
    int size = 0;
    int tableIndex = -1;
    bool counter = false;
};

#endif
