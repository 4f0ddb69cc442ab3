/*
 * Tests the plot-file object through its interface: its bounding box, transforms, reference
 * counting, the queue it refers to, dash expansion when a PLT file is written, cloning, and how
 * single geometry objects behave. The fixture creates a fresh file for each test and releases it
 * before the base TearDown. That order matters, because the base TearDown checks that every object
 * made during the test is gone. PointsAt reads a polyline's points back, rounded, so they can be
 * compared with exact literals.
 */
#include "plotserver/tests/plottestsupport.h"

#include <cmath>
#include <vector>

namespace {

// Pi over two to eleven digits; the transform test rounds its results to 1e-6, which hides the
// small error.
constexpr double kQuarterTurn = 1.57079632679;

using Points = std::vector<std::pair<double, double>>;

class PrintFileTest : public PlotServerTest {
protected:
    void SetUp() override {
        PlotServerTest::SetUp();
        m_file = Create<IIPrintFile>(CLSID_IPrintFile);
    }
    // The file must be released before the base TearDown compares lock counts, or the file would
    // still count as live.
    void TearDown() override {
        m_file->Release();
        PlotServerTest::TearDown();
    }

    // GetAt hands out the stored object without a new reference: it is not released here. The
    // reference taken by QueryInterface is released before returning.
    Points PointsAt(int32_t index) {
        IUnknown* object = nullptr;
        EXPECT_EQ(m_file->GetAt(index, &object), S_OK);
        void* raw = nullptr;
        EXPECT_EQ(object->QueryInterface(IID_IIPolyline, &raw), S_OK);
        auto* polyline = static_cast<IIPolyline*>(raw);
        Points points;
        int32_t count = 0;
        polyline->get_Count(&count);
        for (int32_t i = 0; i < count; ++i) {
            double x = 0, y = 0;
            polyline->GetAt(i, &x, &y);
            // Rounding to 1e-9 removes floating-point noise from the transforms, and adding 0.0
            // turns a negative zero into plus zero, so failure messages print 0.
            points.emplace_back(std::round(x * 1e9) / 1e9 + 0.0, std::round(y * 1e9) / 1e9 + 0.0);
        }
        polyline->Release();
        return points;
    }
    int32_t Count() {
        int32_t count = 0;
        m_file->get_Count(&count);
        return count;
    }

    IIPrintFile* m_file = nullptr;
};

}  // namespace

TEST_F(PrintFileTest, BoxCountsPolylinesOnly) {
    double l = 1, t = 1, r = 1, b = 1;
    m_file->GetRect(&l, &t, &r, &b);
    // An empty file reports a box whose four values add up to 0, so the starting values of 1 were
    // overwritten.
    EXPECT_EQ(l + t + r + b, 0);
    IIPoint* point = Create<IIPoint>(CLSID_IPoint);
    point->SetPoint(-100, -100);
    m_file->Add(point);
    m_file->Add(MakePolyline({{10, 5}, {30, 25}}));
    m_file->GetRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 10);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(r, 30);
    EXPECT_EQ(b, 25);
    // ResizeData moves the polyline so its box starts at the origin: (10, 5) becomes (0, 0) and
    // (30, 25) becomes (20, 20). The point stays at index 0, so the polyline is read at index 1.
    m_file->ResizeData();
    EXPECT_EQ(PointsAt(1), (Points{{0, 0}, {20, 20}}));
    // A null pointer in any output parameter makes GetRect fail with E_POINTER.
    EXPECT_EQ(m_file->GetRect(&l, nullptr, &r, &b), E_POINTER);
}

TEST_F(PrintFileTest, TransformsEndAtTheOrigin) {
    struct Case { const char* name; HRESULT (*apply)(IIPrintFile*); Points in, out; };
    // Every transform except Move then shifts the result so its smallest x and y are 0. Rotating
    // (10, 0) a quarter turn gives (0, −10), and the shift by 10 gives (0, 10). Even a zero angle
    // shifts (2, 3) and (4, 3) to (0, 0) and (2, 0). Move adds its offsets and does not shift: (2,
    // 3) becomes (3, 1).
    const Case cases[] = {
        {"MirrorLToR", [](IIPrintFile* f) { return f->MirrorLToR(); },
         {{0, 0}, {10, 0}, {10, 5}}, {{10, 0}, {0, 0}, {0, 5}}},
        {"MirrorUToD", [](IIPrintFile* f) { return f->MirrorUToD(); },
         {{0, 0}, {10, 0}, {10, 5}}, {{0, 5}, {10, 5}, {10, 0}}},
        {"Rotate", [](IIPrintFile* f) { return f->Rotate(kQuarterTurn); },
         {{0, 0}, {10, 0}}, {{0, 10}, {0, 0}}},
        {"Rotate 0", [](IIPrintFile* f) { return f->Rotate(0); }, {{2, 3}, {4, 3}}, {{0, 0}, {2, 0}}},
        {"Move", [](IIPrintFile* f) { return f->Move(1, -2); }, {{2, 3}}, {{3, 1}}},
    };
    for (const Case& c : cases) {
        // Clearing the file before each case releases the previous case's polyline, so each case
        // starts from a single polyline.
        m_file->EmptyData();
        IIPolyline* polyline = Create<IIPolyline>(CLSID_IPolyline);
        for (const auto& [x, y] : c.in) polyline->Add(x, y);
        m_file->Add(polyline);
        EXPECT_EQ(c.apply(m_file), S_OK);
        Points got = PointsAt(0);
        for (auto& [x, y] : got) {
            x = std::round(x * 1e6) / 1e6 + 0.0;
            y = std::round(y * 1e6) / 1e6 + 0.0;
        }
        EXPECT_EQ(got, c.out) << c.name;
    }
}

