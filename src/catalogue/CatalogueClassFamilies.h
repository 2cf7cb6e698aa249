#ifndef KVX_CATALOGUE_CATALOGUECLASSFAMILIES_H
#define KVX_CATALOGUE_CATALOGUECLASSFAMILIES_H

#include <QString>

/// The two frame classes whose sealing-module ranges differ from those of their module type,
/// named as in the catalogue. A class belongs to a family when its whole name equals the
/// family's name (case-sensitive).
struct CatalogueClassFamilies {
    /// Takes the detailed module types 27 to 51 of module type 1, less 38 to 50 but 48.
    static QString familyA() { return QStringLiteral("WF"); }
    /// Takes no detailed module types 41 to 47.
    static QString familyB() { return QStringLiteral("PB"); }
};

#endif
