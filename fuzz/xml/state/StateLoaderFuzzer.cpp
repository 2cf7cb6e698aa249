// Loads arbitrary bytes as a state file into a new project with a journal of removed objects,
// the references looked up in an empty database, and writes the project that came back.
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "xml/state/CDRNXMLDUMPio.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

CDRNStorage& Database()
{
    // Removed when the fuzzer exits.
    static QTemporaryDir folder;
    static CDRNStorage storage;
    static const bool created = [] {
        int error = 0;
        return folder.isValid()
            && storage.CreateDatabase(
                folder.filePath(QStringLiteral("data.mdb")), QString(), error);
    }();
    if (!created)
        std::abort();
    return storage;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDRNXMLDUMPio dump(&Database());
    CDRNDocProcessingHistory journal;
    CJBSProject project { CJBSTransitUIConfig() };
    project.SetObserver(&journal);
    QBuffer input;
    input.setData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    input.open(QIODevice::ReadOnly);
    if (!dump.LoadDump(project, input))
        return 0;
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    dump.SaveDump(project, output);
    return 0;
}
