#ifndef KVX_CAD_DXF_DXFFILEWRITER_H
#define KVX_CAD_DXF_DXFFILEWRITER_H

#include <dxflib/dl_writer_ascii.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

/// The DXF library's ASCII writer with what the exporter adds to it.
///
/// It writes the groups as the library writes them, into a file of its own through a large
/// buffer (the library's writer flushes the file after every real number, a system call per
/// number in a large drawing), and can copy a part of the file written apart into it.
///
/// It refuses the numbers a DXF file cannot hold: a value that is not finite, or whose
/// magnitude is beyond `kLargestWritable` (the library prints reals in fixed notation into a
/// bounded buffer, and no drawing needs such a number). A refused value is written as 0 and
/// remembered, the first one with its group code; the caller then throws the file away.
///
/// Every object that a dictionary lists is owned by that dictionary: the library writes most
/// of the objects it lists without their owner, which the writer puts after the object's
/// handle.
class DxfFileWriter : public DL_WriterA {
public:
    /// Larger magnitudes are refused.
    static constexpr double kLargestWritable = 1e100;

    /// Creates (or empties) the file.
    DxfFileWriter(const std::string& fileName, DL_Codes::version version);
    ~DxfFileWriter() override;
    DxfFileWriter(const DxfFileWriter&) = delete;
    DxfFileWriter& operator=(const DxfFileWriter&) = delete;

    // These hide the library's writer's own, which work on a file this writer does not use.
    bool openFailed() const { return m_file == nullptr; }
    /// Closes the file; true when every byte written reached it.
    bool close() const;

    void dxfReal(int groupCode, double value) const override;
    void dxfInt(int groupCode, int value) const override;
    void dxfHex(int groupCode, int value) const override;
    void dxfString(int groupCode, const char* value) const override;
    void dxfString(int groupCode, const std::string& value) const override;

    /// Copies the whole file at `path` (a part of this file written apart, and closed) to
    /// this file at this point; false when it cannot be read whole.
    bool Append(const std::string& path) const;
    /// The next handle this writer writes is the next one `other` would have written: writers
    /// of the parts of one file share the handles.
    void ContinueHandlesOf(const DL_Writer& other) { m_handle = other.getNextHandle(); }

    /// The next dimension record written names `blockName` as the block of its geometry (the
    /// library's dimension records have no field for it): its name follows the record's
    /// dimension subclass marker.
    void NameBlockOfNextDimension(const std::string& blockName) { m_dimensionBlock = blockName; }

    /// Whether the value can be written.
    static bool IsWritable(double value);
    /// `value` cut to a whole number toward zero; 0, remembered as refused, when it is not
    /// writable or beyond the range of an int.
    int WholeNumber(int groupCode, double value) const;
    /// "<value> (group code <code>)" of the first refused value; nothing when none was.
    const std::optional<std::string>& FirstRefused() const { return m_firstRefused; }

private:
    void refuse(int groupCode, double value) const;
    /// One group: its code right-aligned in three places on a line, the value on the next.
    void group(int groupCode, const char* value, std::size_t length) const;
    /// Writes the pending dimension block's name after the dimension subclass marker.
    void afterString(int groupCode, const std::string& value) const;
    /// Notes the record being written and what its dictionary lists, from its group.
    void noteOwnership(int groupCode, std::string_view value) const;

    mutable std::FILE* m_file = nullptr;
    /// A write or a copy did not reach the file whole.
    mutable bool m_failed = false;
    mutable std::optional<std::string> m_firstRefused;
    mutable std::string m_dimensionBlock;
    /// The handle of the record being written, and whether it is a dictionary.
    mutable int m_recordHandle = 0;
    mutable bool m_inDictionary = false;
    /// The dictionary that lists an object, by the object's handle.
    mutable std::unordered_map<int, int> m_dictionaryOf;
    /// The owner the record being written has yet to name, when its next group is not it.
    mutable int m_ownerDue = 0;
};

#endif
