#ifndef KVX_TESTS_CATALOGUE_GRIDCABLES_H
#define KVX_TESTS_CATALOGUE_GRIDCABLES_H

#include "db/CDatabaseId.h"

#include <QString>

#include <vector>

class CDRNStorage;

/// Cables that auto-design can place with the built-in catalogue: they fit plain cable
/// modules whose sides are whole multiples of 10 mm, which the catalogue's fillers close up.
namespace GridCables {

/// The id of the frame class named `name`, and a material its frames come in.
bool findFrameClass(CDRNStorage* storage, const QString& name, CDatabaseId& classId, CDatabaseId& materialId);

/// The middle of the diameter range of every plain cable module of the class without EMC
/// protection whose sides are whole multiples of 10 mm up to 60 mm: diameters that some
/// module of the class takes.
std::vector<double> diameters(CDRNStorage* storage, const CDatabaseId& classId);

} // namespace GridCables

#endif
