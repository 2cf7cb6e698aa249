#ifndef KVX_XML_LEADINGNUMBER_H
#define KVX_XML_LEADINGNUMBER_H

namespace XML {

/// The number at the start of an attribute or element text, read the way the standard
/// conversions read it but independently of the process locale: leading blanks, an
/// optional sign, then as many digits as follow. 0 for a null text (an absent attribute)
/// or a text without digits; saturates at the limits of long long.
long long LeadingInteger(const char* text);

/// As LeadingInteger, a decimal floating-point number with '.' as its decimal point and an
/// optional exponent ("  -1.5e3xyz" gives -1500). Too large a magnitude gives infinity, too
/// small a zero.
double LeadingDouble(const char* text);

} // namespace XML

#endif
