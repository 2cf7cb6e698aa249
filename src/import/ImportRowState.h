#ifndef KVX_IMPORT_IMPORTROWSTATE_H
#define KVX_IMPORT_IMPORTROWSTATE_H

#include <QString>

#include <map>
#include <vector>

/// The outcome of one row of an import, as the preview list colours the row.
struct ImportRowState {
    /// The row's journal id as it was parsed; empty for a loaded row.
    QString journalId;
    /// The row's position in the preview list, from 0 (its row number less 1).
    int listIndex = 0;
};

/// Row outcomes by their code (`ImportRowCode`).
using ImportRowStates = std::map<int, std::vector<ImportRowState>>;

#endif
