// A designed project travels from one installation to another: written by one database's
// program, read by another's whose reference books number their rows differently.
#include "xml/exchange/CDRNXMLio.h"

#include "CreatedDatabase.h"
#include "ExchangeTestSupport.h"
#include "GridCables.h"
#include "catalogue/CSealingModules.h"
#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/AutoDesignHost.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSCablesType_Serializator.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <random>

namespace {

// Fewer names than marks, so they are reused in turn by index modulo 3; the veins text tells marks
// of one name apart.
const char* const markNames[] = { "ВВГнг(А)-LS", "КВВГЭнг(А)-LS", "ПвБбШв" };

// The auto-designer needs a host to notify. There is no document window here, so both
// notifications do nothing.
class NoDocument : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool, CJBSObject*) override {}
    void ShowPackingPlanNode(bool) override {}
};

/// A database with the built-in catalogue in a folder of its own: a copy of the database the
/// program creates (made once per test program), opened as the program opens it.
struct Installation {
    // Declared before the storage, and so destroyed after it: the folder is removed once the
    // storage that used the database file in it is gone.
    QTemporaryDir folder;
    CDRNStorage storage;

    Installation()
    {
        // The services go in before the database is opened. The check is an EXPECT because a fatal
        // ASSERT cannot be used in a constructor; if the folder is invalid, the && skips the
        // opening.
        installCatalogueServices(storage);
        EXPECT_TRUE(folder.isValid()
            && openCreatedCatalogueCopy(storage, folder.filePath(QStringLiteral("data.mdb"))));
    }

    // A failed statement marks the test as failed and prints its SQL but does not stop the caller;
    // the test body's HasFailure check does that later.
    void run(const QString& sql) { EXPECT_TRUE(storage.Execute(sql)) << sql.toStdString(); }
};

// An unset id becomes "-", so two unset ids compare equal and the value of an invalid id is not
// asked for.
QString idText(const CDatabaseId& id)
{
    return id.IsValid() ? QString::number(id.GetValue()) : QStringLiteral("-");
}

// A cable with journal id ГРЩ-К999 and diameter 17.35 begins "ГРЩ-К999 кабель 17.35". Mark,
// category and type are added when present, so one lost on the way shows up as a shorter text.
// Diameters are printed to 12 significant digits, which hides rounding noise beyond them.
QString describeCable(const CJBSProjectCablePipe* cable)
{
    QString text = QStringLiteral("%1 %2 %3").arg(cable->GetJournalId(), cable->IsCable() ? "кабель" : "труба")
                       .arg(cable->GetDiameter(), 0, 'g', 12);
    // The mark is described by name, veins, diameter and category name, since its record id
    // differs between the two databases. A mark without a category leaves the last part empty.
    if (const CJBSMark* mark = cable->GetMark()) {
        text += QStringLiteral(" марка %1|%2|%3|%4").arg(mark->GetName(), mark->GetVeins())
                    .arg(mark->GetDiameter(), 0, 'g', 12)
                    .arg(mark->GetCategory() ? mark->GetCategory()->GetName() : QString());
    }
    if (const CJBSCategory* category = cable->GetCategory())
        text += QStringLiteral(" категория ") + category->GetName();
    if (const CJBSCablesType* type = cable->GetCablesType())
        text += QStringLiteral(" тип %1|%2").arg(type->GetName()).arg(type->GetColor());
    return text;
}

