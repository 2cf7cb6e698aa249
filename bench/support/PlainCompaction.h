#ifndef KVX_BENCH_PLAINCOMPACTION_H
#define KVX_BENCH_PLAINCOMPACTION_H

#include <QString>

/// The plain counterpart of the compaction every start makes: a bare VACUUM of the database
/// file `path`, with the collation its indexes name. False when the file was not compacted.
bool compactPlainly(const QString& path);

#endif
