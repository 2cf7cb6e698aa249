#ifndef KVX_MODEL_CEXCELCABLE_H
#define KVX_MODEL_CEXCELCABLE_H

#include <QString>

#include <cstdint>
#include <vector>

struct ImportTransitRecord;

/// The record of one cable in the bookkeeping of an import: a cable that an import added,
/// changed or left incomplete, or a cable removed from a project or a transit. Kept by value;
/// copies are deep, route included. Include "model/ImportTransitRecord.h" to use the route.
class CExcelCable {
public:
    enum Kind { KindAdded = 1, KindChanged = 2, KindIncomplete = 3, KindRemoved = 4 };

    /// Note the argument order, which is not the member order. The route starts empty.
    CExcelCable(
        const QString& journalId, const QString& markText, double diameter, std::int32_t kind);
    CExcelCable(const CExcelCable& other);
    CExcelCable& operator=(const CExcelCable& other);
    virtual ~CExcelCable();

    QString journalId;
    /// Millimetres; the mark's diameter when the cable has a mark.
    double diameter;
    /// The full name of the cable's mark, empty without a mark.
    QString markText;
    std::int32_t kind;
    /// One record per transit of the cable's route, in route order.
    std::vector<ImportTransitRecord> route;
    /// The report draws a separator line after the record's row.
    bool isLastInGroup = false;
};

#endif
