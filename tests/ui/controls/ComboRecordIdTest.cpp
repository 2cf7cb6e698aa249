#include "ui/controls/ComboRecordId.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

/// A combo box whose items carry the given data; a null entry stands for an item without data.
void fill(QComboBox& combo, std::initializer_list<const int*> data)
{
    combo.clear();
    for (const int* value : data) {
        if (value)
            combo.addItem(QStringLiteral("item"), *value);
        else
            combo.addItem(QStringLiteral("item"));
    }
}

const int kZero = 0;
const int kMinusOne = -1;
const int kFive = 5;
const int kSeven = 7;

TEST(ComboRecordId, SelectComboItemById)
{
    struct Case {
        std::initializer_list<const int*> data;
        int selectedBefore;
        long id;
        bool found;
        int selectedAfter;
    };
    const Case cases[] = {
        { { &kFive, &kSeven }, -1, 7, true, 1 },
        { { &kFive, &kZero }, -1, 0, true, 1 }, // the null id matches data 0
        { { &kFive, nullptr }, -1, -4, true, 1 }, // and an item without data
        { { &kFive, &kSeven }, 1, 9, false, 1 }, // an existing selection stays
        { { &kFive, &kSeven }, -1, 9, false, 0 }, // otherwise item 0 is selected
        { {}, -1, 9, false, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QComboBox combo;
        fill(combo, c.data);
        combo.setCurrentIndex(c.selectedBefore);
        EXPECT_EQ(SelectComboItemById(&combo, CDatabaseId(c.id)), c.found);
        EXPECT_EQ(combo.currentIndex(), c.selectedAfter);
    }
    EXPECT_FALSE(SelectComboItemById(nullptr, CDatabaseId(1)));
}

TEST(ComboRecordId, SelectComboItemByData)
{
    struct Case {
        std::initializer_list<const int*> data;
        int value;
        int selectedAfter;
    };
    const Case cases[] = {
        { { &kFive, &kSeven, &kSeven }, 7, 1 },
        { { &kFive, &kSeven }, 9, 0 }, // no match: item 0, even over another selection
        { { &kMinusOne, &kFive }, -1, 0 },
        { {}, 9, -1 }, // selecting item 0 of an empty combo box selects nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        QComboBox combo;
        fill(combo, c.data);
        combo.setCurrentIndex(combo.count() - 1);
        EXPECT_TRUE(SelectComboItemByData(&combo, c.value));
        EXPECT_EQ(combo.currentIndex(), c.selectedAfter);
    }
    EXPECT_FALSE(SelectComboItemByData(nullptr, 1));
}

TEST(ComboRecordId, GetComboSelectedId)
{
    QComboBox combo;
    EXPECT_FALSE(GetComboSelectedId(&combo).IsValid());
    EXPECT_FALSE(GetComboSelectedId(nullptr).IsValid());

    fill(combo, { &kSeven, &kMinusOne, nullptr });
    combo.addItem(QStringLiteral("wide"), QVariant::fromValue<qint64>(Q_INT64_C(0x100000007)));
    const std::pair<int, std::int32_t> cases[] = { { 0, 7 }, { 1, 0 }, { 2, 0 }, { 3, 0 } };
    for (const auto& [index, id] : cases) {
        combo.setCurrentIndex(index);
        EXPECT_EQ(GetComboSelectedId(&combo).GetValue(), id) << index;
    }
    // A value beyond 32 bits is no record id and is never truncated into one.
    combo.removeItem(0);
    EXPECT_FALSE(SelectComboItemById(&combo, CDatabaseId(7)));
}

} // namespace
