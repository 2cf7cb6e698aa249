/*
 * Passes the document and id to `REntity`; the data itself is held by derived classes.
 */
#include "cad/entities/RTextBasedEntity.h"

RTextBasedEntity::RTextBasedEntity(RDocument* document, int id) : REntity(document, id) {}
