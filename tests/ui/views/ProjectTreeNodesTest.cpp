/*
 * Checks the node tree built for a project, and the pages, sort order, hints and status texts that
 * go with node types. The parameterised test builds a project from a list of module types,
 * flattens its tree to lines of text and compares them with lists put together from shared blocks.
 * The other tests call the functions directly, often with bare type numbers, so renumbering the
 * types breaks them. The Russian texts are mostly compared whole, letter for letter.
 */
#include "ui/views/ProjectTreeNodes.h"

#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace ProjectTreeNodes;

namespace {

/// The tree as one line per node: its depth in dots, then its type.
void flatten(const Node& node, int depth, QStringList& lines)
{
    // A node of type 15 two levels down becomes "..15"; the root, at depth 0, has no dots.
    lines.append(QString(depth, QLatin1Char('.')) + QString::number(node.type));
    for (const Node& child : node.children)
        flatten(child, depth + 1, lines);
}

struct SequenceCase {
    const char* name;
    std::vector<int> modulesTypes;
    bool importResults;
    QStringList expected;
};

class ProjectTreeSequence : public testing::TestWithParam<SequenceCase> { };

TEST_P(ProjectTreeSequence, NodesInOrder)
{
    CJBSProject project { CJBSTransitUIConfig() };
    // One transit for each number, in list order: { 9, 4 } gives a first transit of modules type 9
    // and a second of type 4.
    for (const int modulesType : GetParam().modulesTypes)
        project.NewTransit()->SetModulesType(modulesType);
    QStringList lines;
    flatten(ProjectNodes(project, GetParam().importResults), 0, lines);
    EXPECT_EQ(lines, GetParam().expected);
}

const QStringList groups { ".14", "..15", "..16" };
// A standard transit has the node of type 5, which a special one lacks. The cases treat modules
// types 0, 1, 2, 3, 6, 8 and 9 as standard and 4, 5 and 7 as special.
const QStringList standardTransit { ".1", "..12", "..13", "..2", "..5", "..11", "..6", "...8",
    "...10" };
const QStringList specialTransit { ".1", "..12", "..13", "..2", "..11", "..6", "...8", "...10" };
const QStringList projectLevel { ".9", ".17" };
const QStringList importedGroups { ".14", "..18", "...19", "...20", "...21", "..15", "..16" };

INSTANTIATE_TEST_SUITE_P(Projects, ProjectTreeSequence,
    testing::Values(SequenceCase { "NoTransit", {}, false, QStringList { "0" } + groups },
        SequenceCase { "OneStandard", { 0 }, false,
            QStringList { "0" } + groups + standardTransit + projectLevel },
        SequenceCase { "StandardAndSpecial", { 9, 4 }, false,
            QStringList { "0" } + groups + standardTransit + specialTransit + projectLevel },
        SequenceCase { "EveryStandardType", { 1, 2, 3, 6, 8 }, false,
            QStringList { "0" } + groups + standardTransit + standardTransit + standardTransit
                + standardTransit + standardTransit + projectLevel },
        SequenceCase { "SpecialTypes", { 5, 7 }, false,
            QStringList { "0" } + groups + specialTransit + specialTransit + projectLevel },
        SequenceCase { "ImportNoTransit", {}, true, QStringList { "0" } + importedGroups },
        SequenceCase { "ImportTwoTransits", { 0, 5 }, true,
            QStringList { "0" } + importedGroups + standardTransit + specialTransit
                + projectLevel }),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(ProjectTreeNodes, PagesOfEveryNodeTypeAndTheFallback)
{
    // Indexed by node type, with 22 entries for types 0 to 21; ImportByMarksNode may not go past
    // 21 without a new entry here.
    const int pages[]
        = { 1, 2, 3, 6, 6, 6, 12, 11, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 };
    for (int type = 0; type <= ImportByMarksNode; ++type)
        EXPECT_EQ(Info(type).page, pages[type]) << "type " << type;
    // Types outside the table fall back to page 6, which types 3, 4 and 5 have as well.
    for (const int type : { -1, 22, 1000 })
        EXPECT_EQ(Info(type).page, 6) << "type " << type;
}

TEST(ProjectTreeNodes, RootOrderGroupsTransitsProjectLevel)
{
    std::vector<int> children { 9, 1, 17, 1, 14 };
    // SortsAfter(b, a) is the "a before b" test that a sort needs. 9 and 17 rank equal, so the
    // stable sort leaves them in their given order.
    std::stable_sort(
        children.begin(), children.end(), [](int a, int b) { return SortsAfter(b, a); });
    EXPECT_EQ(children, (std::vector<int> { 14, 1, 1, 9, 17 }));
    EXPECT_FALSE(SortsAfter(17, 9));
    EXPECT_FALSE(SortsAfter(9, 17));
    EXPECT_FALSE(SortsAfter(1, 1));
}

TEST(ProjectTreeNodes, HintsListProblemsInBitOrder)
{
    CJBSTransit transit;
    transit.ClearStatusFlags(~0);
    EXPECT_EQ(
        Hint(TransitNode, &transit), QStringLiteral("Модульный ввод корректно спроектирован"));
    // The text for bit 1 comes before the one for bit 8, although 8 is written first here.
    transit.SetStatusFlags(8 | 1);
    EXPECT_EQ(Hint(TransitNode, &transit),
        QStringLiteral("Не выбрана рама или не все ее параметры заданы. Перейдите в компоненты "
                       "ввода\nПлан размещения не покрыт модулями полностью."));
    // 63 sets the six lowest bits, and each gives one line.
    EXPECT_EQ(ProblemsText(63).split(QLatin1Char('\n')).size(), 6);
    EXPECT_EQ(Hint(ProjectNode, nullptr), QStringLiteral("Введите информацию о проекте"));
    EXPECT_EQ(
        Hint(99, nullptr), QStringLiteral("Просмотрите, напечатайте и сохраните чертеж проходки"));
}

TEST(ProjectTreeNodes, StatusTexts)
{
    EXPECT_EQ(StatusText(ProjectNode, 2),
        QStringLiteral("Заполнение информации о проекте и добавление кабельных вводов. "
                       "Количество вводов: 2"));
    EXPECT_TRUE(StatusText(ProjectCablesNode, 2).isEmpty());
    EXPECT_TRUE(StatusText(ProjectPipesNode, 2).isEmpty());
    EXPECT_EQ(StatusText(AllDrawingsNode, 2), QStringLiteral("Чертежи вводов проекта"));
    EXPECT_EQ(StatusText(4, 0), QStringLiteral("Выбор рамы и диаметров кабелей для уплотнения"));
}

TEST(ProjectTreeNodes, ChangeMarker)
{
    EXPECT_EQ(NameText(QStringLiteral("Ввод 1"), false), QStringLiteral("Ввод 1"));
    EXPECT_EQ(NameText(QStringLiteral("Ввод 1"), true), QStringLiteral("Ввод 1 (изм.)"));
}

} // namespace
