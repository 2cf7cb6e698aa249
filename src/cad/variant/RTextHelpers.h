#ifndef KVX_CAD_VARIANT_RTEXTHELPERS_H
#define KVX_CAD_VARIANT_RTEXTHELPERS_H

#include <string>
#include <string_view>
#include <vector>

// Text helpers of the CAD core. Its texts are std::string holding UTF-8; the case helpers
// change only the ASCII letters, so multi-byte characters pass through unchanged. Regular
// expressions use the ECMAScript grammar; a pattern that does not compile is a programming
// error, reported through the internal check, and the helper then finds nothing.

/// printf-style formatting into a text of any length. Numbers are always written in the C
/// locale ('.' as decimal point), whatever locale the process runs in. A template that the
/// formatter rejects gives the empty text.
std::string FormatToString(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// floor(x + 0.5) as int; −2147483648 when that lies outside the int range or x is NaN.
int RoundHalfUp(double x);

/// A copy in which A–Z become a–z.
std::string ToLowerCase(const std::string& text);

/// `ToLowerCase` of the text up to its first zero byte.
std::string LowerCaseCopy(const std::string& text);

/// A copy, up to the first zero byte of the text, in which a–z become A–Z.
std::string UpperCaseCopy(const std::string& text);

/// The first match of `pattern` in `text`: entry 0 the whole match, entry i the i-th capture
/// group (empty when the group took no part). The empty list when nothing matches.
std::vector<std::string> SplitByRegex(const std::string& text, const std::string& pattern);

/// Replaces every match of `pattern` in `text` by `replacement` ("$1" names the first group).
void ReplaceByRegex(std::string& text, const std::string& pattern, const std::string& replacement);

/// Replaces the first occurrence of `search` in `text`; false, and the text unchanged, when
/// there is none. An empty `search` is found at the start.
bool ReplaceFirst(std::string& text, const std::string& search, const std::string& replacement);

/// A copy of `text` in which each occurrence of `from`, left to right, is replaced by `to`;
/// the search resumes behind the inserted text, so a replacement is never searched again. An
/// empty `from` leaves the text as it is.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

/// The byte index at which the last match of `expression` in `text` starts; −1 when nothing
/// matches. An empty match is stepped over by one character, so the search always ends.
int LastRegexMatchIndex(const std::string& text, const std::string& expression);

/// The text as the stroke-font text escapes spell it: a line feed becomes "\P", every other
/// character, plain ASCII included, "\U+hhhh" with its four lower-case hex digits. The text
/// ends at its first zero character.
std::string EscapeTextForCad(std::u16string_view text);

/// The text with every character outside ASCII spelt "\U+hhhh"; ASCII characters, and so the
/// escapes and codes a text already holds, stay as they are. The text ends at its first zero
/// character.
std::string EscapeNonAsciiForCad(std::u16string_view text);

#endif
