#include "cad/dxf/DxfFileWriter.h"

#include "cad/shapes/RMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

DxfFileWriter::DxfFileWriter(const char* fileName, DL_Codes::version version)
    : DL_WriterA(fileName, version)
{
}

bool DxfFileWriter::IsWritable(double value)
{
    return IsFiniteNumber(value) && std::fabs(value) <= kLargestWritable;
}

int DxfFileWriter::WholeNumber(int groupCode, double value) const
{
    if (IsWritable(value) && std::fabs(value) < static_cast<double>(std::numeric_limits<int>::max()))
        return static_cast<int>(value);
    refuse(groupCode, value);
    return 0;
}

void DxfFileWriter::dxfReal(int groupCode, double value) const
{
    if (!IsWritable(value)) {
        refuse(groupCode, value);
        value = 0.0;
    }
    // As the library writes a real, in fixed notation with 16 decimals and the zeros at the
    // end cut to one after the point, but without its flush of the file after every real,
    // which makes a write of a large drawing a system call per number.
    char text[160];
    std::snprintf(text, sizeof text, "%.16f", value);
    std::string written(text);
    const std::size_t point = written.find_first_of(".,");
    if (point != std::string::npos) {
        written[point] = '.';
        written.resize(std::max(written.find_last_not_of('0'), point + 1) + 1);
    }
    DL_WriterA::dxfString(groupCode, written);
}

void DxfFileWriter::refuse(int groupCode, double value) const
{
    if (!m_firstRefused) {
        char text[64];
        std::snprintf(text, sizeof text, "%g (group code %d)", value, groupCode);
        m_firstRefused = text;
    }
}

void DxfFileWriter::dxfString(int groupCode, const char* value) const
{
    DL_WriterA::dxfString(groupCode, value);
    afterString(groupCode, value);
}

void DxfFileWriter::dxfString(int groupCode, const std::string& value) const
{
    DL_WriterA::dxfString(groupCode, value);
    afterString(groupCode, value);
}

void DxfFileWriter::afterString(int groupCode, const std::string& value) const
{
    if (groupCode != 100 || value != "AcDbDimension" || m_dimensionBlock.empty())
        return;
    const std::string name = std::move(m_dimensionBlock);
    m_dimensionBlock.clear();
    DL_WriterA::dxfString(2, name);
}
