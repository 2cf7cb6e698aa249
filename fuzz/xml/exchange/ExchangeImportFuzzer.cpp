// Imports arbitrary bytes as an exchange file over a database holding the built-in
// catalogue: as the reference book or the transit file its root says, else as a project
// file. Questions are answered No, as a user tired of them would.
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "platform/MessageService.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Nobody can answer a dialog during a run, so each question returns at once: No to a message, a
// default-constructed answer, list or path to the rest.
class NoToEverything : public MessageService {
protected:
    Answer showMessage(const QString&, Icon, Buttons) override { return Answer::No; }
    ApplyToAllAnswer showApplyToAll(const QString&) override { return {}; }
    QStringList showOpenFiles(const FileChoice&) override { return {}; }
    QString showSaveFile(const FileChoice&) override { return {}; }
    QString showFolder(const QString&, const QString&) override { return {}; }
};

// Members are destroyed in reverse order, so `folder`, declared first, outlives the storage whose
// database file lies in it.
struct Database {
    // Removed when the fuzzer exits.
    QTemporaryDir folder;
    CDRNStorage storage;
    NoToEverything answers;

    Database()
    {
        // The catalogue services and the message answers are in place before CreateDatabase runs.
        installCatalogueServices(storage);
        MessageService::install(&answers);
        int error = 0;
        if (!folder.isValid()
            || !storage.CreateDatabase(folder.filePath(QStringLiteral("data.mdb")), QString(), error))
            std::abort();
    }
};

Database& database()
{
    // Built on the first input and shared by the later ones, so whatever an import stores stays
    // for the inputs after it.
    static Database instance;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Database& db = database();
    const QByteArray file
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer input;
    input.setData(file);
    input.open(QIODevice::ReadOnly);
    CDRNXMLio io(&db.storage);
    const ExchangeFileKind kind = io.DetectXmlKind(input);
    CJBSProject project { CJBSTransitUIConfig() };
    // Detection has read from the buffer; the import must start again at the first byte.
    input.seek(0);
    switch (kind) {
    case ExchangeFileKind::Transit:
        io.ImportTransit(project, *project.NewTransit(), input, /*report=*/true);
        return 0;
    case ExchangeFileKind::CableCategories:
    case ExchangeFileKind::CableMarks:
    case ExchangeFileKind::PipeCategories:
    case ExchangeFileKind::PipeMarks:
    case ExchangeFileKind::CableTypes:
        break;
    default:
        io.ImportProject(project, input, /*report=*/true);
        return 0;
    }
    // Books are read from a file.
    const QString path = db.folder.filePath(QStringLiteral("book.xml"));
    // The same path serves each book, and Truncate drops the previous input's bytes.
    QFile book(path);
    if (!book.open(QIODevice::WriteOnly | QIODevice::Truncate) || book.write(file) != file.size())
        std::abort();
    // Closing flushes QFile's buffer, so the import, which opens the book by its path, finds all
    // the bytes.
    book.close();
    const bool categories = kind == ExchangeFileKind::CableCategories || kind == ExchangeFileKind::PipeCategories;
    const bool marks = kind == ExchangeFileKind::CableMarks || kind == ExchangeFileKind::PipeMarks;
    // The five book kinds reach this point. PipeMarks gives marks alone, with `cables` false;
    // CableTypes gives neither categories nor marks, but the types argument and `cables` true.
    const bool cables = kind != ExchangeFileKind::PipeCategories && kind != ExchangeFileKind::PipeMarks;
    io.ImportReferenceBook(categories, marks, kind == ExchangeFileKind::CableTypes, cables, path);
    return 0;
}
