/*
 * Sends lists of notes through a Writer into a temporary file, parses that file again and compares
 * the result with the input. writeNotes produces one root element with a child per note;
 * readNotesFile starts the parser, whose handlers descend from the root to the children and append
 * to a vector that travels along as the untyped data pointer. The second test also checks the
 * bytes on disk, since some line breaks come back changed.
 */
#include "xml/ElementContext.h"
#include "xml/FileInputStream.h"
#include "xml/FileOutputStream.h"
#include "xml/HandlerEntry.h"
#include "xml/LeadingNumber.h"
#include "xml/Parser.h"
#include "xml/Utf8Conversion.h"
#include "xml/Writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Note {
    QString text;
    std::int32_t number = 0;
    double size = 0;
};

void writeNotes(const QString& path, const std::vector<Note>& notes)
{
    XML::FileOutputStream stream(path);
    XML::Writer writer(stream);
    XML::WriteXmlDeclaration(writer);
    writer.WriteLineBreak();
    writer.StartElement("notes");
    writer.EndStartTag();
    for (const Note& note : notes) {
        writer.StartElement("note");
        writer.WriteAttribute("text", AnsiToUtf8(note.text));
        writer.WriteAttribute("number", note.number);
        writer.WriteAttribute("size", note.size);
        writer.EndStartTag();
        writer.EndElement();
    }
    writer.EndElement();
    stream.Close();
}

void readNote(XML::ElementContext& element, void* data)
{
    // The cast relies on data being the vector that readNotesFile hands to Parse and readNotes
    // passes on unchanged; another type here would be undefined behaviour.
    static_cast<std::vector<Note>*>(data)->push_back({ Utf8ToAnsi(element.Attribute("text", "")),
        static_cast<std::int32_t>(XML::LeadingInteger(element.Attribute("number"))),
        XML::LeadingDouble(element.Attribute("size")) });
}

void readNotes(XML::ElementContext& element, void* data)
{
    static const XML::HandlerEntry table[] = {
        XML::HandlerEntry("note", &readNote, nullptr),
        XML::HandlerEntry::End,
    };
    element.ParseContent(table, data);
}

std::vector<Note> readNotesFile(const QString& path)
{
    std::vector<Note> notes;
    XML::FileInputStream stream(path);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(stream.IsOpen());
    XML::Parser parser(stream);
    const XML::HandlerEntry table[] = {
        XML::HandlerEntry("notes", &readNotes, nullptr),
        XML::HandlerEntry::End,
    };
    parser.Parse(table, &notes);
    return notes;
}

} // namespace

TEST(XmlRoundTrip, TextsAndNumbersComeBack)
{
    QString longNote;
    while (longNote.size() < 10240)
        longNote += QStringLiteral("Кабель \"K-12\" & <трасса> 'A'\r\n\t№5 ");
    // The doubles have at most six significant digits, which is what the writer keeps, so exact
    // comparison holds; 1.0 / 3 would come back as 0.333333. Line breaks are CR LF throughout, the
    // form that returns unchanged.
    const std::vector<Note> written = {
        { QString(), 0, 0 },
        { QStringLiteral("Проход № 1 «Щ&Ф» <\"x\"> a'b\tc"), -2147483647 - 1, 0.5 },
        { QStringLiteral("line one\r\nline two"), 2147483647, 2e6 },
        { QStringLiteral("emoji \U0001F600 and € – №"), 42, -0.000125 },
        { longNote, 7, 123.456 },
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("notes.xml"));
    writeNotes(path, written);

    const std::vector<Note> read = readNotesFile(path);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].text, written[i].text) << i;
        EXPECT_EQ(read[i].number, written[i].number) << i;
        EXPECT_EQ(read[i].size, written[i].size) << i;
    }
}

TEST(XmlRoundTrip, LineBreaksInValuesComeBackAsCrLf)
{
    // A lone LF comes back as CR LF; a lone CR is lost on writing.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("breaks.xml"));
    // Both the LF and the CR LF are written as one character reference and the lone CR vanishes,
    // so b and c close up.
    writeNotes(path, { { QStringLiteral("a\nb\rc\r\nd"), 0, 0 } });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("text=\"a&#xA;bc&#xA;d\" number=\"0\" size=\"0\">\r\n"));
    const std::vector<Note> read = readNotesFile(path);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].text, QStringLiteral("a\r\nbc\r\nd"));
}
