#ifndef KVX_CATALOGUE_BUILTIN_COVERPLATERECORD_H
#define KVX_CATALOGUE_BUILTIN_COVERPLATERECORD_H

/// One cover plate; UTF-8 constants. Its written-back id is the `CoverPlateId`.
struct CoverPlateRecord {
    const char* Name;
    /// Packing-plan picture with its extension.
    const char* PackPlanImg;
    /// The article number; null when the plate has no article.
    const char* Article;
};

#endif
