#ifndef KVX_XML_ELEMENTVALUE_P_H
#define KVX_XML_ELEMENTVALUE_P_H

#include <string>

namespace XML {

struct HandlerEntry;

/// Stores the text of an element the way the value kinds (2 to 8) of `entry` say: in the
/// entry's target, or when that is null at `callData` plus the entry's offset. Nothing is
/// stored when there is no place.
void StoreElementValue(const HandlerEntry& entry, const std::string& text, void* callData);

} // namespace XML

#endif
