/*
 * Turns typed values into DXF group text and sends it through group(), which writes the code and
 * value lines to m_file. From there noteOwnership() follows record types, handles and dictionary
 * entries, so that a listed object's owner can be put in after its handle; this needs a dictionary
 * to be written before the objects it lists. Append() copies finished bytes past this bookkeeping.
 * Errors of single writes are not reported where they happen: the caller learns of them from
 * close(), and of refused numbers from FirstRefused().
 */
#include "cad/dxf/DxfFileWriter.h"

#include "cad/shapes/RMath.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace {

/// Large enough that a drawing is written in few system calls.
constexpr std::size_t kBufferSize = 1 << 20;

/// The group codes of a record's type, its handle, its owner and a dictionary entry's object.
constexpr int kRecordCode = 0;
constexpr int kHandleCode = 5;
constexpr int kOwnerCode = 330;
constexpr int kEntryCode = 350;

} // namespace

// The library's own file stays closed (an empty name opens nothing): this writer writes
// through a file of its own.
DxfFileWriter::DxfFileWriter(const std::string& fileName, DL_Codes::version version)
    : DL_WriterA("", version)
    , m_file(std::fopen(fileName.c_str(), "wb"))
{
    // The buffer has to be set before the first write to the stream.
    if (m_file)
        std::setvbuf(m_file, nullptr, _IOFBF, kBufferSize);
}

DxfFileWriter::~DxfFileWriter()
{
    close();
}

// A second call returns the remembered result, so the destructor may follow an explicit close. A
// file that did not open has a null m_file too, so openFailed() must be asked separately, and
// before closing.
bool DxfFileWriter::close() const
{
    if (!m_file)
        return !m_failed;
    const bool flushed = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    m_failed = m_failed || !flushed || !closed;
    return !m_failed;
}

bool DxfFileWriter::IsWritable(double value)
{
    return IsFiniteNumber(value) && std::fabs(value) <= kLargestWritable;
}

// The range is checked before the cast, because casting a double that does not fit an int is
// undefined. -7.9 gives -7; 2147483647 is already refused, as the comparison is strict.
int DxfFileWriter::WholeNumber(int groupCode, double value) const
{
    if (IsWritable(value) && std::fabs(value) < static_cast<double>(std::numeric_limits<int>::max()))
        return static_cast<int>(value);
    refuse(groupCode, value);
    return 0;
}

void DxfFileWriter::group(int groupCode, const char* value, std::size_t length) const
{
    if (!m_file)
        return;
    if (m_ownerDue != 0) {
        // The debt is cleared before dxfHex() comes back into group(), so the owner is written
        // once. If dictionary C lists object 2A, the group after "5 / 2A" is preceded by "330 /
        // C", unless it is a 330 group itself.
        const int owner = std::exchange(m_ownerDue, 0);
        if (groupCode != kOwnerCode)
            dxfHex(kOwnerCode, owner);
    }
    char code[16];
    const int codeLength = std::snprintf(code, sizeof code, "%3d\n", groupCode);
    std::fwrite(code, 1, static_cast<std::size_t>(codeLength), m_file);
    std::fwrite(value, 1, length, m_file);
    std::fputc('\n', m_file);
    noteOwnership(groupCode, std::string_view(value, length));
}

void DxfFileWriter::noteOwnership(int groupCode, std::string_view value) const
{
    const auto handle = [value] {
        unsigned parsed = 0;
        std::from_chars(value.data(), value.data() + value.size(), parsed, 16);
        return static_cast<int>(parsed);
    };
    switch (groupCode) {
    case kRecordCode:
        // Forgets the previous record's handle, so that entries are not credited to the wrong
        // dictionary.
        m_recordHandle = 0;
        m_inDictionary = value == "DICTIONARY" || value.starts_with("ACDBDICTIONARY");
        break;
    case kHandleCode:
        m_recordHandle = handle();
        if (const auto found = m_dictionaryOf.find(m_recordHandle); found != m_dictionaryOf.end())
            m_ownerDue = found->second;
        break;
    case kEntryCode:
        if (m_inDictionary)
            m_dictionaryOf[handle()] = m_recordHandle;
        break;
    default:
        break;
    }
}

void DxfFileWriter::dxfReal(int groupCode, double value) const
{
    if (!IsWritable(value)) {
        refuse(groupCode, value);
        value = 0.0;
    }
    // As the library writes a real: in fixed notation with 16 decimals, the zeros at the end
    // cut to one after the point.
    char text[160];
    // The longest text, for -1e100, has a sign, 101 digits, the point and 16 decimals: 119
    // characters, within the buffer. 2.5 is cut to "2.5" and 3 to "3.0"; a decimal comma from the
    // locale becomes a point.
    std::snprintf(text, sizeof text, "%.16f", value);
    std::string written(text);
    const std::size_t point = written.find_first_of(".,");
    if (point != std::string::npos) {
        written[point] = '.';
        written.resize(std::max(written.find_last_not_of('0'), point + 1) + 1);
    }
    group(groupCode, written.data(), written.size());
}

void DxfFileWriter::dxfInt(int groupCode, int value) const
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", value);
    group(groupCode, text, static_cast<std::size_t>(length));
}

void DxfFileWriter::dxfHex(int groupCode, int value) const
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    group(groupCode, text, static_cast<std::size_t>(length));
}

void DxfFileWriter::refuse(int groupCode, double value) const
{
    // Later refusals leave the first text as it is, for example "inf (group code 40)".
    if (!m_firstRefused) {
        char text[64];
        std::snprintf(text, sizeof text, "%g (group code %d)", value, groupCode);
        m_firstRefused = text;
    }
}

void DxfFileWriter::dxfString(int groupCode, const char* value) const
{
    group(groupCode, value, std::strlen(value));
    afterString(groupCode, value);
}

void DxfFileWriter::dxfString(int groupCode, const std::string& value) const
{
    group(groupCode, value.data(), value.size());
    afterString(groupCode, value);
}

void DxfFileWriter::afterString(int groupCode, const std::string& value) const
{
    if (groupCode != 100 || value != "AcDbDimension" || m_dimensionBlock.empty())
        return;
    // Taking the name out makes it serve one dimension; the clear() is needed because a moved-from
    // string has no guaranteed content.
    const std::string name = std::move(m_dimensionBlock);
    m_dimensionBlock.clear();
    group(2, name.data(), name.size());
}

bool DxfFileWriter::Append(const std::string& path) const
{
    std::FILE* part = std::fopen(path.c_str(), "rb");
    if (!part || !m_file) {
        if (part)
            std::fclose(part);
        // The failure is remembered, so close() reports it even when the caller ignores this
        // result.
        m_failed = true;
        return false;
    }
    const std::unique_ptr<char[]> buffer(new char[kBufferSize]);
    bool copied = true;
    while (std::size_t read = std::fread(buffer.get(), 1, kBufferSize, part))
        copied = copied && std::fwrite(buffer.get(), 1, read, m_file) == read;
    // fread() returns 0 both at the end and on an error; ferror() tells them apart.
    copied = copied && std::ferror(part) == 0;
    std::fclose(part);
    m_failed = m_failed || !copied;
    return copied;
}
