#ifndef KVX_UI_CONTROLS_HTMLNUMBERS_P_H
#define KVX_UI_CONTROLS_HTMLNUMBERS_P_H

#include <QString>

#include <cstdint>

/// Number helpers of the HTML drawer. Markup comes from project files, so every number read
/// from it is kept within kHtmlLengthLimit and every coordinate sum within kHtmlCoordinateLimit:
/// no hostile value overflows the drawer's integer arithmetic.
namespace HtmlNumbers {

inline constexpr std::int64_t kHtmlLengthLimit = 1 << 20;
inline constexpr std::int64_t kHtmlCoordinateLimit = 1 << 28;

/// The leading decimal integer of `text` after blanks and a sign; 0 when there is none.
std::int64_t leadingInteger(const QString& text);
/// The number `text` starts with: decimal, hexadecimal after "0x", octal after a leading 0.
std::int64_t leadingNumber(const QString& text);
/// a × b / c rounded to the nearest integer (halves away from zero); 0 when c is 0.
std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c);
/// `value` kept within ±kHtmlLengthLimit.
int clampLength(std::int64_t value);
/// `value` + `delta`, kept within ±kHtmlCoordinateLimit.
int addClamped(int value, std::int64_t delta);

} // namespace HtmlNumbers

#endif