/// Every field an exchange file carries, reference rows by their contents rather than their
/// record ids, one line each, so that a difference names its field.
QStringList describe(const CJBSProject& project)
{
    // These project fields take the first 17 lines, which helps to read a failure, as the test
    // prints the line index: 3 is the developer, 14 the notes, 16 the language and reserve.
    QStringList lines { project.GetName(), project.GetResponsible(), project.GetDeveloperLabel(),
        project.GetDeveloper(), project.GetTesterLabel(), project.GetTester(), project.GetTControllerLabel(),
        project.GetTController(), project.GetNControllerLabel(), project.GetNController(),
        project.GetApproverLabel(), project.GetApprover(), project.GetAgentDistr(), project.GetCustomerAddress(),
        project.GetNotes(), project.GetStatus(),
        QStringLiteral("язык %1 запас %2").arg(project.GetUIConfig().GetLanguageFlag()).arg(project.GetPackingPlanReserve()) };
    // The project's cables as a set: unnumbered ones are filed in the order they were made.
    QStringList cables;
    for (auto it = project.GetCablesPipes().Begin(); it != project.GetCablesPipes().End(); ++it)
        cables << QStringLiteral("кабель проекта ") + describeCable(it->second);
    cables.sort();
    lines << cables;
    for (int t = 0; t < project.GetTransits().GetCount(); ++t) {
        const CJBSTransit& transit = *project.GetTransits().GetAt(t);
        const CJBSTransitUIConfig& config = transit.GetUIConfig();
        const CJBSProductsFilter& filter = config.GetProductsFilter();
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        double width = 0;
        double height = 0;
        frame.GetSize(width, height);
        // The texts go into one arg call, which fills all places in a single pass, so a percent
        // sign followed by a digit inside a name or comment is not taken for a place to fill.
        lines << QStringLiteral("ввод %1|%2|%3|%4|%5|%6").arg(transit.GetName(), transit.GetComment(),
                     transit.GetNameDraw(), transit.GetNumberDraw(), transit.GetTextOnDetailSpec(), transit.GetUid())
              << QStringLiteral("фильтр %1 %2 %3 %4 %5 группировка %6").arg(filter.GetTypeFlags()).arg(filter.GetEmcType())
                     .arg(filter.GetWallTypeRadioId()).arg(filter.GetInstallationTypeRadioId())
                     .arg(filter.IsLocalProductPreferred()).arg(transit.IsGrouping())
              << QStringLiteral("чертёж %1%2%3%4%5 %6|%7 язык %8 запас %9").arg(config.GetUseCableIds())
                     .arg(config.GetShowSpecTable()).arg(config.GetDrawNotesInModules()).arg(config.GetShowTransitName())
                     .arg(config.GetShowProjectName()).arg(config.GetFont(), config.GetFrameBorder())
                     .arg(config.GetLanguageFlag()).arg(transit.GetPackingPlanReserve())
              << QStringLiteral("рама %1 %2 %3 %4 %5x%6 конфигурация %7 состояние %8").arg(idText(frame.GetClassId()),
                     idText(frame.GetFrameId()), idText(frame.GetMaterialId()), idText(frame.GetDraftInfoId()))
                     .arg(width).arg(height).arg(idText(transit.GetConfigId())).arg(transit.GetStatus());
        // Not sorted, unlike the project's cables above: the order within a transit has to survive
        // the journey, and the module lines below refer to positions in it.
        for (int c = 0; c < transit.GetCablesPipes().GetCount(); ++c)
            lines << QStringLiteral("кабель ввода ") + describeCable(transit.GetCablesPipes().GetAt(c));
        for (int o = 0; o < transit.GetSealedObjects().GetCount(); ++o) {
            const CJBSSealedObject& object = *transit.GetSealedObjects().GetAt(o);
            double x = 0;
            double y = 0;
            object.GetPosition(x, y);
            // Reuses the variables that held the frame size, which is fine because the frame's
            // line has been built by now.
            object.GetExternalSize(width, height);
            QString line = QStringLiteral("изделие %1 %2 в %3,%4 размер %5x%6 особое %7 выбрано %8")
                               .arg(object.GetKind()).arg(idText(object.GetComponentId())).arg(x).arg(y)
                               .arg(width).arg(height).arg(object.GetSpecialPos()).arg(object.IsSelected());
            // Rotation and cables belong to modules; other products, such as a cover plate, end
            // their line here.
            if (const auto* module = dynamic_cast<const CJBSSealedModule*>(&object)) {
                line += QStringLiteral(" поворот %1").arg(module->GetRotation());
                for (int c = 0; c < module->GetCables().GetCount(); ++c) {
                    // The position in the transit's list ties the module's cable to one particular
                    // entry. Two cables with the same text, for instance two without a number,
                    // would otherwise be indistinguishable.
                    const CJBSProjectCablePipe* cable = module->GetCables().GetAt(c);
                    line += QStringLiteral(" [%1 во вводе %2]").arg(describeCable(cable))
                                .arg(transit.GetCablesPipes().IndexOf(cable));
                }
            }
            lines << line;
        }
        const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
        // Written for every transit, with or without a sleeve, so a sleeve that appears or
        // vanishes on the way changes this line and not the number of lines.
        lines << QStringLiteral("гильза %1 %2 %3 %4 %5 %6").arg(idText(sleeve.GetMaterialId()),
                     idText(sleeve.GetTypeId()), idText(sleeve.GetSleeveId()), idText(sleeve.GetDraftId()))
                     .arg(sleeve.HasSealKit()).arg(sleeve.GetWeight());
        const CJBSInstallation& installation = transit.GetInstallation();
        // An installation without its type carries nothing.
        if (installation.GetMainInstallationTypeId().IsValid()) {
            lines << QStringLiteral("монтаж %1 %2 %3 %4 %5 глубина %6").arg(idText(installation.GetMainInstallationTypeId()),
                         idText(installation.GetSecondaryInstallationTypeId()), idText(installation.GetClassCombinationId()),
                         idText(installation.GetSleeveCombinationId()), idText(installation.GetStripId()))
                         .arg(installation.GetDepth());
        }
    }
    return lines;
}

