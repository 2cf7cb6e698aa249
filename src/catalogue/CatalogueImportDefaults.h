#ifndef KVX_CATALOGUE_CATALOGUEIMPORTDEFAULTS_H
#define KVX_CATALOGUE_CATALOGUEIMPORTDEFAULTS_H

#include <QString>

/// The frame and draft the spreadsheet import gives a transit whose row names none, named as
/// in the catalogue: a frame type of a class, and a draft of that frame.
struct CatalogueImportDefaults {
    static QString className() { return QStringLiteral("VA"); }
    static QString frameType() { return QStringLiteral("2"); }
    static QString draftName() { return QStringLiteral("2x1"); }
};

#endif
