#ifndef KVX_CATALOGUE_BUILTIN_INSTALLSTRIPRECORD_H
#define KVX_CATALOGUE_BUILTIN_INSTALLSTRIPRECORD_H

#include <cstdint>

/// A strip that fits the installation of a class/sleeve pair in one installation type. The
/// class and sleeve positions use the table sizes for none.
struct InstallStripRecord {
    std::int32_t StripIndex;
    std::int32_t ClassIndex;
    std::int32_t SleeveIndex;
    std::int32_t InstallationType;
};

#endif
