#ifndef KVX_CAD_DXF_DXFNUMBERCHECKINGWRITER_H
#define KVX_CAD_DXF_DXFNUMBERCHECKINGWRITER_H

#include <dxflib/dl_writer_ascii.h>

#include <optional>
#include <string>

/// The DXF library's ASCII writer, refusing the numbers a DXF file cannot hold: a value that
/// is not finite, or whose magnitude is beyond `kLargestWritable` (the library prints reals in
/// fixed notation into a bounded buffer, and no drawing needs such a number). A refused value
/// is written as 0 and remembered, the first one with its group code; the caller then throws
/// the file away.
class DxfNumberCheckingWriter : public DL_WriterA {
public:
    /// Larger magnitudes are refused.
    static constexpr double kLargestWritable = 1e100;

    DxfNumberCheckingWriter(const char* fileName, DL_Codes::version version);

    void dxfReal(int groupCode, double value) const override;

    /// Whether the value can be written.
    static bool IsWritable(double value);
    /// `value` cut to a whole number toward zero; 0, remembered as refused, when it is not
    /// writable or beyond the range of an int.
    int WholeNumber(int groupCode, double value) const;
    /// "<value> (group code <code>)" of the first refused value; nothing when none was.
    const std::optional<std::string>& FirstRefused() const { return m_firstRefused; }

private:
    void refuse(int groupCode, double value) const;

    mutable std::optional<std::string> m_firstRefused;
};

#endif
