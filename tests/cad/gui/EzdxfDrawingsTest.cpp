// Drawings written by an independent DXF writer are read with every kind they hold and drawn
// in the preview control.

#include "cad/document/RBlockReferenceData.h"
#include "cad/document/REntity.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/entities/RAttributeData.h"
#include "cad/entities/RDimensionEntity.h"
#include "cad/entities/RDimRotatedData.h"
#include "cad/entities/RHatchData.h"
#include "cad/entities/RImageData.h"
#include "cad/entities/RLineData.h"
#include "cad/entities/RTextData.h"
#include "cad/graphic/CadLibrary.h"
#include "cad/gui/CVGPStatic.h"
#include "cad/AngleConstants.h"
#include "cad/ShippedFonts.h"
#include "cad/variant/RTextHelpers.h"
#include "platform/InternalCheck.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringEncoder>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

/// The kind name the writer's script uses for an entity.
std::string kindOf(const REntity& entity)
{
    static const std::map<int, std::string> kinds {
        { REntity::TypeLine, "line" }, { REntity::TypeArc, "arc" },
        { REntity::TypeCircle, "circle" }, { REntity::TypeEllipse, "ellipse" },
        { REntity::TypePoint, "point" }, { REntity::TypeXLine, "xline" },
        { REntity::TypeRay, "ray" }, { REntity::TypePolyline, "polyline" },
        { REntity::TypeSpline, "spline" }, { REntity::TypeSolid, "solid" },
        { REntity::TypeTrace, "trace" }, { REntity::TypeBlockReference, "insert" },
        { REntity::TypeAttribute, "attribute" }, { REntity::TypeHatch, "hatch" },
        { REntity::TypeLeader, "leader" }, { REntity::TypeImage, "image" },
        { REntity::TypeDimRotated, "rotated" }, { REntity::TypeDimAligned, "aligned" },
        { REntity::TypeDimAngular, "angular" }, { REntity::TypeDimDiametric, "diametric" },
        { REntity::TypeDimRadial, "radial" }, { REntity::TypeDimOrdinate, "ordinate" },
    };
    // Both text kinds share one entity type, so the data tells them apart and not the map.
    if (entity.getType() == REntity::TypeText)
        return static_cast<const RTextData&>(entity.getData()).isSimple() ? "text" : "mtext";
    // An unlisted kind is still counted, as "other", and so stays visible in the comparison.
    const auto kind = kinds.find(entity.getType());
    return kind == kinds.end() ? "other" : kind->second;
}

/// "<file>\t<scope>\t<kind>\t<layer>\t<count>" lines, sorted, as the script prints them.
std::string countsOf(const RDocument& document, const std::string& file)
{
    // The map keeps its keys in byte order, which gives the sorted lines; the script has to sort
    // the same way.
    std::map<std::string, int> counts;
    for (int id : document.QueryAllEntities(false, true, 0)) {
        const auto entity = document.QueryEntityDirect(id);
        const int block = entity->getData().getBlockId();
        const bool model = block == document.GetModelSpaceBlockId();
        // In DXF a leading star marks layouts and anonymous blocks, such as the ones holding
        // dimension graphics. They are left out, except the model space, which is recognised by
        // its id.
        if (!model && document.GetBlockName(block).starts_with("*"))
            continue;
        // The single model space line of the newer file gives "kinds-r2018.dxf", "model", "line"
        // and "Кабели" joined by tabs, with a count of 1.
        ++counts[file + "\t" + (model ? "model" : "block") + "\t" + kindOf(*entity) + "\t"
            + entity->getData().getLayerName()];
    }
    std::string text;
    for (const auto& [key, count] : counts)
        text += key + "\t" + std::to_string(count) + "\n";
    return text;
}

/// The lines of `counts` that belong to `file`.
std::string linesOf(const std::string& counts, const std::string& file)
{
    std::string lines;
    std::size_t start = 0;
    while (start < counts.size()) {
        const std::size_t end = counts.find('\n', start);
        // The length takes in the newline, so the kept lines join up to the same form that
        // countsOf returns.
        const std::string line = counts.substr(start, end - start + 1);
        // The tab after the name keeps a file name from matching a longer one that starts with it.
        if (line.starts_with(file + "\t"))
            lines += line;
        start = end == std::string::npos ? counts.size() : end + 1;
    }
    return lines;
}

/// The only entity of the type in the model space.
template <class Data> const Data& onlyData(const RDocument& document, int type)
{
    const auto ids = document.QueryAllEntities(false, false, type);
    // This is an EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(ids.size(), 1u) << type;
    // The cast is not checked, so Data has to be the data class that belongs to `type`.
    return static_cast<const Data&>(document.QueryEntityDirect(*ids.begin())->getData());
}


