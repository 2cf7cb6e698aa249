#ifndef KVX_TESTS_DRAWINGS_DXFREADBACK_H
#define KVX_TESTS_DRAWINGS_DXFREADBACK_H

#include <QString>

#include <map>
#include <string>

/// "<type>\t<layer>" to count of the model space of a DXF file, as an independent reader
/// (ezdxf) reads it; empty when python3 with ezdxf is missing.
std::map<std::string, int> readBack(const QString& path);

#endif
