/*
 * Tests that KProperty returns to its defaults when emptied and keeps its drop selection in step
 * with its value text, and that KPropertyTable and KPropertyGroup delete what they own. The
 * counted subclasses raise and lower the shared g_alive, so each table test first resets it to
 * zero. Each later check of g_alive then gives the number of groups and properties still alive.
 * MakeGroup builds a named group of counted properties and hands it over through a unique_ptr.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/registry/kpropertytable.h"

namespace {

// Counts the properties and groups still alive, to show what a table deletes.
int g_alive = 0;

// The override on the destructor means KProperty's destructor is virtual, so deleting one of these
// through a base pointer still lowers the count.
class CountedProperty : public KProperty {
public:
    CountedProperty() { ++g_alive; }
    ~CountedProperty() override { --g_alive; }
};

class CountedGroup : public KPropertyGroup {
public:
    CountedGroup() { ++g_alive; }
    ~CountedGroup() override { --g_alive; }
};

// A group of that name holding that many properties.
std::unique_ptr<KPropertyGroup> MakeGroup(const std::string& name, int properties) {
    // The group is counted itself, so a group of n properties adds n + 1 to g_alive.
    auto group = std::make_unique<CountedGroup>();
    group->SetPropertyGroupName(name);
    for (int i = 0; i < properties; ++i) {
        group->AddPoperty(std::make_unique<CountedProperty>());
    }
    return group;
}

// A new property has kind 2, editable 0 and no drop items, and Empty brings those back.
TEST(KProperty, NewAndEmptiedProperty) {
    KProperty property;
    EXPECT_EQ(property.GetKind(), 2);
    EXPECT_EQ(property.GetEditable(), 0);
    EXPECT_EQ(property.GetDropCount(), 0);

    property.SetKind(0);
    property.SetEditable(1);
    property.SetValueType(4);
    property.SetName("线型");
    property.SetValue("1");
    property.AddItem("1");
    property.Empty();
    EXPECT_EQ(property.GetKind(), 2);
    EXPECT_EQ(property.GetEditable(), 0);
    EXPECT_EQ(property.GetName(), "");
    EXPECT_EQ(property.GetValue(), "");
    EXPECT_EQ(property.GetDropCount(), 0);
    EXPECT_EQ(property.GetValueType(), 4);  // the value type stays
}

// The selection is the index of the first item equal to the value text, or -1 when none matches.
TEST(KProperty, DropSelectionFollowsTheValueText) {
    struct Case {
        std::vector<std::string> items;
        std::string value;
        int selection;
    };
    const Case cases[] = {
        {{"实线", "虚线", "点线"}, "虚线", 1},
        {{"实线", "虚线", "虚线"}, "虚线", 1},  // the first of two equal items
        {{"实线", "虚线"}, "点划线", -1},
        {{"实线", "虚线"}, "实线 ", -1},        // compared byte for byte
        {{}, "", -1},
    };
    for (const Case& c : cases) {
        KProperty property;
        property.SetKind(0);
        for (const std::string& item : c.items) {
            property.AddItem(item);
        }
        property.SetValue(c.value);
        EXPECT_EQ(property.GetDropCurSel(), c.selection) << c.value;
    }

    // SetDropCurSel works the other way, copying the chosen item's text into the value.
    KProperty property;
    property.AddItem("A");
    property.AddItem("B");
    property.SetDropCurSel(1);
    EXPECT_EQ(property.GetValue(), "B");
    property.SetDropCurSel(2);  // no such item: the value stays
    EXPECT_EQ(property.GetValue(), "B");

    // The copy gets the items too, so its selection is worked out again from "B" as 1.
    KProperty copy(property);
    EXPECT_EQ(copy.GetDropCurSel(), 1);
    EXPECT_EQ(copy.GetItems(), property.GetItems());
}

TEST(KPropertyTable, RemoveAtGroupOnlyForValidIndexes) {
    // g_alive is shared by all tests, so it is cleared before counting.
    g_alive = 0;
    KPropertyTable table;
    table.AddPropertyGroup(MakeGroup("对象", 1));
    table.AddPropertyGroup(MakeGroup("规则", 2));
    table.AddPropertyGroup(MakeGroup("尺寸", 1));
    // Three groups plus 1 + 2 + 1 properties give 7.
    ASSERT_EQ(g_alive, 7);

    // Both -1 and 3, the current count, lie outside 0..2 and leave the table unchanged.
    for (int index : {-1, 3}) {
        table.RemoveAtGroup(index);
        EXPECT_EQ(table.GetPropertyGroupCount(), 3) << index;
    }
    EXPECT_EQ(table.GetAtPropertyGroup(3), nullptr);

    // Removing index 1 shifts the third group down to index 1, and 7 - 3 leaves 4 alive.
    table.RemoveAtGroup(1);
    ASSERT_EQ(table.GetPropertyGroupCount(), 2);
    EXPECT_EQ(table.GetAtPropertyGroup(1)->GetPropertyGroupName(), "尺寸");
    EXPECT_EQ(g_alive, 4);  // the group and its two properties are deleted
    table.Empty();
    EXPECT_EQ(g_alive, 0);
}

TEST(KPropertyTable, EmptyingDeletesGroupsAndProperties) {
    g_alive = 0;
    {
        KPropertyTable table;
        table.AddPropertyGroup(MakeGroup("A", 3));
        table.AddPropertyGroup(MakeGroup("B", 3));
        // Two groups plus 3 + 3 properties give 8.
        ASSERT_EQ(g_alive, 8);
        table.Empty();
        EXPECT_EQ(g_alive, 0);
        EXPECT_EQ(table.GetPropertyGroupCount(), 0);

        // A group emptied in place keeps living, without its properties.
        std::unique_ptr<KPropertyGroup> made = MakeGroup("C", 2);
        // The raw pointer is taken before the move, so the group can still be reached while the
        // table owns it.
        KPropertyGroup* group = made.get();
        table.AddPropertyGroup(std::move(made));
        int source = 0;
        group->SetSource(&source);
        group->Empty();
        // Of the group and its two properties, only the group is left, so the count drops from 3
        // to 1.
        EXPECT_EQ(g_alive, 1);
        EXPECT_EQ(group->GetPopertyCount(), 0);
        EXPECT_EQ(group->GetSource(), nullptr);
        EXPECT_EQ(group->GetPropertyGroupName(), "");
        EXPECT_EQ(group->GetAtPoperty(0), nullptr);
    }
    // Leaving the block destroys the table, which deletes group C.
    EXPECT_EQ(g_alive, 0);  // the table deletes what it still holds
}

}  // namespace