/// A name as the file holds it: code page 1251 bytes in the older file.
std::string name(const std::u16string& utf16, bool cp1251)
{
    const QString name = QString::fromStdU16String(utf16);
    if (!cp1251)
        return name.toUtf8().toStdString();
    // A Cyrillic letter is one byte in this code page, so "Кабели" takes 6 bytes here and 12 in
    // UTF-8.
    QStringEncoder encoder("windows-1251");
    return QByteArray(encoder(name)).toStdString();
}

// One script writes both drawings into the program folder and prints the counts it expects. Each
// drawing is then loaded, painted and compared with those counts and with single known values.
// Last, it is exported and read by a second script, whose findings are compared with the loaded
// drawing.
TEST(EzdxfDrawings, AreReadWithEveryKindTheirCoordinatesAndTextsAndDrawnWithoutFailedChecks)
{
    // The system interpreter is tried first because the python3-ezdxf package installs for it;
    // another python3 earlier in the path may lack the module.
    QString python = QStandardPaths::findExecutable("python3", { "/usr/bin" });
    if (python.isEmpty())
        python = QStandardPaths::findExecutable("python3");
    // QProcess::execute gives a negative result when the program cannot start or crashes, so those
    // cases skip the test just as a failed import does.
    if (python.isEmpty() || QProcess::execute(python, { "-c", "import ezdxf" }) != 0)
        GTEST_SKIP() << "python3 with ezdxf is needed (scripts/bootstrap installs python3-ezdxf)";
    const QString folder = programFolder();
    QProcess script;
    script.start(python, { KVX_EZDXF_SCRIPT, folder });
    // A script that could not be started fails here too, since waitForFinished returns false when
    // no process is running.
    ASSERT_TRUE(script.waitForFinished(60000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    const std::string expected = script.readAllStandardOutput().toStdString();

    InstallShippedFonts(folder);
    InitCadLibrary();
    // DXF files before R2007 hold text in a code page and later ones in UTF-8, so the two files
    // cover both ways of decoding.
    for (const bool cp1251 : { true, false }) {
        const std::string file = cp1251 ? "kinds-r2000.dxf" : "kinds-r2018.dxf";
        CVGPStatic control;
        // Made before the load, so that checks failing while the drawing is read, fitted or
        // painted are all collected for the count below.
        InternalCheck::Capture capture;
        ASSERT_TRUE(control.LoadDrawing(folder.toStdString() + file, "standard")) << file;
        control.resize(400, 300);
        control.FitToWindow(false, true);
        // Grabbing makes the control paint itself, which runs the drawing code for the kinds in
        // the file.
        const QImage image = control.grab().toImage();
        EXPECT_FALSE(image.isNull());
        const RDocument& drawing = control.m_drawing;
        // The script's output covers both files, so the other file's lines are filtered out first.
        // Comparing whole texts shows a missing, extra or miscounted kind alike.
        EXPECT_EQ(countsOf(drawing, file), linesOf(expected, file));

        const auto& line = onlyData<RLineData>(drawing, REntity::TypeLine);
        EXPECT_TRUE(line.EndPoint().AlmostEquals(RVector(123.456, 78.9), 1e-9)) << file;
        EXPECT_TRUE(line.getColor() == RColor(0, 255, 0, 255, RColor::Fixed)) << file;
        EXPECT_EQ(line.getLayerName(), name(u"Кабели", cp1251)) << file;
        const auto& attribute = onlyData<RAttributeData>(drawing, REntity::TypeAttribute);
        // Texts are held with their non-ASCII characters escaped, the same for both files, whereas
        // names such as the layer and the tag keep the bytes of the file.
        EXPECT_EQ(attribute.getText(), EscapeNonAsciiForCad(u"МКТ-120")) << file;
        EXPECT_EQ(attribute.getTag(), name(u"ТИП", cp1251)) << file;
        // In DXF multiline text \P is a paragraph break, so the first paragraph has to end right
        // after these words.
        const std::string mtext = EscapeNonAsciiForCad(u"Кабель ВВГ 3x2,5") + "\\P";
        bool mtextFound = false;
        for (int id : drawing.QueryAllEntities(false, false, REntity::TypeText)) {
            const auto& data = static_cast<const RTextData&>(drawing.QueryEntityDirect(id)->getData());
            if (!data.isSimple()) {
                mtextFound = true;
                EXPECT_TRUE(data.getText().starts_with(mtext)) << file << " " << data.getText();
                // DXF splits a multiline text this long into chunks of 250 characters, so the
                // length shows that the chunks were joined.
                EXPECT_GT(data.getText().size(), 2000u) << file;
            }
        }
        EXPECT_TRUE(mtextFound);
        // The nested insert finds its block through the outer one's.
        for (int id : drawing.QueryAllBlockReferences()) {
            const auto& reference = static_cast<const RBlockReferenceData&>(
                drawing.QueryEntityDirect(id)->getData());
            EXPECT_NE(reference.getTargetBlockId(), RObject::InvalidId) << file;
        }
        EXPECT_NE(drawing.GetBlockId(name(u"Узел", cp1251)), RObject::InvalidId) << file;
        bool factorFound = false;
        for (int id : drawing.QueryAllEntities(false, false, REntity::TypeDimRotated)) {
            const auto& data = static_cast<const RDimRotatedData&>(drawing.QueryEntityDirect(id)->getData());
            // Other rotated dimensions may have other factors; one match is enough. The exact
            // comparison works because 2.5 has an exact binary form.
            factorFound = factorFound || data.getLinearFactor() == 2.5;
        }
        EXPECT_TRUE(factorFound) << file;
        // A polyline boundary of four sides and a boundary of five edges.
        const auto& hatch = onlyData<RHatchData>(drawing, REntity::TypeHatch);
        std::size_t edges = 0;
        for (int i = 0; i < hatch.getLoopCount(); ++i)
            edges += hatch.getLoop(i).size();
        EXPECT_EQ(edges, 9u) << file;
        EXPECT_EQ(onlyData<RImageData>(drawing, REntity::TypeImage).getFileName(), "frame-3.png");
        EXPECT_EQ(capture.failures().size(), 0u) << file << ": "
            << (capture.failures().empty() ? "" : capture.failures().front().condition);

        // Saved again, the drawing is read whole by the other reader: nothing taken out, the
        // dimensions with their measurements, the spline of fit points and the hatch of two
        // boundaries (its spline edge inside one of them).
        const std::string saved = folder.toStdString() + "saved-" + file;
        std::string refusal;
        ASSERT_TRUE(control.m_drawing.ExportFile(saved, &refusal)) << file << " " << refusal;
        QProcess reader;
        reader.start(python, { KVX_DXF_TEXTS_SCRIPT, QString::fromStdString(saved) });
        ASSERT_TRUE(reader.waitForFinished(60000));
        ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        std::vector<std::string> removed;
        std::multiset<std::string> splines;
        std::vector<double> measurements;
        int hatchPaths = 0;
        // Each record is a line of fields separated by tabs, with its kind first. The empty piece
        // after the last newline still splits into one empty field, so fields[0] exists and
        // matches no kind.
        for (const QByteArray& line : reader.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            if (fields[0] == "removed")
                removed.push_back(fields[1].toStdString());
            else if (fields[0] == "spline")
                splines.insert((fields[1] + " " + fields[2]).toStdString());
            else if (fields[0] == "dimension")
                measurements.push_back(fields[1].toDouble());
            else if (fields[0] == "hatch")
                hatchPaths += fields[1].toInt();
        }
        EXPECT_EQ(removed, std::vector<std::string>()) << file;
        // One spline has 0 and 4 as its two counts and the other has them swapped; the multiset
        // makes their order in the output irrelevant.
        EXPECT_EQ(splines, (std::multiset<std::string> { "0 4", "4 0" })) << file;
        EXPECT_EQ(hatchPaths, 2) << file;
        std::vector<double> ownMeasurements;
        for (int id : drawing.QueryAllEntities(false, false, 0)) {
            const auto entity = drawing.QueryEntityDirect(id);
            const auto* dimension = dynamic_cast<const RDimensionEntity*>(entity.get());
            if (!dimension)
                continue;
            // The other reader measures angles in degrees.
            const double value = dimension->getData().getMeasuredValue();
            // The measured value of an angular dimension is in radians, so a right angle of about
            // 1.5708 becomes 90.
            ownMeasurements.push_back(entity->getType() == REntity::TypeDimAngular ? value * 180 / kPi : value);
        }
        // The two readers need not list dimensions in the same order, so the values are sorted and
        // compared by rank.
        std::sort(measurements.begin(), measurements.end());
        std::sort(ownMeasurements.begin(), ownMeasurements.end());
        // These stop the test on a wrong count, which keeps the indexing below within both
        // vectors.
        ASSERT_EQ(measurements.size(), 7u) << file;
        ASSERT_EQ(ownMeasurements.size(), 7u) << file;
        for (std::size_t i = 0; i < measurements.size(); ++i)
            EXPECT_NEAR(measurements[i], ownMeasurements[i], 1e-4) << file;
    }
    // Each control ends with its own pass of the loop, so none of these drawings is still alive
    // when the library shuts down.
    ShutdownCadLibrary();
}

} // namespace
