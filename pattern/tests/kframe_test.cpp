/*
 * Tests KFrame, the list container for points, lines, values, rules, formulas and measure data. It
 * covers forwarding to a linked data frame, duplicate-free adding, hit testing, view-state
 * conversions, the bounding rectangle, thumbnails, CreateAll order, emptying and ownership,
 * records, department loading and cloning. Most test frames are ListingFrame, which relinks to a
 * static empty frame before it is destroyed so it does not delete items owned by Things or the
 * sample tables. Things keeps each made item in a unique_ptr list chosen by base type. The
 * Document fixture builds sample tables with four points, one length value and two library rules,
 * plus a frame listing them.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kintdata.h"
#include "core/testing/installed_factory.h"
#include "core/testing/ksampletables.h"
#include "core/testing/ktablefile.h"
#include "pattern/model/kframe.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"
#include "platform/testing/kallocationfailure.h"
#include "platform/testing/ktestoutput.h"
#include "rules/axis/ksource45line.h"
#include "rules/axis/ksourcebox.h"
#include "rules/library/ksnamespace.h"
#include "rules/perpendicular/ksourcevertpoint.h"

namespace {

// A frame over things the test owns: on destruction it is linked to an empty
// frame, so that it lists and never deletes.
class ListingFrame : public KFrame {
public:
    // The relink happens in the derived destructor, before KFrame's own destructor runs, so by
    // then the frame is linked and leaves its items alone; one static empty frame serves every
    // instance.
    ~ListingFrame() override {
        static KFrame nobody;
        SetDataFrame(&nobody);
    }
};

// Owns what a test puts into frames.
struct Things {
    std::vector<std::unique_ptr<KObject>> objects;
    std::vector<std::unique_ptr<KData>> values;
    std::vector<std::unique_ptr<KSource>> rules;

    template <typename T, typename... Args>
    T* Make(Args&&... args) {
        // The raw pointer stays valid while Things lives; each test declares Things before its
        // frames, so the frames are destroyed first.
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = item.get();
        // if constexpr picks the owning list at compile time: KSource types go to rules, KData
        // types to values, and anything else to objects.
        if constexpr (std::is_base_of_v<KSource, T>) {
            rules.push_back(std::move(item));
        } else if constexpr (std::is_base_of_v<KData, T>) {
            values.push_back(std::move(item));
        } else {
            objects.push_back(std::move(item));
        }
        return raw;
    }
};

// A rule that notes when it runs; its destination may be anything.
class NotingRule : public KSource {
public:
    // log is held by reference and must outlive the rule; each Create appends the tag, which
    // records the order in which rules run.
    NotingRule(KObject* dest, std::vector<int>& log, int tag) : KSource(dest), m_log(log), m_tag(tag) {}
    long GetSourceID() const override { return 9999; }
    int IsValidate() const override { return 1; }
    int Create() override {
        m_log.push_back(m_tag);
        return 1;
    }
    int CreateData() override { return 1; }
    void Draw(KDC*) const override {}

private:
    std::vector<int>& m_log;
    int m_tag;
};

class CountingLibrary : public KDataLib {
public:
    // Each CreateSimpleDataList call logs 0, so the log shows where it falls between the rule
    // tags.
    explicit CountingLibrary(std::vector<int>& log) : m_log(log) {}
    void CreateSimpleDataList() override { m_log.push_back(0); }

private:
    std::vector<int>& m_log;
};

TEST(KFrame, LinkedFrameHandsAddsAndRulesToTheDataFrame) {
    Things things;
    ListingFrame data, design;
    // With the link set, the adds below also reach data, which is where rules and values are
    // found.
    design.SetDataFrame(&data);
    KPoint* p = things.Make<KPoint>(1, 2);
    design.AddPoint(p);
    design.AddObject(p);
    design.AddPoint(p);
    // The point added three times, once through AddObject, is listed once in both frames.
    EXPECT_EQ(design.GetPointCount(), 1);
    EXPECT_EQ(data.GetPointCount(), 1);
    KData* value = things.Make<KData>();
    design.AddData(value);
    // The value added through design is found at index 0 of the data frame.
    EXPECT_EQ(data.FindData(value), 0);

    KSource* rule = things.Make<KSourceBox>();
    design.AddSource(rule);
    design.AddSource(nullptr);
    // The null rule is ignored; the real one lands in data's list, and design reads the same list.
    EXPECT_EQ(design.GetSourceCount(), 1);
    EXPECT_EQ(data.GetSourceCount(), 1);
    EXPECT_EQ(design.GetAtSource(0), rule);
    // SetAtSource writes the frame's own list, which the record ignores.
    design.SetAtSource(0, rule);
    EXPECT_EQ(design.GetAtSource(0), rule);

    KReadData context;
    // Collect registers the data frame's items in context, so Save can write them as indexes.
    data.Collect(&context);
    KFile file;
    ASSERT_TRUE(design.Save(&file, &context));
    const std::string bytes = file.Bytes();
    ASSERT_GE(bytes.size(), 8u);
    // design's record ends with a rule count of zero, while data's record ends with its one rule,
    // so only the data frame's record carries rules.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));  // rule count 0
    KFile dataFile;
    data.Save(&dataFile, &context);
    EXPECT_EQ(dataFile.Bytes().substr(dataFile.Bytes().size() - 8),
              std::string("\x01\0\0\0\0\0\0\0", 8));  // one rule, index 0

    // Removing through design removes from data; a second removal finds nothing and returns false.
    EXPECT_TRUE(design.RemoveAtSource(rule));
    EXPECT_EQ(data.GetSourceCount(), 0);
    EXPECT_FALSE(design.RemoveAtSource(rule));
}

// Five rules are listed at 0..4 in each case. A where of -1 inserts before the reference at index
// 3, and 0 inserts after it at 4. A reference that is not listed puts the rule at the end, index
// 5. A rule already at index 1 stays there and the count remains 5.
TEST(KFrame, InsertAtSourcePlacesAroundTheReference) {
    struct Case {
        const char* name;
        int ref;    // index of the reference, -1: a rule not listed
        int rule;   // index of the rule to insert, -1: a new one
        int where;
        int wantAt;  // where the rule ends up
        int wantCount;
    };
    const Case cases[] = {
        {"before", 3, -1, -1, 3, 6},
        {"after", 3, -1, 0, 4, 6},
        {"reference absent", -1, -1, 1, 5, 6},
        {"already listed", 3, 1, 0, 1, 5},
    };
    for (const Case& c : cases) {
        Things things;
        ListingFrame frame;
        std::vector<KSource*> listed;
        for (int i = 0; i < 5; ++i) {
            listed.push_back(things.Make<KSourceBox>());
            frame.AddSource(listed.back());
        }
        KSource* outside = things.Make<KSourceBox>();
        KSource* rule = c.rule < 0 ? things.Make<KSourceBox>() : listed[c.rule];
        frame.InsertAtSource(c.ref < 0 ? outside : listed[c.ref], rule, c.where);
        EXPECT_EQ(frame.GetSourceCount(), c.wantCount) << c.name;
        EXPECT_EQ(frame.FindSource(rule), c.wantAt) << c.name;
    }
}

TEST(KFrame, HitsSkipInvisibleObjectsAndTellTheFormulaPart) {
    Things things;
    ListingFrame frame;
    KSurface surface(300, 300);
    KDC dc(&surface);
    dc.SetScale(1.0);
    dc.Attach(&surface);

    // Two points sit at the same place, and only the second is visible.
    KPoint* hidden = things.Make<KPoint>(10, 10);
    hidden->SetVisible(0);
    KPoint* shown = things.Make<KPoint>(10, 10);
    frame.AddPoint(hidden);
    frame.AddPoint(shown);
    long kind = -1;
    // The hidden point is skipped even though it was added first; a line query finds nothing and
    // resets kind to 0.
    EXPECT_EQ(frame.FindObject(&dc, 10, 10, KFrame::kFindPoint, &kind), shown);
    EXPECT_EQ(kind, KFrame::kFindPoint);
    EXPECT_EQ(frame.FindObject(&dc, 10, 10, KFrame::kFindLine, &kind), nullptr);
    EXPECT_EQ(kind, 0);

    // A formula over three positions with a text box offset; the kind reported tells which part of
    // it a click landed on.
    auto* formula = things.Make<KFormula>();
    const double xs[3] = {100, 150, 200};
    const double ys[3] = {100, 90, 100};
    formula->InitFormulaPos(xs, ys);
    formula->SetFormulaText("胸围/4");
    formula->SetTextOffset(0, 100);
    frame.AddFormua(formula);
    std::array<KPoint, 4> corners;
    formula->GetTextRect(&dc, corners);
    // The middle of the text rectangle comes from corners 0 and 1 for x and corners 0 and 3 for y;
    // two units left of corner 0 at that height is the frame.
    const double midY = (corners[0].y + corners[3].y) / 2;
    const double midX = (corners[0].x + corners[1].x) / 2;
    struct Case {
        const char* name;
        double x, y;
        long kind;
    };
    const Case cases[] = {
        {"text", midX, midY, KFrame::kHitFormulaText},
        {"frame", corners[0].x - 2, midY, KFrame::kHitFormulaFrame},
        {"leader line", 170, 100, KFrame::kHitFormulaLine},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frame.FindObject(&dc, c.x, c.y, KFrame::kFindFormula, &kind), formula) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }

    std::vector<KObject*> inBox;
    // The box from (0,0) to (20,20) with point and formula masks returns only the shown point: the
    // hidden one is skipped and the formula lies outside.
    frame.FindObject(&dc, 0, 0, 20, 20, KFrame::kFindPoint | KFrame::kFindFormula, inBox);
    EXPECT_EQ(inBox, std::vector<KObject*>{shown});

    KMeasureData* measure = things.Make<KMeasureData>();
    frame.AddMeasureData(measure);
    // Searching by pointer does not find measure data but does find a listed point.
    EXPECT_FALSE(frame.FindObject(measure));
    EXPECT_TRUE(frame.FindObject(shown));
    KIntData notAValue;
    // A value never listed is not removed, an index past the end gives null, and removing at -1
    // leaves both points.
    EXPECT_FALSE(frame.RemoveAtData(&notAValue));
    EXPECT_EQ(frame.GetAtPoint(7), nullptr);
    frame.RemoveAtPoint(-1);
    EXPECT_EQ(frame.GetPointCount(), 2);
}

TEST(KFrame, ViewConversionsActOnlyInTheAllPiecesView) {
    // The view state is static and shared, so the defaults are checked first and kViewDesign is
    // restored at the end.
    EXPECT_EQ(KFrame::GetViewState(), kViewDesign);
    EXPECT_EQ(KFrame::GetViewPState(), kViewOnePiece);
    EXPECT_EQ(KFrame::GetViewCustomMode(), 0);
    EXPECT_EQ(KFrame::GetViewSelectMode(), 0);
    KFrame frame;
    frame.SetCoordinate(KCoordinate(100, 50));
    for (KViewStateEnum state : {kViewDesign, kViewAllPieces, kViewOnePiece}) {
        KFrame::SetViewState(state);
        double x = 120, y = 70;
        // Only in kViewAllPieces does VGToL subtract the frame's offset, (120,70) - (100,50) =
        // (20,20); VLToG adds it back to 120, and AttachCoord copies offset 100 into the dc only
        // in that state.
        KFrame::VGToL(&frame, nullptr, x, y);
        const bool shifted = state == kViewAllPieces;
        EXPECT_EQ(x, shifted ? 20 : 120) << state;
        EXPECT_EQ(y, shifted ? 20 : 70) << state;
        KFrame::VLToG(&frame, nullptr, x, y);
        EXPECT_EQ(x, 120) << state;
        KDC dc;
        KFrame::AttachCoord(&dc, &frame);
        EXPECT_EQ(dc.GetCoordinate().offsetX, shifted ? 100 : 0) << state;
    }
    KFrame::SetViewState(kViewDesign);
}

TEST(KFrame, RectSkipsObjectsAboveOrLeftOfTheOrigin) {
    Things things;
    ListingFrame frame;
    frame.AddPoint(things.Make<KPoint>(-5, 10));
    // With only the point at x = -5 listed, Rect leaves all four sentinels of 7 untouched.
    double l = 7, t = 7, r = 7, b = 7;
    frame.Rect(l, t, r, b);
    EXPECT_EQ(l, 7);
    EXPECT_EQ(b, 7);
    frame.AddLine(things.Make<KLine>(10, 20, 30, 5));
    KPoint* hidden = things.Make<KPoint>(500, 500);
    hidden->SetVisible(0);
    frame.AddPoint(hidden);
    frame.AddPoint(things.Make<KPoint>(40, 8));
    // The line (10,20)-(30,5) and the point (40,8) give l=10, t=5, r=40, b=20; the hidden point at
    // (500,500) does not widen the box.
    frame.Rect(l, t, r, b);
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(r, 40);
    EXPECT_EQ(b, 20);
}

TEST(KFrame, ThumbnailIsWhiteWithBlackStrokesAtTheComputedPixels) {
    Things things;
    ListingFrame frame;
    // Box 0..60 by 0..40, widened by 20: 100 by 80 mm into 200 by 200
    // pixels, 0.5 mm a pixel, origin (-20, -30).
    frame.AddLine(things.Make<KLine>(0, 0, 60, 0));
    frame.AddLine(things.Make<KLine>(0, 0, 0, 40));
    KLine* hidden = things.Make<KLine>(60, 40, 30, 40);  // drawn though not counted
    hidden->SetVisible(0);
    frame.AddLine(hidden);
    frame.AddPoint(things.Make<KPoint>(30, 20));  // points are not drawn
    const QImage image = frame.CreateBitmap(200, 200);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QString::fromStdString((TestOutputDir() / "frame_thumbnail.png").string())));
    int black = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            // Every pixel must be pure black or pure white, so the image holds no grey or coloured
            // pixels.
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << x << "," << y;
            black += pixel == 0 ? 1 : 0;
        }
    }
    for (auto [x, y] : {std::pair{42, 62}, {161, 62}, {42, 141}, {103, 142}, {162, 142}}) {
        EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;
    }
    EXPECT_EQ(image.pixel(102, 142) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(image.pixel(102, 102) & 0xFFFFFF, 0xFFFFFFu);
    // 60 mm and 40 mm of axis lines at two pixels per mm, sharing their corner pixel, give 120 +
    // 80 - 1, plus 60 for the 30 mm hidden line.
    EXPECT_EQ(black, 120 + 80 - 1 + 60);

    ListingFrame single;
    single.AddPoint(things.Make<KPoint>(5, 5));
    // A lone point gives no image, and neither does a zero width.
    EXPECT_TRUE(single.CreateBitmap(100, 100).isNull());
    EXPECT_TRUE(frame.CreateBitmap(0, 100).isNull());
}

TEST(KFrame, CreateAllRunsRulesInOrderAndRebuildsTheNamedValues) {
    Things things;
    std::vector<int> log;
    CountingLibrary library(log);
    KDataLib* previous = KGlobalData::GetSysDataLib();
    // The system data library is global, so it is swapped for the counting one and put back
    // afterwards.
    KGlobalData::SetSysDataLib(&library);
    ListingFrame data, design;
    design.SetDataFrame(&data);
    design.AddSource(things.Make<NotingRule>(things.Make<KPoint>(), log, 1));
    design.AddSource(things.Make<NotingRule>(things.Make<KMeasureData>(), log, 2));
    design.AddSource(things.Make<NotingRule>(things.Make<KPoint>(), log, 3));
    design.CreateAll(nullptr);
    KGlobalData::SetSysDataLib(previous);
    // Rules run in list order, and the library rebuild follows the rule whose destination is
    // measure data and the last rule, giving {1, 2, 0, 3, 0}.
    EXPECT_EQ(log, (std::vector<int>{1, 2, 0, 3, 0}));
}

TEST(KFrame, EmptyDataDeletesOnlyWithoutALink) {
    KFrame data;
    {
        KFrame design;
        design.SetDataFrame(&data);
        design.SetName("前片");
        design.SetCoordinate(KCoordinate(1, 2, 3, 4));
        design.SetVisible(0);
        design.AddPoint(std::make_unique<KPoint>(1, 1).release());  // the data frame owns it
        design.AddSource(std::make_unique<KSourceBox>().release());
        // EmptyData on a linked frame clears its lists, drops the link, clears the name and
        // coordinate value3, and keeps value4 and the visibility.
        design.EmptyData();
        EXPECT_TRUE(design.IsEmpty());
        EXPECT_EQ(design.GetDataFrame(), nullptr);
        EXPECT_EQ(design.GetName(), "");
        EXPECT_EQ(design.GetCoordinate().value3, 0);
        EXPECT_EQ(design.GetCoordinate().value4, 4);
        EXPECT_EQ(design.GetVisible(), 0);
    }
    // The point added through the link still belongs to data and survives design's EmptyData.
    EXPECT_EQ(data.GetPointCount(), 1);
    EXPECT_FALSE(data.IsEmpty());
    data.AddMeasureData(std::make_unique<KMeasureData>().release());
    // Unlinked, EmptyData deletes everything it holds, including the measure data.
    data.EmptyData();  // the sanitizer build reports anything left or freed twice
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetMeasureDataCount(), 0);
}

// Freeing a data frame asks for no memory, so that a layer dropped because
// memory ran out is freed whole; a thing two slots hold goes once.
TEST(KFrame, EmptyDataAllocatesNothingAndDeletesEachThingOnce) {
    // The test needs allocation-failure injection, and it is skipped where that is not available.
    if (!KAllocationFailure::Available()) {
        GTEST_SKIP() << "memory cannot be made to run out here";
    }
    KFrame data;
    // Each pass adds two points, a line, a value and a rule that refers to both points and the
    // value.
    for (int i = 0; i < 40; ++i) {
        auto* a = std::make_unique<KPoint>(i, 0).release();
        auto* b = std::make_unique<KPoint>(i, 10).release();
        data.AddPoint(a);
        data.AddPoint(b);
        data.AddLine(std::make_unique<KLine>(i, 0, i, 10).release());
        auto* value = std::make_unique<KData>("长度" + std::to_string(i), kDataLength).release();
        data.AddData(value);
        data.AddSource(std::make_unique<KSource45Line>(b, a, value).release());
    }
    // Duplicates a slot overwrite or a repeated rule add leaves.
    std::unique_ptr<KPoint> overwritten(data.GetAtPoint(1));
    data.SetAtPoint(1, data.GetAtPoint(0));
    // Re-adding rule 0 tests that EmptyData never frees the same rule twice.
    data.AddSource(data.GetAtSource(0));
    {
        const KAllocationFailure nothing(0, static_cast<size_t>(-1));
        data.EmptyData();  // the sanitizer build reports anything left or freed twice
        // Asked counts the allocations requested while nothing is in scope, and EmptyData must
        // request none.
        EXPECT_EQ(nothing.Asked(), 0u);
    }
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetSourceCount(), 0);
    EXPECT_EQ(data.GetDataCount(), 0);
}

// A document's tables with library rules, and a frame listing some of them.
struct Document {
    KSampleTables sample;
    ListingFrame frame;

    Document() {
        KTableFile::Tables& tables = sample.GetTables();
        KReadData& data = sample.GetReadData();
        // own moves an object into the tables and registers it with the read data, returning the
        // raw pointer the rules and frame use.
        auto own = [&](auto object) {
            auto* raw = object.get();
            tables.objects.push_back(std::move(object));
            data.AddObject(raw);
            return raw;
        };
        auto* a = own(std::make_unique<KPoint>(0, 0));
        auto* b = own(std::make_unique<KPoint>(100, 0));
        auto* d1 = own(std::make_unique<KPoint>(0, -30));
        auto* d2 = own(std::make_unique<KPoint>(-20, 20));
        auto length = std::make_unique<KData>("长度", kDataLength);
        KData* value = length.get();
        tables.values.push_back(std::move(length));
        data.AddData(value);
        // Each rule is listed in the read data and the frame, then owned by the tables.
        auto addRule = [&](std::unique_ptr<KSource> rule) {
            data.AddSource(rule.get());
            frame.AddSource(rule.get());
            tables.rules.push_back(std::move(rule));
        };
        addRule(std::make_unique<KSourceVertPoint>(d1, a, b, a, value));
        addRule(std::make_unique<KSource45Line>(d2, a, value));
        frame.SetName("后片");
        frame.SetFrameTYPE(1);
        frame.SetVisible(0);
        frame.SetCoordinate(KCoordinate(1.5, -2, 3, 4));
        // Every object the read data knows is added, so the frame lists the four points.
        for (int i = 0; i < data.GetObjectSize(); ++i) {
            frame.AddObject(data.GetAtObject(i));
        }
        frame.AddData(value);
    }

    std::string FrameBytes() {
        KFile file;
        // Saving against the sample's read data writes items as indexes into those tables.
        frame.Save(&file, &sample.GetReadData());
        return file.Bytes();
    }
};

TEST(KFrame, RecordRoundTripsOverTablesReloadedThroughTheChainedFactory) {
    Document document;
    KFile file;
    // Tables and frame record go into one file; loading back through a chain namespace with
    // KSNameSpace recreates the library rules from their ids.
    KTableFile::Save(&file, document.sample.GetReadData());
    const std::string frameBytes = document.FrameBytes();
    file.WriteBytes(frameBytes);

    KChainNameSpace chain;
    chain.AddNameSpace(std::make_unique<KSNameSpace>());
    InstalledFactory installed(&chain);
    KFile in(file.Bytes());
    KReadData data;
    KTableFile::Tables tables;
    ASSERT_TRUE(KTableFile::Load(&in, chain, data, tables));
    ListingFrame loaded;
    ASSERT_TRUE(loaded.Load(&in, &data));
    // Load consumes exactly the frame's record, and saving tables and frame again reproduces
    // identical bytes.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetName(), "后片");
    EXPECT_EQ(loaded.GetFrameTYPE(), 1);
    EXPECT_EQ(loaded.GetSourceCount(), 2);
    EXPECT_EQ(loaded.GetAtSource(1)->GetSourceID(), KSource45Line::kSourceID);
    EXPECT_EQ(loaded.GetAtSource(1)->GetConstDataCount(), 1);

    KFile again;
    KTableFile::Save(&again, data);
    loaded.Save(&again, &data);
    EXPECT_EQ(again.Bytes(), file.Bytes());
}

TEST(KFrame, DamagedRecordsFailAndLeaveTheFrameAsItWas) {
    Document document;
    const std::string bytes = document.FrameBytes();
    // Every proper prefix of the record fails and leaves the frame empty and unnamed, so a failed
    // Load keeps no partial state.
    for (size_t size = 0; size < bytes.size(); ++size) {
        ListingFrame frame;
        KFile in(bytes.substr(0, size));
        EXPECT_FALSE(frame.Load(&in, &document.sample.GetReadData())) << size;
        EXPECT_TRUE(frame.IsEmpty()) << size;
        EXPECT_EQ(frame.GetName(), "") << size;
    }
    // A point count far beyond what is left.
    KFile oversized;
    // Zeroed header fields are followed by a point count far larger than the bytes left, which
    // must fail before any point is added.
    oversized.WriteInt(0);
    for (int i = 0; i < 2; ++i) oversized.WriteInt(0);
    for (int i = 0; i < 4; ++i) oversized.WriteDouble(0);
    oversized.WriteInt(0x10000000);
    oversized.WriteInt(0);
    ListingFrame frame;
    KFile in(oversized.Bytes());
    EXPECT_FALSE(frame.Load(&in, &document.sample.GetReadData()));
    EXPECT_EQ(frame.GetPointCount(), 0);
}

TEST(KFrame, RecordIndexesThatNameNothingAddNothing) {
    Document document;
    KReadData& data = document.sample.GetReadData();
    KFile department;
    // Nine lists, each a count and then indexes; only the first has entries, -1, 1 and 0, followed
    // by a rule list of -1 and 0.
    for (int list = 0; list < 9; ++list) {
        department.WriteInt(list == 0 ? 3 : 0);
        if (list == 0) {
            department.WriteInt(-1);
            department.WriteInt(1);  // a line where a point belongs
            department.WriteInt(0);  // the sample's point
        }
    }
    department.WriteInt(2);
    department.WriteInt(-1);
    department.WriteInt(0);
    ListingFrame frame;
    frame.AddPoint(dynamic_cast<KPoint*>(data.GetAtObject(0)));
    KFile in(department.Bytes());
    ASSERT_TRUE(frame.LoadDepartment(&in, &data));
    // Entries that name nothing add nothing; the frame ends with two points and one rule, the read
    // data's rule 0.
    EXPECT_EQ(frame.GetPointCount(), 2);  // appended, not emptied first
    EXPECT_EQ(frame.GetSourceCount(), 1);
    EXPECT_EQ(frame.GetAtSource(0), data.GetAtSource(0));
}

TEST(KFrame, CloneCopiesListsWithoutLinkOrFrameData) {
    Document document;
    KSNameSpace factory;
    KReadCopyData copy(&factory);  // owns the clones
    // Collect registers the frame's items, CreateClone builds clones that copy owns, and Clone
    // fills target with those clones.
    document.frame.Collect(&copy.GetReadData());
    copy.CreateClone();

    ListingFrame target;
    document.frame.Clone(&copy, target);
    // Name, coordinate and list counts are copied, but the link and frame data are not, and the
    // points are clones rather than the originals.
    EXPECT_EQ(target.GetName(), "后片");
    EXPECT_EQ(target.GetCoordinate().value4, 4);
    EXPECT_EQ(target.GetDataFrame(), nullptr);
    EXPECT_EQ(target.GetFrameData().GetVCOMBINEObjectCount(), 0);
    EXPECT_EQ(target.GetPointCount(), document.frame.GetPointCount());
    EXPECT_EQ(target.GetSourceCount(), 2);
    EXPECT_EQ(target.GetAtPoint(0), copy.FindCloneObject(document.frame.GetAtPoint(0)));
    EXPECT_NE(target.GetAtPoint(0), document.frame.GetAtPoint(0));
}

}  // namespace

namespace {

// The duplicate check holds whatever filled the lists: adders, a loaded
// record, a clone, a replaced entry, an inserted rule; a removed item can
// come back once.
TEST(KFrame, AddingWhatIsListedAddsNothingWhateverFilledTheLists) {
    Document document;
    KSNameSpace factory;
    KReadCopyData copy(&factory);
    document.frame.Collect(&copy.GetReadData());
    copy.CreateClone();
    ListingFrame cloned;
    document.frame.Clone(&copy, cloned);
    ASSERT_GT(cloned.GetPointCount(), 0);
    const int points = cloned.GetPointCount();
    // Re-adding the clone's first point and first rule leaves both counts unchanged.
    cloned.AddPoint(cloned.GetAtPoint(0));
    cloned.AddSource(cloned.GetAtSource(0));
    EXPECT_EQ(cloned.GetPointCount(), points);
    EXPECT_EQ(cloned.GetSourceCount(), 2);

    KFile file;
    file.WriteBytes(document.FrameBytes());
    KFile in(file.Bytes());
    ListingFrame loaded;
    ASSERT_TRUE(loaded.Load(&in, &document.sample.GetReadData()));
    ASSERT_GT(loaded.GetPointCount(), 0);
    KPoint* first = loaded.GetAtPoint(0);
    loaded.AddPoint(first);
    EXPECT_EQ(loaded.GetPointCount(), points);
    // Removing the first point lets it come back once, at the end of the list; the second add is
    // refused.
    loaded.RemoveAtPoint(0);
    loaded.AddPoint(first);
    loaded.AddPoint(first);
    EXPECT_EQ(loaded.GetPointCount(), points);
    EXPECT_EQ(loaded.GetAtPoint(points - 1), first);

    Things things;
    ListingFrame frame;
    KPoint* p = things.Make<KPoint>(1, 2);
    KPoint* q = things.Make<KPoint>(3, 4);
    frame.AddPoint(p);
    // SetAtPoint replaces p with q, so adding q is a duplicate while p, no longer listed, is
    // added.
    frame.SetAtPoint(0, q);
    frame.AddPoint(q);
    EXPECT_EQ(frame.GetPointCount(), 1);
    frame.AddPoint(p);
    EXPECT_EQ(frame.GetPointCount(), 2);
    KSource* rule = things.Make<KSourceBox>();
    // A rule inserted against a null reference is still listed, so adding it afterwards leaves one
    // rule.
    frame.InsertAtSource(nullptr, rule, 1);
    frame.AddSource(rule);
    EXPECT_EQ(frame.GetSourceCount(), 1);
}

}  // namespace
