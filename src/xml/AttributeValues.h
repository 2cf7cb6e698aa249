#ifndef KVX_XML_ATTRIBUTEVALUES_H
#define KVX_XML_ATTRIBUTEVALUES_H

#include <QString>

namespace XML {

class ElementContext;

// The values of a start tag's attributes in the forms the program's files use. Numbers are
// read independently of the process locale; an absent attribute reads as an empty text.

bool HasAttribute(const ElementContext& element, const char* name);

/// The attribute's UTF-8 text as program text; "" when absent.
QString TextAttribute(const ElementContext& element, const char* name);

/// The decimal integer at the start of the text, limited to the range of int; 0 when absent
/// or without digits.
int IntegerAttribute(const ElementContext& element, const char* name);

/// The decimal number at the start of the text; 0 when absent or without digits, and for
/// infinities and NaN, which the number syntax admits: no length is endless.
double NumberAttribute(const ElementContext& element, const char* name);

/// A record id: the integer at the start of the text; 0 (the null id) beyond the 32 bits of
/// an id.
long RecordIdAttribute(const ElementContext& element, const char* name);

/// True unless the text is exactly "0"; an absent attribute is true.
bool NotZeroAttribute(const ElementContext& element, const char* name);

} // namespace XML

#endif