TEST_F(PrintFileTest, ListOwnsOneReferenceEach) {
    IIPolyline* kept = MakePolyline({{0, 0}, {1, 1}});
    m_file->Add(kept);
    m_file->Add(MakePolyline({{0, 0}, {2, 2}}));
    m_file->Add(MakePolyline({{0, 0}, {3, 3}}));
    // The extra reference keeps the removed polyline alive. Release then returns 0, which shows
    // the list held exactly one reference and RemoveAt gave it up.
    kept->AddRef();
    EXPECT_EQ(m_file->RemoveAt(0), S_OK);
    EXPECT_EQ(kept->Release(), 0u);
    EXPECT_EQ(Count(), 2);

    // Indexes outside the list change nothing.
    IIPolyline* other = MakePolyline({{5, 5}});
    IUnknown* lent = nullptr;
    // With two entries, -1 and 2 fall on either side of the valid range.
    for (int32_t index : {-1, 2}) {
        EXPECT_EQ(m_file->RemoveAt(index), E_INVALIDARG);
        EXPECT_EQ(m_file->GetAt(index, &lent), E_INVALIDARG);
        EXPECT_EQ(m_file->SetAt(index, other), E_INVALIDARG);
    }
    // put_Count can only shorten the list: a count of 3 is above the current 2 and is refused.
    EXPECT_EQ(m_file->put_Count(3), E_INVALIDARG);
    EXPECT_EQ(m_file->GetAt(0, nullptr), E_POINTER);
    EXPECT_EQ(m_file->Add(nullptr), E_POINTER);
    EXPECT_EQ(Count(), 2);
    // SetAt and put_Count release what they replace or cut off.
    EXPECT_EQ(m_file->SetAt(0, other), S_OK);
    EXPECT_EQ(PointsAt(0), (Points{{5, 5}}));
    EXPECT_EQ(m_file->put_Count(1), S_OK);
    EXPECT_EQ(Count(), 1);
}

TEST_F(PrintFileTest, PrintManageReferenceIsHeldAndGivenBack) {
    IIPrintManage* queue = Create<IIPrintManage>(CLSID_IPrintManage);
    m_file->put_PrintManage(queue);
    IUnknown* lent = nullptr;
    m_file->get_PrintManage(&lent);
    EXPECT_EQ(lent, queue);
    // Release returns 2 after the extra AddRef: one reference from creation and one held by the
    // file. So get_PrintManage lends the pointer without adding a reference. Setting nullptr gives
    // the file's reference back.
    queue->AddRef();
    EXPECT_EQ(queue->Release(), 2u);  // the caller's and the plot file's
    m_file->put_PrintManage(nullptr);
    EXPECT_EQ(queue->Release(), 0u);
}

TEST_F(PrintFileTest, LineTypesExpandIntoPiecesOnWrite) {
    m_file->Add(MakePolyline({{0, 0}, {20, 0}}, 2, 1));
    m_file->Add(MakePolyline({{0, 10}, {5, 10}}, 0, 7));
    // Writing the PLT file also rewrites the list in place: each patterned line is replaced by
    // solid pieces, and the line with type 7 is removed.
    ASSERT_EQ(m_file->WritePLTFile((Folder() / "a.plt").c_str()), S_OK);
    // Dashes 0-4, 8-12, 16-20 and no gaps; the unknown line type is gone.
    ASSERT_EQ(Count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        IUnknown* object = nullptr;
        m_file->GetAt(i, &object);
        void* raw = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IIPolyline, &raw), S_OK);
        auto* piece = static_cast<IIPolyline*>(raw);
        int32_t data = 0, type = 9;
        piece->get_Data(&data);
        piece->get_LineType(&type);
        EXPECT_EQ(data, 2);
        EXPECT_EQ(type, 0);
        piece->Release();
        // Each piece is 4 long in x and keeps pen 2.
        EXPECT_EQ(PointsAt(i)[1].first - PointsAt(i)[0].first, 4);
    }
}

