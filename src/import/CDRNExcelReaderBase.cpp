/*
 * Gives readers derived from this base one way to report failure: a step that goes wrong returns
 * fail's false directly, so the error text and the result are set together.
 */
#include "import/CDRNExcelReaderBase.h"

#include "import/ImportFile.h"

CDRNExcelReaderBase::~CDRNExcelReaderBase() = default;

bool CDRNExcelReaderBase::LoadFile(const QString&, SheetList&, PreviewRows&, QString&)
{
    return clearError();
}

bool CDRNExcelReaderBase::LoadSheet(const QString&, const QString&, PreviewRows&)
{
    return clearError();
}

QString CDRNExcelReaderBase::errorString() const
{
    return m_errorString;
}

bool CDRNExcelReaderBase::clearError()
{
    m_errorString.clear();
    return true;
}

bool CDRNExcelReaderBase::fail(const QString& text, ReadFault fault)
{
    m_errorString = text;
    m_fault = fault;
    return false;
}

bool CDRNExcelReaderBase::readFile(const QString& path, QByteArray& bytes)
{
    QString error;
    ReadFault fault = ReadFault::Damaged;
    // fail runs only when the read returned false; fault stays Damaged unless readImportFile
    // changes it.
    return readImportFile(path, bytes, error, &fault) || fail(error, fault);
}