/// The middle of the diameter range of each plain cable module of a class without EMC
/// protection.
std::vector<double> moduleMiddles(CDRNStorage* storage, const CDatabaseId& classId)
{
    std::vector<double> middles;
    CSealingModules modules(storage);
    // If the modules cannot be opened the result stays empty, and the caller's check for an empty
    // list stops the design.
    if (modules.OpenForCable(classId, 0, 0, /*plainOnly=*/true, /*emcType=*/1)) {
        for (; !modules.IsEOF(); modules.MoveNext()) {
            const CDatabaseId id = modules.GetSealingModuleId();
            // The middle keeps a cable away from both ends of the module's range: a range of 10 to
            // 20 would give 15.
            middles.push_back((modules.GetMinValue(id) + modules.GetMaxValue(id)) / 2);
        }
    }
    return middles;
}

/// The file with the project's unique id and modified flag blotted out.
QByteArray withoutProjectUid(QByteArray file)
{
    // Only the first occurrence of each attribute is replaced, so project_uid="P1" becomes
    // project_uid="…" there while any later one is still compared. Both attributes are expected to
    // be in the file.
    for (const QByteArray& attribute : { QByteArray(" project_uid=\""), QByteArray(" is_modified=\"") }) {
        const qsizetype start = file.indexOf(attribute) + attribute.size();
        file.replace(start, file.indexOf('"', start) - start, "…");
    }
    return file;
}

