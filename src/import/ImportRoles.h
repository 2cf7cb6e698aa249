#ifndef KVX_IMPORT_IMPORTROLES_H
#define KVX_IMPORT_IMPORTROLES_H

/// The roles of a cable journal's columns, as the import form lists them.
enum JournalRole : int {
    JournalIdRole = 0,
    JournalDiameterRole = 1,
    JournalMarkNameRole = 2,
    JournalVeinsRole = 3,
    JournalCableTypeRole = 4,
    JournalRouteRole = 5,
    JournalRoleCount = 6,
};

/// The roles of the columns of a list of marks. The cable-type column is not read.
enum MarkRole : int {
    MarkDiameterRole = 0,
    MarkNameRole = 1,
    MarkVeinsRole = 2,
    MarkRoleCount = 3,
};

#endif
