// The linked transform tools driven in world millimetres: each copies a
// point, a ruled line and a curve of the selection, reuses earlier copies,
// and hands on to the selection tool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "core/testing/installed_factory.h"
#include "drafttools/tests/point_scene.h"
#include "drafttools/transform/ktoolcombinetransobject.h"
#include "drafttools/transform/ktoolmirrortransobject.h"
#include "drafttools/transform/ktoolmovetransobject.h"
#include "drafttools/transform/ktoolrotatetransobject.h"
#include "drafttools/transform/ktoolsymmetrytransobject.h"
#include "frame/document/kdocument.h"
#include "frame/testing/kcopyingundomanage.h"
#include "frame/testing/kprobetool.h"
#include "frame/testing/ktoolharness.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/file/kpnamespace.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "rules/library/ksnamespace.h"

namespace {

struct Xy {
    double x, y;
};

// One transform: its tool, the clicks that pick its references (on the tool
// layer's A (100, 100), B (300, 100), C (300, 260), D (100, 260)), the point
// rule of its copies and where a point goes.
struct TransformCase {
    const char* name;
    // The command id the tool is installed under and made current with.
    unsigned id;
    std::function<std::unique_ptr<KTool>(KDocument*, KScrollView*)> make;
    std::vector<Xy> clicks;
    long rule;
    Xy (*moved)(Xy);
};

// A factory for the table: each Start builds a fresh tool of this type for the harness's document
// and view.
template <class Tool>
std::function<std::unique_ptr<KTool>(KDocument*, KScrollView*)> Maker() {
    return [](KDocument* document, KScrollView* view) {
        return std::make_unique<Tool>(document, view);
    };
}

// Worked positions for A (100, 100): mirror about D gives (100, 420), symmetry about x = 100 gives
// (100, 100), and move by A→B gives (300, 100). For combine, B (300, 100) maps to (100, 260) = D,
// as the move requires.
const TransformCase kCases[] = {
    {"mirror", 5052, Maker<KToolMirrorTransObject>(), {{100, 260}}, 47,
     [](Xy p) { return Xy{200 - p.x, 520 - p.y}; }},
    {"symmetry", 5053, Maker<KToolSymmetryTransObject>(), {{100, 100}, {100, 260}}, 40,
     [](Xy p) { return Xy{200 - p.x, p.y}; }},
    {"move", 5054, Maker<KToolMoveTransObject>(), {{100, 100}, {300, 100}}, 54,
     [](Xy p) { return Xy{p.x + 200, p.y}; }},
    // About D from D->C (right) to D->A (up): (dx, dy) becomes (dy, -dx).
    {"rotate", 5055, Maker<KToolRotateTransObject>(), {{100, 260}, {300, 260}, {100, 100}}, 55,
     [](Xy p) { return Xy{100 + (p.y - 260), 260 - (p.x - 100)}; }},
    // B onto D, B->A turned onto D->C: a half turn about D after the move.
    {"combine", 5056, Maker<KToolCombineTransObject>(),
     {{300, 100}, {100, 260}, {100, 100}, {300, 260}}, 56,
     [](Xy p) { return Xy{400 - p.x, 360 - p.y}; }},
};

class Transform : public ::testing::Test {
protected:
    // m_chain and m_installed are declared before harness, so they are built before it and
    // destroyed after it. The name spaces are added in this body, after every member is built.
    Transform() {
        m_chain.AddNameSpace(std::make_unique<KPNameSpace>());
        m_chain.AddNameSpace(std::make_unique<KSNameSpace>());
        layer = KToolLayer::Build(harness.Layer());
        harness.ScrollToOrigin();
        probe = harness.Install(5018, std::make_unique<KProbeTool>());
        s = harness.AddPoint(160, 330);  // no rule: it may be moved
        u = PointScene::Point(harness.Frame(), 140, 370);
        v = PointScene::Point(harness.Frame(), 240, 390);
        uv = PointScene::RuledLine(harness.Frame(), u, v);
    }
    KFrame* Data() { return harness.Layer().GetDataFrame(); }
    // Installs the transform as current (linked on to 5018) after the
    // selection was made.
    void Start(const TransformCase& c) {
        // The selection must already be made, because with none the tool hands on to 5018 as soon
        // as it is current. Commands are cleared so only what the run posts is checked.
        harness.Install(c.id, c.make(&harness.Document(), &harness.View()));
        harness.View().GetToolCommands().FindTool(c.id)->SetForwardLink(5018);
        harness.View().GetToolCommands().SetCurrTool(c.id);
        harness.Commands().Clear();
    }
    void Select(std::initializer_list<KObject*> objects) {
        // Clears the selection first, so an empty list leaves nothing selected.
        harness.Layer().SetSelObject(nullptr);
        for (KObject* object : objects) {
            harness.Layer().AddSelObject(object);
        }
    }
    void Run(const TransformCase& c) {
        for (const Xy& click : c.clicks) {
            harness.move(click.x, click.y);
            harness.click(click.x, click.y);
        }
    }
    KTool* Current() { return harness.View().GetToolCommands().GetCurrTool(); }
    // The copy of the point made by the rule id, found among the rules.
    KPoint* CopyOf(const KPoint* master, long rule) {
        // Returns the first dest of the first rule with this id whose first source is master, or
        // null when there is none. The id keeps copies made by different transforms apart, since
        // the cases run one after another in the same frame.
        for (int i = 0; i < Data()->GetSourceCount(); ++i) {
            KSource* source = Data()->GetAtSource(i);
            if (source->GetSourceID() == rule && source->GetAtSrc(0) == master) {
                return KPoint::Cast(source->GetAtDest(0));
            }
        }
        return nullptr;
    }
    // On null, ASSERT_NE ends only this helper, so the caller goes on.
    static void ExpectAt(const KPoint* point, Xy expected, const char* what) {
        ASSERT_NE(point, nullptr) << what;
        EXPECT_NEAR(point->x, expected.x, 1e-6) << what;
        EXPECT_NEAR(point->y, expected.y, 1e-6) << what;
    }

private:
    KChainNameSpace m_chain;
    InstalledFactory m_installed{&m_chain};

protected:
    KToolHarness harness;
    KCopyingUndoManage undo;
    KToolLayer layer;
    KProbeTool* probe = nullptr;
    KPoint* s = nullptr;
    KPoint* u = nullptr;
    KPoint* v = nullptr;
    KLine* uv = nullptr;
};

}  // namespace

