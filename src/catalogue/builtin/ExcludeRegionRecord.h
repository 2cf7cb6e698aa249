#ifndef KVX_CATALOGUE_BUILTIN_EXCLUDEREGIONRECORD_H
#define KVX_CATALOGUE_BUILTIN_EXCLUDEREGIONRECORD_H

/// A rectangle cut out of a module's outline, in millimetres from the module's left and
/// bottom edges. Its written-back id is the `ExcludeRegionId`.
struct ExcludeRegionRecord {
    double LeftX;
    double BottomY;
    double ExternalX;
    double ExternalY;
};

#endif
