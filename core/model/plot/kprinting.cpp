/*
 * Wraps the plotting server's component objects. Free functions create them by class identifier
 * and shape text, while KPrinting forwards queries and commands to one print-manage object that it
 * creates on demand and releases in its destructor. Most getters pass a 32-bit out-parameter
 * preset to zero and widen it to long, so a failed call reads as 0. Only Create checks the queue
 * pointer, so Create must succeed before the other members are called.
 */
#include "core/model/plot/kprinting.h"

#include <cmath>

#include "platform/component/kcomruntime.h"
#include "plotserver/interfaces/vzplotids.h"

namespace {
// In-process or local server, as every client of the plotting server asks.
constexpr uint32_t kServerContext = 5;

template <class Interface>
Interface* Create(const KGuid& clsid) {
    void* object = nullptr;
    // A failing HRESULT yields null, and the object pointer is then not used.
    if (FAILED(CoCreateInstance(clsid, nullptr, kServerContext, Interface::Iid, &object))) {
        return nullptr;
    }
    return static_cast<Interface*>(object);
}
}  // namespace

IIPolyline* CreatePolyline() {
    return Create<IIPolyline>(CLSID_IPolyline);
}

IIPrintText* CreatePrintText() {
    return Create<IIPrintText>(CLSID_IPrintText);
}

IIPrintFile* CreatePrintFile() {
    return Create<IIPrintFile>(CLSID_IPrintFile);
}

IIPrintManage* CreatePrintManage() {
    return Create<IIPrintManage>(CLSID_IPrintManage);
}

void ShapeTextStrokes(const std::string& text, long hdc, double x, double y, double charWidth,
                      double charHeight, double radians,
                      const std::function<void(double x1, double y1, double x2, double y2)>& segment) {
    IIPrintText* shaper = CreatePrintText();
    if (!shaper) return;
    shaper->put_Text(text.c_str());
    IIComline* strokes = nullptr;
    // The HRESULT is ignored; only a non-null stroke list is read.
    shaper->GetTextShape(&strokes, static_cast<int32_t>(hdc), x, y, charWidth, charHeight, radians);
    if (strokes) {
        // (sin, cos) is the print file's down across the line; the cell runs
        // a cell height up from (x, y), and is mirrored about its middle.
        const double downX = std::sin(radians), downY = std::cos(radians);
        // middle is the centre of the cell, half a cell height back along down from (x, y); with
        // radians 0, down is (0, 1), so for y 10 and height 4 middle has y 8.
        const double middleX = x - 0.5 * charHeight * downX, middleY = y - 0.5 * charHeight * downY;
        const auto turn = [&](double& px, double& py) {
            // off is twice the signed distance along down from the middle, so subtracting it
            // reflects the point across the line through middle; with middle y 8, a point at y 9
            // goes to y 7.
            const double off = 2 * ((px - middleX) * downX + (py - middleY) * downY);
            px -= off * downX;
            py -= off * downY;
        };
        int32_t count = 0;
        strokes->get_Count(&count);
        // Points come in pairs, one segment per pair; an odd last point is ignored.
        for (int32_t i = 0; i + 1 < count; i += 2) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            strokes->GetAt(i, &x1, &y1);
            strokes->GetAt(i + 1, &x2, &y2);
            turn(x1, y1);
            turn(x2, y2);
            segment(x1, y1, x2, y2);
        }
        strokes->Release();
    }
    shaper->Release();
}

bool WritePLTFile(IIPrintFile* file, const std::string& path) {
    // Only S_OK counts; other success codes report false, as does a null file.
    return file && file->WritePLTFile(path.c_str()) == S_OK;
}

void ReleasePrintFile(IIPrintFile* file) {
    if (file) {
        file->Release();
    }
}

KPrinting::~KPrinting() {
    if (m_manage) {
        m_manage->Release();
    }
}

int KPrinting::Create() {
    // Repeated calls reuse the held queue rather than create another.
    if (!m_manage) {
        m_manage = CreatePrintManage();
    }
    return m_manage ? 1 : 0;
}

double KPrinting::GetScale() {
    double scale = 0;
    m_manage->get_Scale(&scale);
    return scale;
}

void KPrinting::GetOffset(long& x, long& y) {
    int32_t ox = 0, oy = 0;
    m_manage->get_XOffset(&ox);
    m_manage->get_YOffset(&oy);
    x = ox;
    y = oy;
}

long KPrinting::GetFontSize() {
    int32_t value = 0;
    m_manage->get_FontSize(&value);
    return value;
}

long KPrinting::GetFontSizeMin() {
    int32_t value = 0;
    m_manage->get_FontSizeMin(&value);
    return value;
}

long KPrinting::GetFontFixed() {
    int32_t value = 0;
    m_manage->get_FontFixed(&value);
    return value;
}

long KPrinting::GetPage(long& length, long& width) {
    int32_t l = 0, w = 0;
    const HRESULT result = m_manage->GetPage(&l, &w);
    length = l;
    width = w;
    // Unlike the other getters, this returns the HRESULT, so callers can tell a failure from a
    // zero page size.
    return result;
}

long KPrinting::GetPageNumX(IIPrintFile* file) {
    int32_t x = 0, y = 0;
    m_manage->GetPageNum(file, &x, &y);
    return x;
}

long KPrinting::GetPageNumY(IIPrintFile* file) {
    int32_t x = 0, y = 0;
    m_manage->GetPageNum(file, &x, &y);
    return y;
}

long KPrinting::GetHPPageNum(IIPrintFile* file, long width, long height) {
    int32_t pages = 0;
    m_manage->GetHPPageNum(file, static_cast<int32_t>(width), static_cast<int32_t>(height), &pages);
    return pages;
}

long KPrinting::GetCount() {
    int32_t count = 0;
    m_manage->get_Count(&count);
    return count;
}

int KPrinting::GetPageNum(IIPrintFile* file) {
    int32_t x = 0, y = 0;
    m_manage->GetPageNum(file, &x, &y);
    // For 3 pages across and 2 down this gives 6.
    return x * y;
}

IIPrintFile* KPrinting::GetAt(int i) {
    IIPrintFile* file = nullptr;
    if (FAILED(m_manage->GetAt(i, &file))) return nullptr;
    return file;
}

int KPrinting::Find(IIPrintFile* file) {
    const long count = GetCount();
    for (int i = 0; i < count; ++i) {
        // Each index costs one server call, so the search is linear in the queue length.
        if (GetAt(i) == file) return i;
    }
    return -1;
}

long KPrinting::Add(IIPrintFile* file) {
    return m_manage->Add(file);
}

long KPrinting::RemoveAt(long index) {
    return m_manage->RemoveAt(static_cast<int32_t>(index));
}

int KPrinting::Play(long index) {
    return m_manage->Play(static_cast<int32_t>(index)) == S_OK ? 1 : 0;
}

long KPrinting::PrintHP(long index, long hdc, long width, long height) {
    // The server takes the device handle before the index, the reverse of this method's order.
    return m_manage->PrintHP(static_cast<int32_t>(hdc), static_cast<int32_t>(index),
                             static_cast<int32_t>(width), static_cast<int32_t>(height));
}

long KPrinting::EditPOLT() {
    return m_manage->EditPOLT();
}
