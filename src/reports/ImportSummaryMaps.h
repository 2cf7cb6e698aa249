#ifndef KVX_REPORTS_IMPORTSUMMARYMAPS_H
#define KVX_REPORTS_IMPORTSUMMARYMAPS_H

#include "model/CExcelCable.h"
#include "model/ImportTransitRecord.h"
#include "platform/Cp1251Order.h"

#include <QString>

#include <map>

/// The records of the printed import summaries: cables by journal id, transits by name, in
/// code-page 1251 order of the key.
using ImportedCableMap = std::map<QString, CExcelCable, Cp1251Less>;
using ImportedTransitMap = std::map<QString, ImportTransitRecord, Cp1251Less>;

/// A cable mark of the mark summary: one the last import added to the project, or whose
/// diameter it changed.
struct ImportedMarkEntry {
    QString name;
    /// The number and cross-section of the veins.
    QString veins;
    /// Millimetres.
    double diameter = 0.0;
    bool added = false;
    bool changed = false;
};

/// Marks by full name (name, one blank, veins).
using ImportedMarkMap = std::map<QString, ImportedMarkEntry, Cp1251Less>;

#endif