// Holds the sending database A, the receiving database B and the project designed in A.
// designProject fills the reference books of both and then builds the project on A's rows; the
// test exports, imports and compares.
class ExchangeRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The caches are shared by the whole program and not tied to a storage, so what an earlier
        // test left is dropped before they are filled from A.
        CatalogueCaches::clear();
        CatalogueCaches::CacheSpecialClassIds(&m_a.storage);
        CatalogueCaches::CacheWallSleeveIds(&m_a.storage);
        ASSERT_TRUE(m_out.isValid());
    }
    // Keeps ids read from this test's database from reaching the next test, whose databases are
    // new.
    void TearDown() override { CatalogueCaches::clear(); }

    /// Reference rows of A's project. B has rows of its own first and A's marks in the
    /// opposite order, so that every row gets another record id there; its cable types are
    /// made by the import.
    void fillReferenceBooks(const std::vector<double>& diameters)
    {
        // Rows for B alone, inserted first to shift the numbering of what follows. The pipe
        // category comes before the pipe mark because the mark's insert looks its category up by
        // name.
        for (const char* sql : { "insert into CategoriesCables(Name) values ('Связь')",
                 "insert into CategoriesPipes(Name) values ('Медь')",
                 "insert into MarksPipes(Name, ExternalDiameter, Active, CategoryId) values ('М1 28x1', 28, -1, "
                 "(select CategoryId from CategoriesPipes where Name = 'Медь'))",
                 "insert into CablesTypes(Name, Color, SortOrder) values ('Оптический', 16777215, 1)",
                 "insert into MarksCables(Name, ExternalDiameter, Active, Veins) values ('ТППэп', 11.2, -1, '10x2x0,5')" })
            m_b.run(QString::fromUtf8(sql));
        // The same rows go into both databases, but in B they come after the ones above. Here too,
        // categories precede the mark that refers to them.
        for (Installation* installation : { &m_b, &m_a }) {
            for (const char* sql : { "insert into CategoriesCables(Name) values ('Контрольные «КИПиА»')",
                     "insert into CategoriesCables(Name) values ('Силовые')",
                     "insert into CategoriesPipes(Name) values ('Сталь')",
                     "insert into MarksPipes(Name, ExternalDiameter, Active, CategoryId) values ('Ст. 57x3,5', 57, -1, "
                     "(select CategoryId from CategoriesPipes where Name = 'Сталь'))" })
                installation->run(QString::fromUtf8(sql));
        }
        // These types go into A alone, so B can only get them from the exchange file.
        for (const char* sql : { "insert into CablesTypes(Name, Color, SortOrder) values ('Силовой', 255, 1)",
                 "insert into CablesTypes(Name, Color, SortOrder) values ('Контрольный', 65280, 2)" })
            m_a.run(QString::fromUtf8(sql));
        // One mark per diameter, so that a cable has its mark's diameter.
        const auto markRow = [&](std::size_t i) {
            // For i = 0 this is ВВГнг(А)-LS, veins 2x1,5, category Силовые; for i = 1 it is
            // КВВГЭнг(А)-LS, 3x2,5, Контрольные «КИПиА». Seventeen significant digits let a double
            // pass through the SQL text unchanged.
            return QStringLiteral("insert into MarksCables(Name, ExternalDiameter, Active, Veins, CategoryId) "
                                  "values ('%1', %2, -1, '%3', (select CategoryId from CategoriesCables where Name = '%4'))")
                .arg(QString::fromUtf8(markNames[i % 3]))
                .arg(diameters[i], 0, 'g', 17)
                .arg(veinsOf(i))
                .arg(i % 2 ? QStringLiteral("Контрольные «КИПиА»") : QStringLiteral("Силовые"));
        };
        // A gets the marks from first to last, B from last to first: with 5 diameters A starts
        // with mark 0 and B with mark 4. Mark 0, which the test compares by id, is thus the first
        // of them in A and the last in B.
        for (std::size_t i = 0; i < diameters.size(); ++i) {
            m_a.run(markRow(i));
            m_b.run(markRow(diameters.size() - 1 - i));
        }
    }

    /// A's project: cables with marks, categories and types of A's books, transits of the
    /// classes WA (with compression units and a cover plate) and YA (with a sleeve) designed
    /// by auto-design, and installations.
    void designProject()
    {
        CDRNStorage* storage = &m_a.storage;
        CDRNDictionary dictionary(storage);
        // A plan's index is used throughout: choices, classDiameters, the project's transits and
        // the installations table below all follow this order, so a new plan needs a row in that
        // table as well.
        const struct {
            const char* className;
            int cables;
            const char* sleeve;
        } plans[] = { { "WA", 5, nullptr }, { "WA", 24, nullptr }, { "YA", 2, "SP-A" } };
        std::vector<AutoDesignChoice> choices;
        std::vector<std::vector<double>> classDiameters;
        std::vector<double> diameters;
        for (const auto& plan : plans) {
            // The reference is good for this pass of the loop only, as the next emplace_back may
            // move the vector's elements.
            AutoDesignChoice& choice = choices.emplace_back();
            ASSERT_TRUE(GridCables::findFrameClass(
                storage, QString::fromUtf8(plan.className), choice.multiCableFrameClass, choice.multiCableFrameMaterial));
            // The single-cable settings repeat the multi-cable ones, so both cases lead to the
            // same frame class and material.
            choice.singleCableFrameClass = choice.multiCableFrameClass;
            choice.singleCableFrameMaterial = choice.multiCableFrameMaterial;
            if (plan.sleeve) {
                choice.multiCableSleeve = choice.singleCableSleeve = dictionary.FindSleeveIdByName(QString::fromUtf8(plan.sleeve));
                choice.multiCableSleeveMaterial = choice.singleCableSleeveMaterial = CDatabaseId(2);
            }
            choice.solid = true;
            choice.sequential = true;
            // The plan with a sleeve takes its diameters from the middles of the module ranges,
            // the others from the grid helper.
            classDiameters.push_back(plan.sleeve ? moduleMiddles(storage, choice.multiCableFrameClass)
                                                 : GridCables::diameters(storage, choice.multiCableFrameClass));
            // Must hold before the cables are made: a diameter is picked there by a remainder of
            // this list's size, which cannot be zero.
            ASSERT_FALSE(classDiameters.back().empty()) << plan.className;
            for (double diameter : classDiameters.back()) {
                // Gathers distinct diameters in the order they first appear; the place in this
                // list is the mark's number. Exact comparison of doubles is enough, because the
                // cables later take their diameters from these same lists.
                if (std::find(diameters.begin(), diameters.end(), diameter) == diameters.end())
                    diameters.push_back(diameter);
            }
        }
        // Has to come before any lookup below: types, marks and categories are found by the names
        // inserted here.
        fillReferenceBooks(diameters);

        m_project.SetName(QStringLiteral("Насосная станция №2, отм. +4.200"));
        m_project.SetDeveloperLabel(QStringLiteral("Разработал"));
        m_project.SetDeveloper(QStringLiteral("Петров П.П."));
        // Quotes and an ampersand have a meaning in XML and must come back as typed; the notes add
        // a line break for the same purpose.
        m_project.SetCustomerAddress(QStringLiteral("г. Мурманск, ул. \"Портовая\" & причал 3"));
        m_project.SetNotes(QStringLiteral("Строка 1\nСтрока 2"));
        m_project.GetUIConfig().SetEnglishLanguage(false);
        m_project.GetUIConfig().SetMassOperationType(7);
        m_project.GetUIConfig().SetTopVariationDiam(0);

        CJBSCablesType_Serializator types(storage, &m_project.GetCablesTypes());
        CJBSCablesType* power = types.GetCablesType(dictionary.FindCableTypeId(QStringLiteral("Силовой")));
        CJBSCablesType* control = types.GetCablesType(dictionary.FindCableTypeId(QStringLiteral("Контрольный")));
        // Stops here if a type was not found, since both pointers are handed to cables below.
        ASSERT_TRUE(power && control);
        // The seed is fixed and the generator's sequence is set by the C++ standard, so the
        // project is the same in every run. An additional draw anywhere in the loop changes all
        // later cables.
        std::mt19937 random(46);
        int journal = 100;
        for (std::size_t t = 0; t < std::size(plans); ++t) {
            CJBSTransit& transit = *m_project.NewTransit();
            // The frame number drawn for the name lies between 10 and 99.
            transit.SetName(QStringLiteral("Ввод %1, переборка шп. %2").arg(t + 1).arg(random() % 90 + 10));
            transit.SetComment(QStringLiteral("Кормовой «тамбур»"));
            for (int c = 0; c < plans[t].cables; ++c) {
                // The counter moves on for numbered cables only. The first transit gets ГРЩ-К101,
                // ЩР-К102, ГРЩ-К103, one cable without a number, then ГРЩ-К104.
                CJBSProjectCablePipe* cable = m_project.NewCablePipe();
                const double diameter = classDiameters[t][random() % classDiameters[t].size()];
                // Turns the diameter back into its mark's number. It is found in every case,
                // because all class diameters were gathered into this list above.
                const std::size_t mark
                    = std::size_t(std::find(diameters.begin(), diameters.end(), diameter) - diameters.begin());
                // Every fourth cable carries no number.
                if (c % 4 != 3)
                    cable->SetJournalId(QStringLiteral("%1-К%2").arg(c % 2 ? "ЩР" : "ГРЩ").arg(++journal));
                cable->SetDiameter(diameter);
                CJBSCable_Serializator(storage, &m_project, cable)
                    .LoadMarkById(&m_project.GetCategories(true), &m_project.GetMarks(true), markIdOf(dictionary, mark));
                // Types that are not compatible would not share a frame.
                cable->SetCablesType(t % 2 ? power : control);
                transit.AddCablePipe(cable);
            }
        }
        // A pipe and a cable of the journal that no transit takes.
        CJBSProjectCablePipe* pipe = m_project.NewCablePipe();
        // The pipe uses the pipe side of the books, hence false in the calls for categories, marks
        // and the mark lookup.
        pipe->SetCable(false);
        pipe->SetJournalId(QStringLiteral("Т-1"));
        CJBSCable_Serializator(storage, &m_project, pipe)
            .LoadMarkById(&m_project.GetCategories(false), &m_project.GetMarks(false),
                dictionary.FindMarkId(QStringLiteral("Ст. 57x3,5"), QString(), false));
        // Given a category directly and no mark, so this way of classifying a cable travels too.
        CJBSProjectCablePipe* spare = m_project.NewCablePipe();
        spare->SetJournalId(QStringLiteral("ГРЩ-К999"));
        spare->SetDiameter(17.35);
        CJBSCable_Serializator(storage, &m_project, spare)
            .LoadCategoryById(&m_project.GetCategories(true), dictionary.FindCategoryId(QStringLiteral("Силовые"), true));

        DatabaseDesignSteps steps(storage);
        NoDocument document;
        // The designer asks for a lock on the model; here everything runs on one thread, so nobody
        // competes for it.
        std::recursive_mutex modelLock;
        for (std::size_t t = 0; t < std::size(plans); ++t) {
            CJBSTransit& transit = *m_project.GetTransits().GetAt(int(t));
            // A designer is made per transit because each transit has its own choice, found under
            // the same index.
            ProjectAutoDesigner(m_project, choices[t], steps, document, modelLock).AutoDesignTransit(transit);
            // Without a defined frame the installation below would have no class to look up, and
            // the comparison would cover an undesigned transit.
            ASSERT_TRUE(transit.GetSealedFrame().IsDefined()) << t;
        }
        CJBSTransit& first = *m_project.GetTransits().GetAt(0);
        // Added by hand after the design, so that the file is sure to hold a cover plate; the test
        // looks for one in the exported bytes.
        CJBSSealedObject* plate = CJBSPackingPlan(&first, storage).NewCoverPlate(/*append=*/true);
        ASSERT_TRUE(plate);
        plate->SetPosition(0, 0);
        // Every transit gets an installation: one without its type travels without anything.
        const struct {
            long type;
            long secondaryType;
            const char* strip;
            // Zero stands for no depth of its own: the second row calls ResetDepth, the other two
            // set 250 and 180.
            int depth;
        } installations[] = { { 1, 2, "30x8", 250 }, { 2, 0, "40x10", 0 }, { 1, 0, "", 180 } };
        for (int i = 0; i < m_project.GetTransits().GetCount(); ++i) {
            CJBSTransit& transit = *m_project.GetTransits().GetAt(i);
            CJBSInstallation& installation = transit.GetInstallation();
            installation.SetMainInstallationTypeId(CDatabaseId(installations[i].type));
            installation.SetSecondaryInstallationTypeId(CDatabaseId(installations[i].secondaryType));
            // Looked up by the class of the designed frame, which is why installations are filled
            // in after the auto-design.
            installation.SetClassCombinationId(
                dictionary.FindClassCombinationId(transit.GetSealedFrame().GetClassId(), CDatabaseId()));
            installation.SetStripId(dictionary.FindStripId(QString::fromUtf8(installations[i].strip)));
            if (installations[i].depth)
                installation.SetDepth(installations[i].depth);
            else
                installation.ResetDepth();
            // Comes last, when the frame, products and installation are all in place.
            transit.Validate();
        }
    }

    // Must build name and veins exactly as the insert in fillReferenceBooks does, or the lookup
    // will not find the row.
    static CDatabaseId markIdOf(CDRNDictionary& dictionary, std::size_t mark)
    {
        return dictionary.FindMarkId(QString::fromUtf8(markNames[mark % 3]), veinsOf(mark), true);
    }
    // Gives 2x1,5 for mark 0 and 5x4,5 for mark 3, which share a name. The number differs for
    // every mark, so name and veins together identify one row.
    static QString veinsOf(std::size_t mark) { return QStringLiteral("%1x%2,5").arg(mark + 2).arg(mark + 1); }

    Installation m_a;
    Installation m_b;
    QTemporaryDir m_out;
    ScriptedPrompts m_prompts;
    // Declared last and so destroyed first, while both databases still exist.
    CJBSProject m_project { CJBSTransitUIConfig() };
};

