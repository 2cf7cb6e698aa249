#ifndef KVX_CATALOGUE_CATALOGUEWALLSLEEVES_H
#define KVX_CATALOGUE_CATALOGUEWALLSLEEVES_H

#include <QString>

/// The two sleeves that wall installations offer as secondary sleeves, named as in the
/// catalogue.
struct CatalogueWallSleeves {
    static QString first() { return QStringLiteral("WS-1"); }
    static QString second() { return QStringLiteral("WS-2"); }
};

#endif
