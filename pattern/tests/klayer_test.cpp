/*
 * Exercises KLayer and KPatternGroup. Covered are selection and hot lists, frame links, EmptyData,
 * and how CleanData orders the data frame's rules with parents first. Also covered are
 * ReplaceObject, AutoArrange, CopyPattern and Clone, freeing and Adopt under forced allocation
 * failure, and the group's binary record. Small helpers put points, measures and rules into the
 * layer's data frame, which takes them over, and hand back the raw pointers so a test can link one
 * rule to another. Rules reads the data frame's rule order back so tests can compare it before and
 * after CleanData.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "core/model/base/kownedtables.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/values/kdata.h"
#include "core/testing/installed_factory.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/testing/ksamplelayer.h"
#include "platform/file/kfile.h"
#include "platform/testing/kallocationfailure.h"

namespace {

// A rule whose destination is anything and whose values a test fills.
class ValueRule : public KSource {
public:
    // A rule with a fixed source ID that always reports itself valid and whose creation steps
    // succeed without doing anything. Tests attach KData values or extra sources to it to shape
    // the dependency graph.
    explicit ValueRule(KObject* dest) : KSource(dest) {}
    long GetSourceID() const override { return 9001; }
    int IsValidate() const override { return 1; }
    int Create() override { return 1; }
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
};

// A free reference point owned by the layer's data frame.
KPoint* FreePoint(KLayer& layer, double x, double y, KSource** rule = nullptr) {
    // The data frame receives both the point and its rule. The rule is handed back only when the
    // caller asks, so it can later be linked to a parent.
    auto* point = new KPoint(x, y);  // the data frame takes it below
    auto* made = new KBParamPointSource(point);
    layer.GetDataFrame()->AddPoint(point);
    layer.GetDataFrame()->AddSource(made);
    if (rule) {
        *rule = made;
    }
    return point;
}

// The caller must pass a non-null rule pointer, since it is dereferenced to set the reference as
// the new point's parent. This is what makes the point depend on the reference in CleanData's
// ordering.
KPoint* PointFrom(KLayer& layer, KPoint* reference, double x, double y, KSource** rule) {
    KPoint* point = FreePoint(layer, x, y, rule);
    static_cast<KBParamPointSource*>(*rule)->SetParamPoint(reference);
    return point;
}

// The measure is given a ValueRule so CleanData can place that rule before any rule whose formula
// names the measure.
KMeasureData* Measure(KLayer& layer, const std::string& name, KSource** rule) {
    auto* measure = new KMeasureData(name, kDataLength);
    *rule = new ValueRule(measure);
    layer.GetDataFrame()->AddMeasureData(measure);
    layer.GetDataFrame()->AddSource(*rule);
    return measure;
}

// Copies the data frame's current rule order, so tests can compare orders before and after a call.
std::vector<KSource*> Rules(const KLayer& layer) {
    std::vector<KSource*> rules;
    for (int i = 0; i < layer.GetDataFrame()->GetSourceCount(); ++i) {
        rules.push_back(layer.GetDataFrame()->GetAtSource(i));
    }
    return rules;
}

// The layer takes ownership of the piece. The raw pointer returned stays valid for as long as the
// layer keeps it.
KPattern* AddPiece(KLayer& layer, const std::string& name) {
    auto piece = std::make_unique<KPattern>();
    piece->SetFrameTYPE(1);
    piece->SetName(name);
    piece->SetDataFrame(layer.GetDataFrame());
    KPattern* raw = piece.get();
    layer.AddPattern(std::move(piece));
    return raw;
}

TEST(KLayerTest, SelectionGroupsAndHotObjects) {
    KLayer layer;
    EXPECT_EQ(layer.GetSelGroup(), nullptr);
    auto first = std::make_unique<KPatternGroup>();
    KPatternGroup* a = first.get();
    layer.AddPatternGroup(std::move(first));
    layer.AddPatternGroup(std::make_unique<KPatternGroup>());
    KPatternGroup stranger;
    // A group the layer does not hold is not selected, and the index falls back to 0.
    layer.SetSelGroup(&stranger);
    EXPECT_EQ(layer.GetSelGroupIndex(), 0);
    layer.SetSelGroup(layer.GetAtPatternGroup(1));
    EXPECT_EQ(layer.GetSelGroup(), layer.GetAtPatternGroup(1));
    // Clearing the selection falls back to the first group.
    layer.SetSelGroup(nullptr);
    EXPECT_EQ(layer.GetSelGroup(), a);

    KPoint p;
    layer.AddSelObject(&p);
    layer.AddSelObject(&p);
    layer.AddSelObject(nullptr);
    // Three adds, one of them a repeat and one null, leave a single selected object.
    EXPECT_EQ(layer.GetSelObjectCount(), 1);
    layer.AddHotObject(&p);
    layer.AddHotObject(&p);
    layer.AddHotObject(nullptr);
    // The same three adds on the hot list leave two entries, so that list does not filter the way
    // the selection does.
    EXPECT_EQ(layer.GetHotObjectCount(), 2);
    layer.SetHotObject(nullptr);
    EXPECT_EQ(layer.GetHotObjectCount(), 0);
}

TEST(KLayerTest, AddFrameLinksAndEmptyDataKeepsMarkMethod) {
    KSystemSetting setting;
    setting.HorzZhiBan = 1;
    KSystemSetting* previous = KGlobalData::GetSystemSetting();
    // The global setting is swapped in so the new layer reads HorzZhiBan from it. The inner scope
    // destroys the layer before the previous setting is put back.
    KGlobalData::SetSystemSetting(&setting);
    {
        KLayer layer;
        EXPECT_TRUE(layer.GetHorzZhiBan());
        auto frame = std::make_unique<KFrame>();
        KFrame* raw = frame.get();
        layer.AddFrame(std::move(frame));
        EXPECT_EQ(raw->GetDataFrame(), layer.GetDataFrame());
        layer.SetName("层");
        layer.SetMarkMethod(3);
        layer.SetHorzZhiBan(false);
        AddPiece(layer, "前片");
        // EmptyData drops the name, frames and pieces and reads HorzZhiBan from the setting again,
        // yet keeps the mark method set before it.
        layer.EmptyData();
        EXPECT_EQ(layer.GetName(), "");
        EXPECT_EQ(layer.GetFrameCount(), 0);
        EXPECT_EQ(layer.GetPatternCount(), 0);
        EXPECT_EQ(layer.GetMarkMethod(), 3);
        EXPECT_TRUE(layer.GetHorzZhiBan());
    }
    KGlobalData::SetSystemSetting(previous);
}

TEST(KLayerTest, CleanDataPutsParentsFirst) {
    KLayer layer;
    // Built as [B(A), A]: B's rule first, then A's.
    KSource* ruleA = nullptr;
    KSource* ruleB = nullptr;
    auto* a = new KPoint(0, 0);
    ruleA = new KBParamPointSource(a);
    auto* b = new KPoint(10, 0);
    ruleB = new KBParamPointSource(b);
    static_cast<KBParamPointSource*>(ruleB)->SetParamPoint(a);
    layer.GetDataFrame()->AddPoint(a);
    layer.GetDataFrame()->AddPoint(b);
    // B's rule is added before A's although B is built from A, so CleanData has to move A's rule
    // first.
    layer.GetDataFrame()->AddSource(ruleB);
    layer.GetDataFrame()->AddSource(ruleA);

    ASSERT_TRUE(layer.CleanData());
    EXPECT_EQ(Rules(layer), (std::vector<KSource*>{ruleA, ruleB}));
}

TEST(KLayerTest, CleanDataFollowsEveryMeasureNamedInAFormula) {
    // Each case: the formula of a value of the first rule, and which of the
    // two measures (腰围高, 腰围) must come before it.
    struct Case {
        const char* formula;
        bool afterHigh;
        bool afterWaist;
    };
    // A name counts only as a whole token. "腰围a" names neither measure. "(腰围高-3)" names the longer
    // measure without also counting the shorter one it begins with.
    const Case cases[] = {
        {"腰围高+腰围", true, true},
        {"腰围*2", false, true},
        {" 腰围 /2", false, true},
        {"腰围a", false, false},
        {"(腰围高-3)", true, false},
        {"12.5", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        KLayer layer;
        auto* target = new KPoint(0, 0);
        auto* user = new ValueRule(target);
        KData value("v", kDataLength);
        value.SetData(c.formula);
        user->AddData(&value);
        layer.GetDataFrame()->AddPoint(target);
        layer.GetDataFrame()->AddSource(user);
        KSource* high = nullptr;
        KSource* waist = nullptr;
        Measure(layer, "腰围高", &high);
        Measure(layer, "腰围", &waist);

        ASSERT_TRUE(layer.CleanData());
        const std::vector<KSource*> rules = Rules(layer);
        auto at = [&](const KSource* rule) {
            return std::find(rules.begin(), rules.end(), rule) - rules.begin();
        };
        EXPECT_EQ(at(high) < at(user), c.afterHigh);
        EXPECT_EQ(at(waist) < at(user), c.afterWaist);
        // The stack KData is detached before it goes out of scope.
        user->RemoveAllData();
    }
}

TEST(KLayerTest, CleanDataRefusesACycleAndLeavesTheList) {
    KLayer layer;
    KSource* ruleA = nullptr;
    KSource* ruleB = nullptr;
    KPoint* a = FreePoint(layer, 0, 0, &ruleA);
    KPoint* b = PointFrom(layer, a, 5, 0, &ruleB);
    // Adding b as a source of A closes the loop A → B → A. CleanData returns false and leaves the
    // order as it was.
    ruleA->AddSrc(b);  // A from B and B from A
    const std::vector<KSource*> before = Rules(layer);
    EXPECT_FALSE(layer.CleanData());
    EXPECT_EQ(Rules(layer), before);
    // The extra source is removed before the layer is destroyed.
    ruleA->RemoveAllSrc();
}

TEST(KLayerTest, CleanDataHandlesADeepChainWithoutRecursion) {
    KLayer layer;
    // A chain of 5000 points, each built from the one before it. The test checks that a chain this
    // deep still sorts.
    std::vector<KSource*> rules(5000);
    KPoint* previous = FreePoint(layer, 0, 0, &rules[0]);
    for (size_t i = 1; i < rules.size(); ++i) {
        previous = PointFrom(layer, previous, static_cast<double>(i), 0, &rules[i]);
    }
    // Reverse the list so every rule stands before its parent.
    for (int i = layer.GetDataFrame()->GetSourceCount() - 1; i >= 0; --i) {
        layer.GetDataFrame()->RemoveAtSource(i);
    }
    for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
        layer.GetDataFrame()->AddSource(*it);
    }
    ASSERT_TRUE(layer.CleanData());
    EXPECT_EQ(Rules(layer), rules);
}

TEST(KLayerTest, ReplaceObjectRefusesAnAncestor) {
    KLayer layer;
    KSource* ruleA = nullptr;
    KSource* ruleB = nullptr;
    KSource* ruleC = nullptr;
    KPoint* a = FreePoint(layer, 0, 0, &ruleA);
    KPoint* b = PointFrom(layer, a, 5, 0, &ruleB);
    KPoint* c = FreePoint(layer, 9, 9, &ruleC);
    // Replacing a with b is refused and returns 0 because b is built from a, and B's source stays
    // a. Replacing a with c, which has no such tie, rewires B's source to c.
    EXPECT_EQ(layer.ReplaceObject(a, b), 0);  // b is built from a
    EXPECT_EQ(ruleB->GetAtSrc(0), a);
    EXPECT_EQ(layer.ReplaceObject(a, c), 1);
    EXPECT_EQ(ruleB->GetAtSrc(0), c);
}

TEST(KLayerTest, AutoArrangeLaysPiecesOutInAGrid) {
    KLayer layer;
    for (int i = 0; i < 4; ++i) {
        KPattern* piece = AddPiece(layer, "P");
        KSource* rule = nullptr;
        KPoint* corner = FreePoint(layer, 0, 0, &rule);
        // rule is reused only to satisfy the helper. Each piece spans (0, 0) to (50, 20).
        KPoint* far = FreePoint(layer, 50, 20, &rule);
        piece->AddPoint(corner);
        piece->AddPoint(far);
    }
    layer.AutoArrange();
    // Three columns of 150 mm, rows of 120 mm: the fourth piece opens row 2.
    const double expected[4][2] = {{0, 0}, {150, 0}, {300, 0}, {0, 120}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(layer.GetAtPattern(i)->GetCoordinate().offsetX, expected[i][0]);
        EXPECT_DOUBLE_EQ(layer.GetAtPattern(i)->GetCoordinate().offsetY, expected[i][1]);
    }
}

TEST(KLayerTest, CopyPatternNamesAndMirrorsTheCopy) {
    InstalledFactory factory;
    KLayer layer;
    KPattern* piece = AddPiece(layer, "N");
    KSource* rule = nullptr;
    piece->AddPoint(FreePoint(layer, 0, 0, &rule));
    piece->AddPoint(FreePoint(layer, 40, 10, &rule));
    ASSERT_TRUE(layer.CanCopyPattern(piece));

    // The piece's points span x 0 to 40, so mirroring about their middle, x = 20, swaps them: 0
    // becomes 40 and 40 becomes 0. The original piece is left unmoved.
    KPattern* copy = layer.CopyPattern(piece, true, false, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(layer.GetPatternCount(), 2);
    KFile file;
    file.WriteText(copy->GetName());
    // The name written by WriteText is compared after its first four bytes, which hold the length
    // in the layout the group record test shows.
    EXPECT_EQ(file.Bytes().substr(4), "\xb8\xb4\xd6\xc6N");
    ASSERT_EQ(copy->GetPointCount(), 2);
    EXPECT_DOUBLE_EQ(copy->GetAtPoint(0)->x, 40);  // reflected about x = 20
    EXPECT_DOUBLE_EQ(copy->GetAtPoint(1)->x, 0);
    EXPECT_DOUBLE_EQ(piece->GetAtPoint(0)->x, 0);
    // The copy's points and rules belong to the data frame now.
    EXPECT_EQ(layer.GetDataFrame()->GetPointCount(), 4);
    EXPECT_EQ(layer.GetDataFrame()->GetSourceCount(), 4);

    KSource* linked = nullptr;
    // Once a piece holds a point built from another of its points, CopyPattern is refused. A null
    // piece is refused too.
    piece->AddPoint(PointFrom(layer, piece->GetAtPoint(0), 1, 1, &linked));
    EXPECT_FALSE(layer.CanCopyPattern(piece));
    EXPECT_FALSE(layer.CanCopyPattern(nullptr));
}

TEST(KLayerTest, CloneMapsFramesPiecesAndGroupsByPosition) {
    InstalledFactory factory;
    KLayer layer;
    layer.SetName("原");
    layer.SetMarkMethod(2);
    auto frame = std::make_unique<KFrame>();
    KFrame* design = frame.get();
    layer.AddFrame(std::move(frame));
    KSource* rule = nullptr;
    KPoint* a = FreePoint(layer, 3, 4, &rule);
    design->AddPoint(a);
    KPattern* first = AddPiece(layer, "一");
    KPattern* second = AddPiece(layer, "二");
    second->SetTopFrame(design);
    second->SetParentFrame(0, first);
    second->AddPoint(a);
    auto group = std::make_unique<KPatternGroup>();
    group->AddPattern(second);
    layer.AddPatternGroup(std::move(group));
    layer.SetSelFrame(second);

    // Frames, pieces and groups are matched by position, so every pointer in the clone refers to
    // the clone's own objects. The shared point is a new object that sits first in the clone's
    // data frame, with the same coordinates.
    std::unique_ptr<KLayer> clone = layer.Clone(nullptr);
    EXPECT_EQ(clone->GetName(), "原");
    EXPECT_EQ(clone->GetMarkMethod(), 2);
    ASSERT_EQ(clone->GetPatternCount(), 2);
    KPattern* cloned = clone->GetAtPattern(1);
    EXPECT_EQ(cloned->GetTopFrame(), clone->GetAtFrame(0));
    EXPECT_EQ(cloned->GetParentFrame(0), clone->GetAtPattern(0));
    EXPECT_EQ(clone->GetAtPatternGroup(0)->GetAtPattern(0), cloned);
    EXPECT_EQ(clone->GetSelFrame(), cloned);
    ASSERT_EQ(cloned->GetPointCount(), 1);
    EXPECT_NE(cloned->GetAtPoint(0), a);
    EXPECT_EQ(cloned->GetAtPoint(0), clone->GetDataFrame()->GetAtPoint(0));
    EXPECT_DOUBLE_EQ(cloned->GetAtPoint(0)->x, 3);
}

// Freeing a layer asks for no memory, so that a document dropped because
// memory ran out (an open put back, a failed command's copy) is freed whole:
// pieces, groups and what a copy adopted without listing it alike.
TEST(KLayerTest, FreeingALayerAllocatesNothing) {
    if (!KAllocationFailure::Available()) {
        GTEST_SKIP() << "memory cannot be made to run out here";
    }
    InstalledFactory factory;
    KLayer original;
    BuildSampleLayer(original, 40, 3);
    std::unique_ptr<KLayer> copy = original.Clone(nullptr);
    ASSERT_EQ(copy->GetPatternCount(), 3);
    // The counter is created before both frees so it sees every allocation made while the copy and
    // the original are released.
    const KAllocationFailure nothing(0, static_cast<size_t>(-1));
    copy.reset();
    original.EmptyData();
    EXPECT_EQ(nothing.Asked(), 0u);
}

// Memory running out while a layer adopts what its frames already list
// leaves the frames listing what they listed before, the adopted things
// freed once (the sanitizer build sees the rest); the data frame listing
// them in the tables' order (settled at once) and out of it alike.
TEST(KLayerTest, AdoptRunningOutOfMemoryLeavesTheListsAsTheyWere) {
    if (!KAllocationFailure::Available()) {
        GTEST_SKIP() << "memory cannot be made to run out here";
    }
    // allowed grows from 0 until Adopt succeeds, with at most 100 tries. Each failing count checks
    // that the lists roll back. refused being greater than 0 proves at least one rollback was
    // exercised.
    for (const bool inOrder : {true, false}) {
        SCOPED_TRACE(inOrder ? "in the tables' order" : "out of it");
        bool adopted = false;
        size_t refused = 0;
        for (size_t allowed = 0; !adopted && allowed < 100; ++allowed) {
            SCOPED_TRACE("memory runs out after " + std::to_string(allowed) + " allocations");
            KLayer layer;
            layer.AddFrame(std::make_unique<KFrame>());
            KFrame* design = layer.GetAtFrame(0);
            // Out of order, the data frame lists a point of its own first.
            const int own = inOrder ? 0 : 1;
            if (!inOrder) {
                design->AddPoint(FreePoint(layer, 1, 1));
            }
            // Twelve points the frames list, two only the rules reach, a
            // value and a rule on each listed point.
            KOwnedTables tables;
            std::vector<KPoint*> listed;
            // Fourteen points go into the tables. Only the first twelve are listed in the design
            // frame, and each listed point gets a rule and a value in the data frame.
            for (int i = 0; i < 14; ++i) {
                auto point = std::make_unique<KPoint>(i, 0);
                if (i < 12) {
                    listed.push_back(point.get());
                }
                tables.objects.push_back(std::move(point));
            }
            if (!inOrder) {
                std::reverse(listed.begin(), listed.end());
            }
            for (KPoint* point : listed) {
                auto rule = std::make_unique<ValueRule>(point);
                auto value = std::make_unique<KData>("长", kDataLength);
                design->AddPoint(point);
                layer.GetDataFrame()->AddSource(rule.get());
                layer.GetDataFrame()->AddData(value.get());
                tables.rules.push_back(std::move(rule));
                tables.values.push_back(std::move(value));
            }
            try {
                const KAllocationFailure failure(allowed);
                layer.Adopt(std::move(tables));
                adopted = true;
            } catch (const std::bad_alloc&) {
                ++refused;
                // After a failure, each list has to be back at the count it held before Adopt. The
                // data frame also lists no value.
                EXPECT_EQ(design->GetPointCount(), own);
                EXPECT_EQ(layer.GetDataFrame()->GetPointCount(), own);
                EXPECT_EQ(layer.GetDataFrame()->GetSourceCount(), own);
                EXPECT_EQ(layer.GetDataFrame()->GetDataCount(), 0);
                continue;
            }
            EXPECT_EQ(design->GetPointCount(), own + 12);
            EXPECT_EQ(layer.GetDataFrame()->GetPointCount(), own + 12);
            EXPECT_EQ(layer.GetDataFrame()->GetSourceCount(), own + 12);
        }
        EXPECT_TRUE(adopted);
        EXPECT_GT(refused, 0u);
    }
}

TEST(KPatternGroupTest, RecordUsesShortCountsAndLayerIndexes) {
    KLayer layer;
    KPattern* first = AddPiece(layer, "一");
    KPattern* second = AddPiece(layer, "二");
    KPatternGroup group;
    group.SetName("G");
    group.SetColor(0x123456);
    group.SetShrink(1.5, -2);
    group.AddPattern(second);
    group.AddPattern(first);
    // second is added twice but saved once: the record carries count 2 with indexes 1 and 0. The
    // size 5 + 4 + 16 + 2 + 4 = 31 puts the count at byte 25.
    group.AddPattern(second);
    KFile file;
    ASSERT_TRUE(group.Save(&file, layer));
    // name (4 + 1), colour, two doubles, then i16 count 2 and indexes 1, 0.
    ASSERT_EQ(file.Bytes().size(), 5u + 4 + 16 + 2 + 4);
    EXPECT_EQ(file.Bytes().substr(25), std::string("\x02\x00\x01\x00\x00\x00", 6));

    KFile in(file.Bytes());
    KPatternGroup loaded;
    ASSERT_TRUE(loaded.Load(&in, layer));
    EXPECT_EQ(loaded.GetName(), "G");
    EXPECT_EQ(loaded.GetColor(), 0x123456);
    EXPECT_EQ(loaded.GetAtPattern(0), second);
    EXPECT_EQ(loaded.GetAtPattern(1), first);

    // A count beyond what is left fails; an index naming no piece adds nothing.
    std::string bytes = file.Bytes();
    // A count of 9 asks for more indexes than the bytes left, so Load fails.
    bytes[25] = 9;
    KFile shortFile(bytes);
    KPatternGroup refused;
    EXPECT_FALSE(refused.Load(&shortFile, layer));
    bytes = file.Bytes();
    // The first index is rewritten to 7, which names no piece. The load still succeeds and adds
    // only first.
    bytes[27] = 7;
    KFile stray(bytes);
    KPatternGroup partial;
    ASSERT_TRUE(partial.Load(&stray, layer));
    EXPECT_EQ(partial.GetPatternCount(), 1);
}

}  // namespace