// Compares in two ways: field by field through describe, which names the difference, and byte by
// byte by exporting again from B, which also covers what describe does not read.
TEST_F(ExchangeRoundTripTest, DesignedProjectArrivesEqualInADatabaseOfOtherRecordIds)
{
    designProject();
    // A fatal check inside designProject leaves only that function, so the test has to stop itself
    // here; this also catches the SQL failures recorded by run.
    ASSERT_FALSE(HasFailure());
    const QString fromA = m_out.filePath(QStringLiteral("из А.xml"));
    QString error;
    ASSERT_TRUE(CDRNXMLio(&m_a.storage).ExportProject(m_project, fromA, &error)) << error.toStdString();
    // The file holds every kind of product.
    const QByteArray sent = fileBytes(fromA);
    // Guards the comparison itself: a kind of product missing from the sent file would be missing
    // on both sides and go unnoticed.
    for (const char* element : { "\t\t\t<cable ", "<compression_unit ", "<cover_plate ", "<sleeve ", "<installation inst_type_id=" })
        EXPECT_TRUE(sent.contains(element)) << element;

    CJBSProject received { CJBSTransitUIConfig() };
    // Remembered before the import, because the receiving project must keep its own unique id and
    // not take over the sender's.
    const QString uid = received.GetUid();
    CDRNXMLio reader(&m_b.storage);
    ASSERT_TRUE(reader.ImportProject(received, fromA, /*report=*/true));
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    EXPECT_EQ(received.GetUid(), uid);
    EXPECT_FALSE(received.IsModified());

    const QStringList fields = describe(m_project);
    const QStringList arrived = describe(received);
    // A differing count is reported without stopping, and the loop then compares as far as the
    // shorter list goes, so the first line that differs is still shown.
    EXPECT_EQ(arrived.size(), fields.size());
    for (qsizetype i = 0; i < std::min(fields.size(), arrived.size()); ++i)
        EXPECT_EQ(arrived[i].toStdString(), fields[i].toStdString()) << i;

    // What B made of its own rows: other record ids than A's.
    CDRNDictionary a(&m_a.storage);
    // If the ids were equal in both databases, an import that copied A's ids unchanged would pass
    // the comparison above; these checks rule that out for the rows they look up.
    CDRNDictionary b(&m_b.storage);
    for (const QString& category : { QStringLiteral("Силовые"), QStringLiteral("Контрольные «КИПиА»") })
        EXPECT_NE(a.FindCategoryId(category, true), b.FindCategoryId(category, true));
    EXPECT_NE(a.FindMarkId(QString::fromUtf8(markNames[0]), veinsOf(0), true),
        b.FindMarkId(QString::fromUtf8(markNames[0]), veinsOf(0), true));
    EXPECT_NE(a.FindCableTypeId(QStringLiteral("Силовой")), b.FindCableTypeId(QStringLiteral("Силовой")));
    EXPECT_NE(a.FindMarkId(QStringLiteral("Ст. 57x3,5"), QString(), false),
        b.FindMarkId(QStringLiteral("Ст. 57x3,5"), QString(), false));

    const QString fromB = m_out.filePath(QStringLiteral("из Б.xml"));
    ASSERT_TRUE(CDRNXMLio(&m_b.storage).ExportProject(received, fromB, &error)) << error.toStdString();
    // The unique id differs by design and the modified flag may differ, so both are blotted out on
    // each side; the rest of the two files must match to the byte.
    EXPECT_EQ(withoutProjectUid(fileBytes(fromB)).toStdString(), withoutProjectUid(sent).toStdString());
}

} // namespace
