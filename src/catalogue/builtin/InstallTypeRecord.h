#ifndef KVX_CATALOGUE_BUILTIN_INSTALLTYPERECORD_H
#define KVX_CATALOGUE_BUILTIN_INSTALLTYPERECORD_H

#include <cstdint>

/// One installation type; the records stand in ascending `InstallationType`, so that rows
/// added in table order get ids equal to their numbers. Its written-back id is the
/// `InstallationTypeId`.
struct InstallTypeRecord {
    std::int32_t InstallationType;
    std::int32_t IsWall;
    std::int32_t IsExCompatible;
    /// Empty or one letter.
    const char* ExSuffix;
    std::int32_t IsMirror;
};

#endif
