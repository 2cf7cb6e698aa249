#ifndef KVX_CAD_ENTITIES_DIMENSIONARROWSIZE_H
#define KVX_CAD_ENTITIES_DIMENSIONARROWSIZE_H

class RDocument;

/// The arrow size of the document's dimension style (its variable DIMASZ), unscaled: 2.5
/// without a document or when the document does not hold the variable. Leaders use it as it
/// stands; dimensions multiply it by their dimension scale (DIMSCALE).
double dimensionArrowSize(const RDocument* document);

#endif
