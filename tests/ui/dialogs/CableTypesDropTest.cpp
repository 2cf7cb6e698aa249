#include "ui/dialogs/CCablesTypesDlg.h"

#include <gtest/gtest.h>

namespace {

/// The rows "А", "Б", ... with record ids 11, 12, ...
std::vector<CableTypeRow> rowsOf(const QString& names)
{
    std::vector<CableTypeRow> rows;
    for (const QChar name : names)
        rows.push_back({ QString(name), CDatabaseId(11 + (name.unicode() - u'А')) });
    return rows;
}

TEST(CableTypesDropTest, SelectedRowsLandBeforeTheDropRowInTheirOrder)
{
    const struct {
        std::vector<int> selected;
        int dropIndex;
        QString order;
        int firstMoved;
    } cases[] = {
        { { 0 }, 1, QStringLiteral("АБВГД"), 0 }, // onto the row just below: unchanged
        { { 0 }, 3, QStringLiteral("БВАГД"), 2 }, { { 3 }, 0, QStringLiteral("ГАБВД"), 0 },
        { { 1 }, -1, QStringLiteral("АВГДБ"), 4 }, // below every row
        { { 0, 2, 4 }, 3, QStringLiteral("БАВДГ"), 1 }, // apart, around the drop row
        { { 1, 3 }, 0, QStringLiteral("БГАВД"), 0 }, { { 1, 2 }, -1, QStringLiteral("АГДБВ"), 3 },
        { { 2 }, 2, QStringLiteral("АБВГД"), 2 }, // onto itself
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.order.toStdString());
        int firstMoved = -7;
        const std::vector<CableTypeRow> order = DropItems(
            rowsOf(QStringLiteral("АБВГД")), test.selected, test.dropIndex, &firstMoved);
        QString names;
        for (const CableTypeRow& row : order) {
            names += row.name;
            // Each row keeps its own record id.
            EXPECT_EQ(row.id.GetValue(), 11 + (row.name.front().unicode() - u'А'));
        }
        EXPECT_EQ(names, test.order);
        EXPECT_EQ(firstMoved, test.firstMoved);
    }
}

} // namespace
