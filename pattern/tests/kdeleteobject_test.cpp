/*
 * Tests KDeleteObject on small layers built by hand, with rules linking named objects. Each table
 * row selects and hot-marks its first input, asks the deleter which connected objects would go,
 * deletes, and compares what the data frame lost with the expected closure plus extras. Scene
 * builds points, lines, measures, values and pieces and records each one under its name.
 * ExpectConsistent then checks that no rule, frame, piece or group still refers to an object the
 * data frame no longer lists. Further tests cover kept destinations, the measure and piece
 * queries, piece and frame deletion, and the formula name matcher.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/values/kdata.h"
#include "core/testing/installed_factory.h"
#include "pattern/model/kdeleteobject.h"
#include "pattern/model/kformulanames.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {

// A rule with any destinations, sources and values.
class LinkRule : public KSource {
public:
    LinkRule() = default;
    long GetSourceID() const override { return 9002; }
    // Every hook reports success and Draw paints nothing, so the rule only carries links:
    // destinations, sources and values.
    int IsValidate() const override { return 1; }
    int Create() override { return 1; }
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}
};

// A small layer whose objects have names, so that rows can say what goes.
struct Scene {
    KLayer layer;
    // Points use this frame when no frame is given, Line always adds to it, and pieces take it as
    // their top frame.
    KFrame* design = nullptr;
    // Maps test names to objects so rows can state inputs and expected deletions by name; a
    // repeated name overwrites the earlier entry.
    std::map<std::string, KObject*> named;

    Scene() {
        auto frame = std::make_unique<KFrame>();
        design = frame.get();
        layer.AddFrame(std::move(frame));
    }
    KFrame* Data() { return layer.GetDataFrame(); }

    // A point (in `frame`, default the design frame) with a rule from the
    // sources, or a free rule without sources.
    KPoint* Point(const std::string& name, std::vector<std::string> sources = {},
                  KFrame* frame = nullptr) {
        auto* point = new KPoint(1, 2);  // the data frame owns it
        (frame ? frame : design)->AddPoint(point);
        // The point is passed as fresh because name is not yet in named, and Rule's lookup with
        // named.at would otherwise throw.
        Rule({name}, sources, {}, point);
        named[name] = point;
        return point;
    }
    // Adds one LinkRule to the data frame: each destination gets it as its source, and sources and
    // values are attached in order. Names resolve through named.at, which throws std::out_of_range
    // for an unknown name; fresh, when given, stands for every destination name.
    KSource* Rule(const std::vector<std::string>& dests, const std::vector<std::string>& sources,
                  const std::vector<KData*>& values, KObject* fresh = nullptr) {
        auto* rule = new LinkRule();
        for (const std::string& d : dests) {
            KObject* dest = fresh ? fresh : named.at(d);
            rule->AddDest(dest);
            dest->SetSource(rule);
        }
        for (const std::string& s : sources) {
            rule->AddSrc(named.at(s));
        }
        for (KData* v : values) {
            rule->AddData(v);
        }
        Data()->AddSource(rule);
        return rule;
    }
    KLine* Line(const std::string& name, const std::string& from) {
        auto* line = new KLine();
        design->AddLine(line);
        named[name] = line;
        Rule({name}, {from}, {});
        return line;
    }
    KMeasureData* Measure(const std::string& name) {
        // The measure gets a rule with no sources, which makes it a root like a free point.
        auto* measure = new KMeasureData(name, kDataLength);
        Data()->AddMeasureData(measure);
        named[name] = measure;
        Rule({name}, {}, {});
        return measure;
    }
    // Every value is named v and is left unattached; callers hang it on a rule with AddData, and
    // one left unattached is a leftover that deletion must take.
    KData* Value(const std::string& formula) {
        auto* value = new KData("v", kDataLength);
        value->SetData(formula);
        Data()->AddData(value);
        return value;
    }
    // A piece whose clean outline is built from three of its own points.
    KPattern* Piece(const std::string& name, KPattern* parent = nullptr) {
        // For Piece("P") the points are P0, P1 and P2, held in the piece's own frame, and the
        // outline is PO. The piece shares the data frame, has the design frame as top frame and
        // takes parent in slot 0.
        auto piece = std::make_unique<KPattern>();
        KPattern* raw = piece.get();
        piece->SetFrameTYPE(1);
        piece->SetDataFrame(Data());
        piece->SetTopFrame(design);
        piece->SetParentFrame(0, parent);
        layer.AddPattern(std::move(piece));
        auto* outline = new KPolygon();
        raw->AddOutline(outline);
        auto* rule = new KOutlineSource(outline);
        for (int k = 0; k < 3; ++k) {
            rule->Add(Point(name + std::to_string(k), {}, raw));
        }
        raw->AddSource(rule);
        raw->SetCleanOutline(outline);
        named[name + "O"] = outline;
        // Only the first piece creates group 0, and every piece joins that group.
        if (layer.GetPatternGroupCount() == 0) {
            layer.AddPatternGroup(std::make_unique<KPatternGroup>());
        }
        layer.GetAtPatternGroup(0)->AddPattern(raw);
        return raw;
    }

    // Returns a std::set, which is ordered as the set_difference in the tests needs and makes
    // comparisons ignore order.
    std::set<const KObject*> Objects() {
        KReadData data;
        Data()->Collect(&data);
        std::set<const KObject*> objects;
        for (int i = 0; i < data.GetObjectSize(); ++i) {
            objects.insert(data.GetAtObject(i));
        }
        return objects;
    }
    std::set<const KObject*> Of(const std::vector<std::string>& names) {
        std::set<const KObject*> objects;
        for (const std::string& n : names) {
            objects.insert(named.at(n));
        }
        return objects;
    }
    KCollect Collect(const std::vector<std::string>& names) {
        KCollect objects;
        for (const std::string& n : names) {
            objects.push_back(named.at(n));
        }
        return objects;
    }
};

// Nothing of the layer refers to anything its data frame does not list.
void ExpectConsistent(Scene& scene) {
    KLayer& layer = scene.layer;
    const std::set<const KObject*> listed = scene.Objects();
    const KFrame* data = scene.Data();
    // Only rules the data frame still lists count, so an object that names a dropped rule fails
    // below.
    std::unordered_set<const KSource*> rules;
    for (int i = 0; i < data->GetSourceCount(); ++i) {
        rules.insert(data->GetAtSource(i));
    }
    for (const KSource* rule : rules) {
        for (int i = 0; i < rule->GetSrcCount(); ++i) {
            EXPECT_TRUE(listed.count(rule->GetAtSrc(i))) << "rule source not listed";
        }
        for (int i = 0; i < rule->GetExtraSrcCount(); ++i) {
            EXPECT_TRUE(listed.count(rule->GetAtExtraSrc(i))) << "rule extra source";
        }
        for (int i = 0; i < rule->GetDestCount(); ++i) {
            const KObject* dest = rule->GetAtDest(i);
            // A null destination slot passes; only a non-null destination must be listed.
            EXPECT_TRUE(!dest || listed.count(dest)) << "rule destination not listed";
        }
    }
    // Every value left in the data frame must be used by some rule, so an unattached value, like
    // the one in the leftovers row, must have been deleted.
    for (int v = 0; v < data->GetDataCount(); ++v) {
        const KData* value = data->GetAtData(v);
        EXPECT_TRUE(std::any_of(rules.begin(), rules.end(),
                                [&](const KSource* rule) { return rule->IsMySrcData(value); }))
            << "a value no rule uses stays";
    }
    for (const KObject* object : listed) {
        EXPECT_TRUE(!object->GetSource() || rules.count(object->GetSource()))
            << "object keeps a deleted rule";
    }
    // Pieces are frames too, so every frame and every piece must collect only listed objects.
    std::vector<const KFrame*> frames;
    for (int i = 0; i < layer.GetFrameCount(); ++i) {
        frames.push_back(layer.GetAtFrame(i));
    }
    for (int i = 0; i < layer.GetPatternCount(); ++i) {
        const KPattern* piece = layer.GetAtPattern(i);
        frames.push_back(piece);
        EXPECT_TRUE(listed.count(piece->GetCleanOutline())) << "piece without listed outline";
    }
    for (const KFrame* frame : frames) {
        KReadData collected;
        frame->Collect(&collected);
        for (int i = 0; i < collected.GetObjectSize(); ++i) {
            EXPECT_TRUE(listed.count(collected.GetAtObject(i))) << "frame lists a deleted object";
        }
    }
    for (int g = 0; g < layer.GetPatternGroupCount(); ++g) {
        const KPatternGroup* group = layer.GetAtPatternGroup(g);
        for (int i = 0; i < group->GetPatternCount(); ++i) {
            EXPECT_GE(layer.FindPattern(group->GetAtPattern(i)), 0) << "group holds a gone piece";
        }
    }
    // Each row selected and hot-marked its first input before deleting, so both lists must end
    // empty.
    EXPECT_EQ(layer.GetSelObjectCount(), 0);
    EXPECT_EQ(layer.GetHotObjectCount(), 0);
}

struct Row {
    const char* what;
    // The second argument to SetLayer. In the N*2 rows, 1 also takes the point whose formula names
    // N, and 0 takes only N.
    int follow;
    std::function<void(Scene&)> build;
    std::vector<std::string> in;
    std::vector<std::string> closure;  // what the query reports and the deletion takes
    std::vector<std::string> extra;    // leftovers and piece objects deleted besides
    int piecesLeft;
};

TEST(KDeleteObjectTest, DeletesTheClosureAndLeavesTheLayerConsistent) {
    InstalledFactory factory;
    // A and Z are free, B is built from A and line C from B; deleting A takes A, B and C but not
    // Z.
    auto chain = [](Scene& s) {
        s.Point("A");
        s.Point("B", {"A"});
        s.Line("C", "B");
        s.Point("Z");
    };
    // Builds measure N, a second measure with a longer name, and a point P whose rule carries a
    // value with the given formula. P joins the closure only when the formula names N as a whole
    // token, so NN*2 leaves it.
    auto measured = [](const char* formula) {
        return [formula](Scene& s) {
            s.Measure("N");
            s.Measure("腰围高");
            s.Point("P")->GetSource()->AddData(s.Value(formula));
        };
    };
    const Row rows[] = {
        {"A, B, C with R, S", 1, chain, {"A"}, {"A", "B", "C"}, {}, 0},
        {"N*2 followed", 1, measured("N*2"), {"N"}, {"N", "P"}, {}, 0},
        {"N*2 not followed", 0, measured("N*2"), {"N"}, {"N"}, {}, 0},
        {"N inside a longer name", 1, measured("NN*2"), {"N"}, {"N"}, {}, 0},
        {"name in a sum", 1, measured("腰围高+N"), {"N"}, {"N", "P"}, {}, 0},
        {"two destinations, one deleted", 1,
         [](Scene& s) {
             s.Point("A");
             s.Point("D1", {"A"});
             auto* d2 = new KPoint(0, 0);
             s.design->AddPoint(d2);
             s.named["D2"] = d2;
             // D1's rule gets D2 as a second destination, and E is built from D2; deleting D1
             // takes only D1 and leaves D2 and E.
             KSource* both = s.named.at("D1")->GetSource();
             both->AddDest(d2);
             d2->SetSource(both);
             s.Point("E", {"D2"});
         },
         {"D1"}, {"D1"}, {}, 0},
        {"last parent of a clean outline, with a child piece", 1,
         [](Scene& s) {
             // Deleting P0 takes P's clean outline PO. Both pieces then go: P with P1 and P2, and
             // its child Q, which is also the selected frame, with all of its objects.
             KPattern* top = s.Piece("P");
             s.Piece("Q", top);
             s.layer.SetSelFrame(s.layer.GetAtPattern(1));
         },
         {"P0"}, {"P0", "PO"}, {"P1", "P2", "Q0", "Q1", "Q2", "QO"}, 0},
        {"leftovers gone", 1,
         [](Scene& s) {
             s.Point("A");
             // H is an invisible point with no rule, and the value 3 is used by no rule. Deleting
             // A takes H as an extra, and the unused value must be gone too.
             auto* hidden = new KPoint(0, 0);
             hidden->SetVisible(0);
             s.Data()->AddPoint(hidden);
             s.named["H"] = hidden;
             s.Value("3");
         },
         {"A"}, {"A"}, {"H"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Scene scene;
        row.build(scene);
        // Marked so that ExpectConsistent can check that deletion clears both lists.
        scene.layer.AddSelObject(scene.named.at(row.in[0]));
        scene.layer.AddHotObject(scene.named.at(row.in[0]));
        KDeleteObject deleter;
        deleter.SetLayer(&scene.layer, row.follow);
        KCollect in = scene.Collect(row.in);
        KCollect reported;
        // The query runs before any deletion and must report exactly the closure; the comparison
        // is by sets, so order does not matter.
        deleter.GetDeleteConnectObject(reported, in);
        EXPECT_EQ(std::set<const KObject*>(reported.begin(), reported.end()),
                  scene.Of(row.closure));

        const std::set<const KObject*> before = scene.Objects();
        ASSERT_TRUE(deleter.DeleteObject(in));
        const std::set<const KObject*> after = scene.Objects();
        std::set<const KObject*> deleted;
        std::set_difference(before.begin(), before.end(), after.begin(), after.end(),
                            std::inserter(deleted, deleted.end()));
        // The deletion takes the closure plus the row's extras, for example P1, P2 and Q's four
        // objects in the outline row.
        std::set<const KObject*> expected = scene.Of(row.closure);
        const std::set<const KObject*> extra = scene.Of(row.extra);
        expected.insert(extra.begin(), extra.end());
        EXPECT_EQ(deleted, expected);
        EXPECT_EQ(scene.layer.GetPatternCount(), row.piecesLeft);
        ExpectConsistent(scene);
        scene.layer.CreateAll(nullptr);
    }
}

TEST(KDeleteObjectTest, KeptDestinationOfADeletedRuleBecomesFree) {
    InstalledFactory factory;
    Scene scene;
    scene.Point("A");
    KPoint* d1 = scene.Point("D1", {"A"});
    auto* d2 = new KPoint(0, 0);
    scene.design->AddPoint(d2);
    // D2 shares D1's rule. Deleting D1 removes that rule, so D2 stays listed but has no source.
    d1->GetSource()->AddDest(d2);
    d2->SetSource(d1->GetSource());
    KDeleteObject deleter;
    deleter.SetLayer(&scene.layer);
    KCollect in{d1};
    deleter.DeleteObject(in);
    EXPECT_EQ(d2->GetSource(), nullptr);
    EXPECT_TRUE(scene.Objects().count(d2));
}

TEST(KDeleteObjectTest, MeasureQueriesAndPiecesReported) {
    InstalledFactory factory;
    Scene scene;
    scene.Measure("N");
    scene.Point("P")->GetSource()->AddData(scene.Value("(N+1)/2"));
    KPattern* piece = scene.Piece("Q");
    scene.Piece("R");
    KDeleteObject deleter;
    deleter.SetLayer(&scene.layer);
    // N is used by P's formula (N+1)/2, and Q1 is a point of piece Q. The measure query reports
    // only N, and the piece query reports only Q, not R.
    KCollect in = scene.Collect({"N", "Q1"});
    KCollect measures;
    deleter.GetDeleteConnectMDataObject(measures, in);
    EXPECT_EQ(measures, scene.Collect({"N"}));
    std::vector<KPattern*> pieces;
    deleter.GetDeleteConnectPattern(pieces, in);
    EXPECT_EQ(pieces, std::vector<KPattern*>{piece});
}

TEST(KDeleteObjectTest, PieceDeletionKeepsSharedObjectsAndTakesDependants) {
    InstalledFactory factory;
    Scene scene;
    KPattern* piece = scene.Piece("P");
    KPattern* other = scene.Piece("Q");
    // S is shared with the top frame, T with the other piece; U, built from
    // a point of the piece, lives only in the design frame.
    KPoint* shared = scene.Point("S");
    // S is in the design frame through Point and is also added to the piece; T is likewise in the
    // other piece and also added to this one.
    piece->AddPoint(shared);
    KPoint* withOther = scene.Point("T", {}, other);
    piece->AddPoint(withOther);
    scene.Point("U", {"P1"});
    scene.Measure("M");
    piece->AddMeasureData(static_cast<KMeasureData*>(scene.named.at("M")));

    KDeleteObject deleter;
    deleter.SetLayer(&scene.layer);
    deleter.DeletePattern(piece);
    const std::set<const KObject*> after = scene.Objects();
    EXPECT_TRUE(after.count(shared));
    EXPECT_TRUE(after.count(withOther));
    // The piece's own points and outline go, as do U (built from P1) and the measure M added to
    // the piece, while S and T stay.
    for (const char* gone : {"P0", "P1", "P2", "PO", "U", "M"}) {
        EXPECT_FALSE(after.count(scene.named.at(gone))) << gone;
    }
    EXPECT_EQ(scene.layer.GetPatternCount(), 1);
    ExpectConsistent(scene);
    scene.layer.CreateAll(nullptr);
}

TEST(KDeleteObjectTest, FrameDeletionTakesDependantsElsewhereAndItsPieces) {
    InstalledFactory factory;
    Scene scene;
    // Piece P has the design frame as its top frame, so deleting that frame takes P too.
    scene.Piece("P");
    auto second = std::make_unique<KFrame>();
    KFrame* other = second.get();
    scene.layer.AddFrame(std::move(second));
    scene.Point("X", {}, other);
    scene.Point("Y", {"P0"}, other);  // built from a point of the piece
    scene.Point("F");
    scene.Point("E", {"F"}, other);   // built from a point of the frame
    scene.layer.SetSelFrame(scene.design);

    KDeleteObject deleter;
    deleter.SetLayer(&scene.layer);
    // Deleting the design frame takes F and P's objects, then Y and E in the other frame, which
    // are built from them. Only X remains, and the selected frame is cleared.
    deleter.DeleteFrame(scene.design);
    EXPECT_EQ(scene.layer.GetFrameCount(), 1);
    EXPECT_EQ(scene.layer.GetPatternCount(), 0);
    EXPECT_EQ(scene.layer.GetSelFrame(), nullptr);
    EXPECT_EQ(scene.Objects(), scene.Of({"X"}));
    ExpectConsistent(scene);
    scene.layer.CreateAll(nullptr);
}

TEST(KDeleteObjectTest, FormulaNamesAMeasureOnlyAsAWholePiece) {
    struct Case {
        const char* formula;
        const char* name;
        bool names;
    };
    const Case cases[] = {
        {"腰围高+腰围", "腰围", true}, {"腰围高*2", "腰围", false}, {"(N+1)/2", "N", true},
        {" N ", "N", true},           {"N1", "N", false},        {"2*N", "N", true},
        {"12", "12", false},          {"", "N", false},
    };
    for (const Case& c : cases) {
        // A match needs the name to stand alone: 2*N, (N+1)/2 and a padded N match, but N1 and a
        // longer measure name that starts with the name do not. A name made only of digits, such
        // as 12, does not match, and neither does an empty formula.
        EXPECT_EQ(FormulaNamesMeasure(c.formula, c.name), c.names) << c.formula;
    }
}

}  // namespace
