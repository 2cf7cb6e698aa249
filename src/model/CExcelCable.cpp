/*
 * Defines the special members where ImportTransitRecord is complete, since the header only
 * declares it and the route vector needs the full type.
 */
#include "model/CExcelCable.h"

#include "model/ImportTransitRecord.h"

CExcelCable::CExcelCable(
    const QString& journalId, const QString& markText, double diameter, std::int32_t kind)
    : journalId(journalId)
    , diameter(diameter)
    , markText(markText)
    , kind(kind)
{
}

CExcelCable::CExcelCable(const CExcelCable& other) = default;
CExcelCable& CExcelCable::operator=(const CExcelCable& other) = default;
CExcelCable::~CExcelCable() = default;
