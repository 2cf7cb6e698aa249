/*
 * Fills a fresh catalogue database with a small cable journal's reference books, then builds
 * projects on it and runs the auto-design over them. The constructor does the database part once.
 * Each design() call then generates transits, reads the books back into the new project, hands out
 * numbers, marks and types, and designs transit by transit. The calls share only the database and
 * the chosen frame class, and the fixed seeds make their random draws repeat. design() needs
 * ready() to be true, since it draws from the diameter ranges found at construction.
 */
#include "DesignedProjects.h"
#include "NoDocument.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSCablesTypes.h"
#include "model/CJBSCategories.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCablesType_Serializator.h"

#include <QStringList>

#include <cmath>
#include <mutex>
#include <random>

namespace {

/// The reference books of the journal: categories, cable types, and marks of each name in
/// several cross-sections.
const QStringList categoryNames
    = {QStringLiteral("Силовые"), QStringLiteral("Контрольные"), QStringLiteral("Связь и сигнализация")};
// The position in each of these lists gives the database id, which is the index plus one, so
// reordering a list renumbers its rows.
const QStringList typeNames
    = {QStringLiteral("Силовой"), QStringLiteral("Контрольный"), QStringLiteral("Слаботочный")};
const QStringList markNames
    = {QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("КВВГЭнг"), QStringLiteral("АВБбШв"), QStringLiteral("ПвВГ"),
       QStringLiteral("КГ-ХЛ"), QStringLiteral("МКЭШ"), QStringLiteral("ВБШв"), QStringLiteral("ПуГВнг")};
constexpr int SectionsPerMark = 8;
/// Every this many cables of a transit one is an odd row: a diameter of its own, no mark.
constexpr int OddRowEvery = 7;

/// The number of cable `cable` of transit `transit` as a journal writes it.
QString journalNumber(int transit, int cable)
{
    // Counted from zero, cable 10 of transit 0 becomes "1-КЛ-11 (резерв)" and cable 12 becomes "К
    // "ввод 1" & №13". Both tests first match together at cable 142, where this one wins.
    if (cable % 11 == 10)
        return QStringLiteral("%1-КЛ-%2 (резерв)").arg(transit + 1).arg(cable + 1);
    if (cable % 13 == 12)
        return QStringLiteral("К \"ввод %1\" & №%2").arg(transit + 1).arg(cable + 1);
    return QStringLiteral("КЛ-%1.%2").arg(transit + 1).arg(cable + 1);
}

} // namespace

DesignedProjects::DesignedProjects()
{
    // The order matters: the frame class is looked up in the created database, and the marks of
    // the reference books draw their diameters from the ranges found with it. The first failure
    // skips the rest and leaves m_ready false.
    m_ready = m_database.isCreated() && chooseGeneratedFrameClass(storage(), m_frameClass) && addReferenceBooks();
}

// Stops at the first insert that fails, leaving the rows already written in place.
bool DesignedProjects::addReferenceBooks()
{
    for (int i = 0; i < categoryNames.size(); ++i) {
        if (!storage()->ExecuteWith(QStringLiteral("insert into CategoriesCables(CategoryId, Name) values ({*}, {*})"),
                                    {i + 1, categoryNames[i]}))
            return false;
    }
    for (int i = 0; i < typeNames.size(); ++i) {
        if (!storage()->ExecuteWith(
                QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, SortOrder) values ({*}, {*}, {*}, {*})"),
                {i + 1, typeNames[i], 0x3050A0 * (i + 1), i + 1}))
            return false;
    }
    // Any two types may share a transit, as the design needs them to.
    for (int first = 1; first <= typeNames.size(); ++first) {
        // Starting past `first` writes each pair once, lower id first, and no type with itself:
        // (1,2), (1,3), (2,3) for the three types.
        for (int second = first + 1; second <= typeNames.size(); ++second) {
            if (!storage()->ExecuteWith(
                    QStringLiteral("insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values ({*}, {*})"),
                    {first, second}))
                return false;
        }
    }
    // A generator of its own with a fixed seed, so that the marks do not depend on what else has
    // drawn random numbers.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<std::size_t> pickRange(0, m_frameClass.diameters.size() - 1);
    const QStringList cores = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    const QStringList sections = {QStringLiteral("1,5"), QStringLiteral("2,5"), QStringLiteral("4"),
                                  QStringLiteral("10"), QStringLiteral("35"), QStringLiteral("95")};
    int id = 0;
    for (int name = 0; name < markNames.size(); ++name) {
        for (int section = 0; section < SectionsPerMark; ++section) {
            const DiameterRange range = m_frameClass.diameters[pickRange(random)];
            // Rounded to a tenth: a draw of 10.87 is stored as 10.9.
            const double diameter
                = std::round(std::uniform_real_distribution<double>(range.min, range.max)(random) * 10) / 10;
            // The cores repeat after four and the sections after six, so the eight marks of one
            // name all differ: 2х1,5, 3х2,5, 4х4, 5х10, 2х35, 3х95, 4х1,5, 5х2,5.
            const QString veins = cores[section % cores.size()] + QStringLiteral("х") + sections[section % sections.size()];
            // Ids run on across the names, 1 to 64 for eight names of eight sections. Categories
            // go round by name, so the fourth name is back in category 1.
            if (!storage()->ExecuteWith(
                    QStringLiteral("insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, "
                                   "Veins) values ({*}, {*}, {*}, {*}, -1, {*})"),
                    {++id, static_cast<int>(name % categoryNames.size()) + 1, markNames[name], diameter, veins}))
                return false;
        }
    }
    return true;
}

