#include "import/ExcelReaderChoice.h"

// Stands in for the XLS (BIFF8) reader until its sources join the library; they replace
// this file with their own `newExcelXLSReader`.

namespace {

class PendingXLSReader : public CDRNExcelReaderBase {
public:
    bool LoadFile(const QString& path, SheetList&, PreviewRows&, QString&) override
    {
        return refuse(path);
    }
    bool LoadSheet(const QString& path, const QString&, PreviewRows&) override
    {
        return refuse(path);
    }

private:
    bool refuse(const QString& path)
    {
        return fail(QStringLiteral("%1: XLS workbooks cannot be read yet").arg(path));
    }
};

} // namespace

std::unique_ptr<CDRNExcelReaderBase> newExcelXLSReader()
{
    return std::make_unique<PendingXLSReader>();
}