TEST_F(Transform, EachCopiesAPointALineAndACurveAndHandsOn) {
    for (const TransformCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The selection is remade for each case because the previous run left it empty.
        Select({s, uv, layer.curve});
        Start(c);
        const int lines = Data()->GetLineCount();
        const int curves = Data()->GetPolylineCount();
        const int snapshots = undo.Snapshots();
        Run(c);
        ExpectAt(CopyOf(s, c.rule), c.moved({160, 330}), "point");
        KPoint* uCopy = CopyOf(u, c.rule);
        KPoint* vCopy = CopyOf(v, c.rule);
        ExpectAt(uCopy, c.moved({140, 370}), "line head");
        ExpectAt(vCopy, c.moved({240, 390}), "line tail");
        // The new line and curve are appended, so they sit at the old counts' indices.
        ASSERT_EQ(Data()->GetLineCount(), lines + 1);
        const auto* lineRule =
            dynamic_cast<const KLineSource*>(Data()->GetAtLine(lines)->GetSource());
        ASSERT_NE(lineRule, nullptr);
        EXPECT_EQ(lineRule->GetHeadPoint(), uCopy);
        EXPECT_EQ(lineRule->GetTailPoint(), vCopy);
        ASSERT_EQ(Data()->GetPolylineCount(), curves + 1);
        const KPolyline* copy = Data()->GetAtPolyline(curves);
        ASSERT_NE(dynamic_cast<const KCurveSource*>(copy->GetSource()), nullptr);
        // The curve runs from A to B, so its copy must start at A's image and end at B's; A itself
        // also gets a point copy.
        ExpectAt(CopyOf(layer.a, c.rule), c.moved({100, 100}), "curve head");
        const Xy head = c.moved({100, 100});
        const Xy tail = c.moved({300, 100});
        EXPECT_NEAR(copy->m_x.front(), head.x, 1e-6);
        EXPECT_NEAR(copy->m_y.front(), head.y, 1e-6);
        EXPECT_NEAR(copy->m_x.back(), tail.x, 1e-6);
        EXPECT_NEAR(copy->m_y.back(), tail.y, 1e-6);
        // After the build the selection is empty, one undo step has been taken and the probe tool
        // is current.
        EXPECT_EQ(harness.Layer().GetSelObjectCount(), 0);
        EXPECT_EQ(harness.Commands().Commands(), std::vector<KCommandEnum>({SelectionChanged}));
        EXPECT_EQ(undo.Snapshots(), snapshots + 1);
        EXPECT_EQ(Current(), probe);
        harness.ExpectReloadIdentical();
    }
    harness.WritePng("vzdraft_transforms.png");
}

TEST_F(Transform, EarlierCopiesAreReusedAndCopiesFollowTheirMaster) {
    const TransformCase& mirror = kCases[0];
    Select({s, u, v});
    Start(mirror);
    Run(mirror);
    const int points = Data()->GetPointCount();
    const int lines = Data()->GetLineCount();

    // The same point again adds nothing; the line through copied ends only
    // its line.
    Select({s, uv});
    Start(mirror);
    Run(mirror);
    // s, u and v already have mirror copies, so no point is added and only the line joining the
    // copies of u and v is new.
    EXPECT_EQ(Data()->GetPointCount(), points);
    EXPECT_EQ(Data()->GetLineCount(), lines + 1);

    // Moving s to x = 170 and recomputing every rule puts its copy at (200 - 170, 520 - 330) =
    // (30, 190).
    s->x += 10;
    KDocument::CreateAll(nullptr);
    ExpectAt(CopyOf(s, mirror.rule), {200 - 170, 520 - 330}, "moved master");
}

TEST_F(Transform, NothingSelectedHandsOnAtOnceAndRightClickDrops) {
    Select({});
    Start(kCases[3]);
    // With nothing selected, the rotate tool hands on at once.
    EXPECT_EQ(Current(), probe);

    Select({s});
    Start(kCases[3]);
    harness.click(100, 260);
    // One click on D gives two picks. The right click empties them but keeps the transform tool
    // current, and leaves the selection and the undo count unchanged.
    ASSERT_EQ(dynamic_cast<KTransObjectTool*>(Current())->Picks().Count(), 2);
    harness.move(200, 300);
    EXPECT_TRUE(harness.Paint());
    harness.rclick(0, 0);
    EXPECT_TRUE(dynamic_cast<KTransObjectTool*>(Current())->Picks().IsEmpty());
    EXPECT_EQ(harness.Layer().GetSelObjectCount(), 1);
    EXPECT_EQ(undo.Snapshots(), 0);
}
