#ifndef KVX_MODEL_IMPORTMARKRECORD_H
#define KVX_MODEL_IMPORTMARKRECORD_H

#include "db/CDatabaseId.h"

#include <QString>

/// A cable mark that an import of marks added to the reference book, or whose diameter it
/// changed, while the project did not hold the mark. The project keeps these records until the
/// next import.
struct ImportMarkRecord {
    /// The mark's row in the reference book.
    CDatabaseId markId;
    /// Added by the import; otherwise its diameter was changed.
    bool added = false;
    /// The diameter of the imported file, millimetres.
    double diameter = 0.0;
    QString name;
    QString veins;
};

#endif