// With no line types to expand, writing leaves the same objects in the same order: the point is
// still the very object that was added.
TEST_F(PrintFileTest, SolidListIsLeftUntouched) {
    IIPoint* point = Create<IIPoint>(CLSID_IPoint);
    m_file->Add(point);
    m_file->Add(MakePolyline({{0, 0}, {20, 0}}));
    ASSERT_EQ(m_file->WritePLTFile((Folder() / "a.plt").c_str()), S_OK);
    IUnknown* first = nullptr;
    m_file->GetAt(0, &first);
    EXPECT_EQ(first, static_cast<IUnknown*>(point));
    EXPECT_EQ(Count(), 2);
}

TEST_F(PrintFileTest, CloneCopiesGeometryButNotTextsOrSettings) {
    IIPoint* point = Create<IIPoint>(CLSID_IPoint);
    point->put_Name("p");
    point->put_PointType(3);
    point->SetPoint(1, 2);
    m_file->Add(point);
    m_file->Add(MakePolyline({{0, 0}, {4, 4}}, 1, 2));
    IIPrintText* text = Create<IIPrintText>(CLSID_IPrintText);
    m_file->Add(text);
    m_file->put_Name("job");
    m_file->put_Scale(2);
    m_file->put_XOffset(30);

    IIPrintFile* copy = nullptr;
    // The clone copies the point and the polyline but not the text, so its count is 2. It keeps
    // the name, but its scale and x offset read 0 instead of 2 and 30.
    ASSERT_EQ(m_file->Clone(&copy), S_OK);
    ASSERT_NE(copy, nullptr);
    int32_t count = 0, offset = -1, data = 0, type = 0;
    double scale = -1;
    std::string name;
    copy->get_Count(&count);
    copy->get_Name(&name);
    copy->get_Scale(&scale);
    copy->get_XOffset(&offset);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(name, "job");
    EXPECT_EQ(scale, 0);
    EXPECT_EQ(offset, 0);
    IUnknown* object = nullptr;
    copy->GetAt(0, &object);
    void* raw = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IIPoint, &raw), S_OK);
    auto* copiedPoint = static_cast<IIPoint*>(raw);
    // The point is copied into a new object with the same position, point type and name.
    EXPECT_NE(copiedPoint, point);
    double x = 0, y = 0;
    copiedPoint->GetPoint(&x, &y);
    copiedPoint->get_PointType(&type);
    copiedPoint->get_Name(&name);
    EXPECT_EQ(x + y, 3);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(name, "p");
    copiedPoint->Release();
    copy->GetAt(1, &object);
    ASSERT_EQ(object->QueryInterface(IID_IIPolyline, &raw), S_OK);
    auto* copiedLine = static_cast<IIPolyline*>(raw);
    copiedLine->get_Data(&data);
    copiedLine->get_LineType(&type);
    copiedLine->get_Count(&count);
    EXPECT_EQ(data, 1);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(count, 2);
    copiedLine->Release();
    copy->Release();
    EXPECT_EQ(m_file->Clone(nullptr), E_POINTER);
}

TEST_F(PrintFileTest, GeometryObjectsAnswerTheirOwnInterfacesOnly) {
    IIComline* comline = Create<IIComline>(CLSID_IComline);
    void* raw = nullptr;
    EXPECT_EQ(comline->QueryInterface(IID_IIPolyline, &raw), E_NOINTERFACE);
    EXPECT_EQ(raw, nullptr);
    // The point is added to the comline after the comline went into the file. The box still sums
    // to 0, because only polylines are measured.
    m_file->Add(comline);  // not a polyline: not measured
    double l = 1, t = 1, r = 1, b = 1;
    comline->Add(50, 50);
    m_file->GetRect(&l, &t, &r, &b);
    EXPECT_EQ(l + t + r + b, 0);

    IIPolyline* polyline = Create<IIPolyline>(CLSID_IPolyline);
    int32_t count = -1, type = -1, data = -1;
    polyline->get_Count(&count);
    polyline->get_LineType(&type);
    polyline->get_Data(&data);
    EXPECT_EQ(count + type + data, 0);
    // Growing to 3 adds points at (0, 0). After the three SetAt calls, RemoveAt(0) moves every
    // later point down one index, so index 0 holds (2, 2) and only indexes 0 and 1 remain.
    polyline->put_Count(3);
    double x = 1, y = 1;
    polyline->GetAt(2, &x, &y);
    EXPECT_EQ(x + y, 0);
    polyline->SetAt(0, 1, 1);
    polyline->SetAt(1, 2, 2);
    polyline->SetAt(2, 3, 3);
    polyline->RemoveAt(0);
    polyline->GetAt(0, &x, &y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(polyline->RemoveAt(2), E_INVALIDARG);
    EXPECT_EQ(polyline->SetAt(-1, 0, 0), E_INVALIDARG);
    EXPECT_EQ(polyline->put_Count(-1), E_INVALIDARG);
    EXPECT_EQ(polyline->GetAt(5, &x, &y), E_INVALIDARG);
    // A null name is stored as an empty string.
    polyline->put_Name(nullptr);
    std::string name = "x";
    polyline->get_Name(&name);
    EXPECT_EQ(name, "");
    polyline->Release();
}
