#ifndef KVX_CAD_DXF_DXFFILEWRITER_H
#define KVX_CAD_DXF_DXFFILEWRITER_H

#include <dxflib/dl_writer_ascii.h>

#include <optional>
#include <string>

/// The DXF library's ASCII writer with what the exporter adds to it.
///
/// It refuses the numbers a DXF file cannot hold: a value that is not finite, or whose
/// magnitude is beyond `kLargestWritable` (the library prints reals in fixed notation into a
/// bounded buffer, and no drawing needs such a number). A refused value is written as 0 and
/// remembered, the first one with its group code; the caller then throws the file away.
/// Reals are written as the library writes them, but without a flush of the file after each.
class DxfFileWriter : public DL_WriterA {
public:
    /// Larger magnitudes are refused.
    static constexpr double kLargestWritable = 1e100;

    DxfFileWriter(const char* fileName, DL_Codes::version version);

    void dxfReal(int groupCode, double value) const override;
    void dxfString(int groupCode, const char* value) const override;
    void dxfString(int groupCode, const std::string& value) const override;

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
    /// Writes the pending dimension block's name after the dimension subclass marker.
    void afterString(int groupCode, const std::string& value) const;

    mutable std::optional<std::string> m_firstRefused;
    mutable std::string m_dimensionBlock;
};

#endif