std::unique_ptr<CJBSProject> DesignedProjects::design(const QString& name, int transitCount, int fewestCables,
                                                      int mostCables,
                                                      const std::function<void(CJBSProject&)>& beforeDesign)
{
    auto project = generateProject(m_frameClass.diameters, transitCount, fewestCables, mostCables);
    project->SetName(name);
    fillJournal(*project);
    // Runs after the journal is filled and before the first transit is designed, so the
    // auto-design works on whatever the caller changed or attached here.
    if (beforeDesign)
        beforeDesign(*project);
    designTransits(*project);
    return project;
}

void DesignedProjects::designTransits(CJBSProject& project)
{
    withDesigner(project, [&project](ProjectAutoDesigner& designer) {
        CJBSTransits& transits = project.GetTransits();
        for (int t = 0; t < transits.GetCount(); ++t)
            designer.AutoDesignTransit(*transits.GetAt(t));
    });
}

void DesignedProjects::clearDesign(CJBSProject& project)
{
    withDesigner(project, [](ProjectAutoDesigner& designer) { designer.ClearDesignResults(); });
}

void DesignedProjects::withDesigner(CJBSProject& project, const std::function<void(ProjectAutoDesigner&)>& run)
{
    // The designer's steps, host and lock are made anew for each call and live until `run`
    // returns, so `run` must not keep the designer.
    DatabaseDesignSteps steps(storage());
    NoDocument document;
    std::recursive_mutex modelLock;
    ProjectAutoDesigner designer(project, m_frameClass.choice, steps, document, modelLock);
    run(designer);
}

void DesignedProjects::fillJournal(CJBSProject& project)
{
    // The books' entries as a load of the project from the database makes them.
    std::vector<CJBSCategory*> categories;
    // Appended in id order, so that the category with id n sits at index n - 1; the marks below
    // rely on it.
    for (int i = 0; i < categoryNames.size(); ++i) {
        auto* category = new CJBSCategory(/*isCable=*/true);
        category->SetId(CDatabaseId(i + 1));
        category->SetName(categoryNames[i]);
        project.GetCategories(true).Add(category);
        categories.push_back(category);
    }
    const std::vector<CJBSCablesType*> types
        = CJBSCablesType_Serializator(storage(), &project.GetCablesTypes()).ReadAllTypes();
    // Read in id order, so that an index drawn below means the same mark on every call.
    std::vector<CJBSMark*> marks;
    CMFCDaoRecordset rows(storage());
    rows.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from MarksCables order by MarkCableId"));
    for (; rows.IsOpen() && !rows.IsEOF(); rows.MoveNext()) {
        CDatabaseId id, categoryId;
        QString name, veins;
        double diameter = 0;
        rows.GetId(QStringLiteral("MarkCableId"), id);
        rows.GetId(QStringLiteral("CategoryId"), categoryId);
        rows.GetString(QStringLiteral("Name"), name);
        rows.GetString(QStringLiteral("Veins"), veins);
        rows.GetDouble(QStringLiteral("ExternalDiameter"), diameter);
        auto* mark = new CJBSMark(/*isCable=*/true);
        mark->SetId(id);
        mark->SetName(name);
        mark->SetVeins(veins);
        mark->SetDiameter(diameter);
        // Category id 2 takes categories[1], so the ids read here must lie between 1 and the
        // number of category names.
        mark->SetCategory(categories[static_cast<std::size_t>(categoryId.GetValue() - 1)]);
        project.GetMarks(true).Add(mark);
        marks.push_back(mark);
    }
    // One generator serves both marks and types, so adding or dropping a draw for one cable shifts
    // the picks of all later ones.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::size_t> pickMark(0, marks.size() - 1);
    std::uniform_int_distribution<std::size_t> pickType(0, types.size() - 1);
    CJBSTransits& transits = project.GetTransits();
    for (int t = 0; t < transits.GetCount(); ++t) {
        CJBSTransitCablesPipes& cables = transits.GetAt(t)->GetCablesPipes();
        for (int c = 0; c < cables.GetCount(); ++c) {
            CJBSProjectCablePipe& cable = *cables.GetAt(c);
            cable.SetJournalId(journalNumber(t, c));
            // Cables 6, 13, 20 and so on get no mark and keep the diameter they were generated
            // with.
            if (c % OddRowEvery != OddRowEvery - 1)
                cable.SetMark(marks[pickMark(random)]);
            // Independent of the mark: cable 6 has a type but no mark, cable 13 has neither.
            if (c % 2 == 0)
                cable.SetCablesType(types[pickType(random)]);
        }
    }
}
