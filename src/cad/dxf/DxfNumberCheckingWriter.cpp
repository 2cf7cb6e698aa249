/*
 * Puts a range check in front of the library's ASCII writer, which still does the formatting and
 * the output.
 */
#include "cad/dxf/DxfNumberCheckingWriter.h"

#include <cmath>
#include <cstdio>
#include <limits>

DxfNumberCheckingWriter::DxfNumberCheckingWriter(const char* fileName, DL_Codes::version version)
    : DL_WriterA(fileName, version)
{
}

bool DxfNumberCheckingWriter::IsWritable(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kLargestWritable;
}

// The check precedes the cast because an out-of-range double has no defined int value; 3.9 gives
// 3, and NaN gives 0 and a refusal.
int DxfNumberCheckingWriter::WholeNumber(int groupCode, double value) const
{
    if (IsWritable(value) && std::fabs(value) < static_cast<double>(std::numeric_limits<int>::max()))
        return static_cast<int>(value);
    refuse(groupCode, value);
    return 0;
}

void DxfNumberCheckingWriter::dxfReal(int groupCode, double value) const
{
    if (IsWritable(value)) {
        DL_WriterA::dxfReal(groupCode, value);
        return;
    }
    // The group is still written, with 0, so the record keeps its structure.
    refuse(groupCode, value);
    DL_WriterA::dxfReal(groupCode, 0.0);
}

void DxfNumberCheckingWriter::refuse(int groupCode, double value) const
{
    if (!m_firstRefused) {
        char text[64];
        std::snprintf(text, sizeof text, "%g (group code %d)", value, groupCode);
        m_firstRefused = text;
    }
}
