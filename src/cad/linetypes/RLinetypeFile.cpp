/*
 * Turns linetype text into dash patterns, taking its lines strictly in pairs: a header, then its
 * dash line. `LoadLinetypeFile` reads the whole file into memory and hands it to
 * `ReadLinetypeText`, which first reduces the text to its non-empty lines without comments and
 * then walks them two at a time. Those lines are views into the text, so it must outlive the walk;
 * the names, descriptions and lengths in the result are copies. The first malformed line ends the
 * walk, and the patterns completed before it are still returned.
 */
#include "cad/linetypes/RLinetypeFile.h"

#include "cad/variant/RTextHelpers.h"
#include "platform/NumberText.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr const char* kHeaderLine = "a pattern header \"*NAME,description\"";
constexpr const char* kDashLine = "a dash line \"A,length,...\"";

// An error text: what was expected and the text found instead.
std::string mismatch(const char* expected, std::string_view found)
{
    // A view need not end in a null character, so its size goes along as the precision that bounds
    // the `%s`.
    return FormatToString(
        "expected %s, found \"%.*s\"", expected, static_cast<int>(found.size()), found.data());
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Splits the text into lines without their comments and blanks around them, keeping the line
// numbers; lines left empty are dropped.
std::vector<std::pair<int, std::string_view>> meaningfulLines(std::string_view text)
{
    // A byte order mark is no blank to `trimmed`; left in place, it would hide the `*` of a header
    // on the first line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::pair<int, std::string_view>> lines;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        // The comment is cut off before trimming, so `A,12,-6 ; note` leaves `A,12,-6`. The CR of
        // a CR LF line end goes with the blanks.
        line = trimmed(line.substr(0, line.find(';')));
        if (!line.empty())
            lines.emplace_back(number, line);
    }
    return lines;
}

// The lengths of a dash line ("A,12,-6"), or nothing when it is malformed; `problem` then
// receives what was expected and found.
std::optional<std::vector<double>> dashLengths(std::string_view line, std::string& problem)
{
    if (line.empty() || line.front() != 'A' || trimmed(line.substr(1)).substr(0, 1) != ",") {
        problem = mismatch(kDashLine, line);
        return std::nullopt;
    }
    std::vector<double> dashes;
    std::string_view rest = trimmed(line.substr(1));
    while (!rest.empty()) {
        // `rest` starts with a comma on every pass: the check at the top ensures it for the first,
        // the end of the loop for the others. `,12,-6` gives 12 and leaves `,-6`, which gives -6
        // and leaves nothing.
        rest.remove_prefix(1); // the ","
        const std::size_t comma = rest.find(',');
        const std::string_view field = trimmed(rest.substr(0, comma));
        const std::optional<double> length = NumberText::parseDouble(field);
        if (!length || !std::isfinite(*length)) {
            problem = mismatch("a length", field);
            return std::nullopt;
        }
        dashes.push_back(*length);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma);
    }
    return dashes;
}

} // namespace

LinetypeDefinitions LoadLinetypeFile(const std::string& path, bool metric, std::string* error)
{
    if (error)
        error->clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string text(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return ReadLinetypeText(text, metric, path, error);
}

LinetypeDefinitions ReadLinetypeText(
    std::string_view text, bool metric, const std::string& fileName, std::string* error)
{
    if (error)
        error->clear();
    LinetypeDefinitions definitions;
    const auto lines = meaningfulLines(text);
    std::string problem;
    int problemLine = 0;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const auto& [number, header] = lines[i];
        const std::size_t comma = header.find(',');
        // Without a comma, `comma - 1` is still a huge count, so `substr` takes everything after
        // the `*`. `front` needs no check, as empty lines were dropped.
        const std::string_view name
            = header.front() == '*' ? trimmed(header.substr(1, comma - 1)) : std::string_view();
        if (name.empty()) {
            problem = mismatch(kHeaderLine, header);
            problemLine = number;
            break;
        }
        if (i + 1 == lines.size()) {
            problem = FormatToString("expected %s, found the end of the file", kDashLine);
            problemLine = number + 1;
            break;
        }
        const std::optional<std::vector<double>> dashes = dashLengths(lines[i + 1].second, problem);
        if (!dashes) {
            problemLine = lines[i + 1].first;
            break;
        }
        const std::string_view description = comma == std::string_view::npos
            ? std::string_view()
            : trimmed(header.substr(comma + 1));
        definitions.emplace_back(std::string(name),
            RDashPattern(metric, std::string(name), std::string(description), *dashes));
    }
    if (error && !problem.empty())
        *error = FormatToString("%s:%d: %s", fileName.c_str(), problemLine, problem.c_str());
    return definitions;
}
