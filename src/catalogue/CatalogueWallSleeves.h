#ifndef KVX_CATALOGUE_CATALOGUEWALLSLEEVES_H
#define KVX_CATALOGUE_CATALOGUEWALLSLEEVES_H

#include <QString>

/// The two catalogue sleeves that every wall installation offers as secondary sleeves of a
/// main sleeve, named as in the catalogue.
struct CatalogueWallSleeves {
    static QString first() { return QStringLiteral("WS-1"); }
    static QString second() { return QStringLiteral("WS-2"); }
};

#endif
