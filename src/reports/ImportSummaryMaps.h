#ifndef KVX_REPORTS_IMPORTSUMMARYMAPS_H
#define KVX_REPORTS_IMPORTSUMMARYMAPS_H

#include "model/CExcelCable.h"
#include "model/ImportTransitRecord.h"
#include "platform/Cp1251Order.h"

#include <QString>

#include <map>

/// The records of the printed import summaries, collected by `CDRNMapProcessor`: cables by
/// journal id, transits by name, in code-page 1251 order of the key.
using ImportedCableMap = std::map<QString, CExcelCable, Cp1251Less>;
using ImportedTransitMap = std::map<QString, ImportTransitRecord, Cp1251Less>;

#endif
