/*
 * Keeps a bed's split lines as one list of positions per axis. Shared helpers work on a single
 * list, and each X or Y method passes on only its own axis from the point or rectangle it takes.
 * Adding or removing a line sorts that list again, while setting a line or loading keeps the order
 * given.
 */
#include "marker/model/split/ksplitgrid.h"

#include <cmath>
#include <utility>

#include "core/draw/kdc.h"
#include "platform/file/kfile.h"

namespace {

using Lines = std::vector<double>;

// Exchange sort: equal values are not exchanged.
void Sort(Lines& lines) {
    for (size_t p = 0; p < lines.size(); ++p) {
        for (size_t q = p + 1; q < lines.size(); ++q) {
            if (lines[q] < lines[p]) std::swap(lines[p], lines[q]);
        }
    }
}

void RemoveAt(Lines& lines, int i) {
    if (i < 0 || static_cast<size_t>(i) >= lines.size()) return;
    lines.erase(lines.begin() + i);
    // Erasing keeps the order, so this sort only matters when SetAt had left the list out of
    // order.
    Sort(lines);
}

void SetAt(Lines& lines, int i, double v) {
    if (i >= 0 && static_cast<size_t>(i) < lines.size()) lines[i] = v;
}

void Scale(Lines& lines, double factor) {
    for (double& v : lines) v *= factor;
}

// A shrink ratio r becomes r / (1 - r): r = 0.2 gives 0.25, and ReverseShrink then divides by
// 1.25, which multiplies by 0.8. An r of 1 would divide by zero, so it gives 1.
double ReverseFactor(double ratio) { return ratio == 1 ? 1 : ratio / (1 - ratio); }

int Find(const Lines& lines, double v, double tolerance) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // Both bounds are strict: with tolerance 2, a line at 10 matches 8.5 but neither 8 nor 12.
        if (lines[i] - tolerance < v && v < lines[i] + tolerance) return static_cast<int>(i);
    }
    return -1;
}

int OnRange(const Lines& lines, double lo, double hi) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lo <= lines[i] && lines[i] <= hi) return static_cast<int>(i);
    }
    return -1;
}

int Nearest(const Lines& lines, double& d, double lo, double hi) {
    d = 0;
    const int i = OnRange(lines, lo, hi);
    if (i >= 0) {
        const double s = lines[i];
        // For lo 10, hi 20 and a line at 12, the low edge is nearer, so d = 2 moves the rectangle
        // until x1 lies on 12.
        d = std::fabs(s - hi) > std::fabs(s - lo) ? s - lo : s - hi;
    }
    return i;
}

void SaveLines(KFile* file, const Lines& lines) {
    file->WriteInt(static_cast<int32_t>(lines.size()));
    for (double v : lines) file->WriteDouble(v);
}

// The current form reads n values, the old form n - 1.
bool LoadLines(KFile* file, Lines& lines, bool oldForm) {
    int32_t n = 0;
    if (!file->ReadInt(n)) return false;
    // In the old form, n = 3 reads two values and n of 1 or less reads none; in the current form a
    // negative n fails. The count is capped by how many doubles fit in the bytes left.
    const int32_t values = oldForm ? (n <= 1 ? 0 : n - 1) : n;
    if (values < 0 || static_cast<size_t>(values) > file->Remaining() / sizeof(double)) {
        file->SetFailed();
        return false;
    }
    for (int32_t i = 0; i < values; ++i) {
        double v = 0;
        file->ReadDouble(v);
        lines.push_back(v);
    }
    return file->ok();
}

}  // namespace

KSplitGrid::~KSplitGrid() = default;

KSplitGrid& KSplitGrid::operator=(const KSplitGrid& other) {
    m_x = other.m_x;
    m_y = other.m_y;
    return *this;
}

void KSplitGrid::AddXSplit(double x) {
    m_x.push_back(x);
    Sort(m_x);
}

void KSplitGrid::AddYSplit(double y) {
    m_y.push_back(y);
    Sort(m_y);
}

void KSplitGrid::SetAtXSplit(int i, double v) { SetAt(m_x, i, v); }
void KSplitGrid::SetAtYSplit(int i, double v) { SetAt(m_y, i, v); }
void KSplitGrid::RemoveAtXSplit(int i) { RemoveAt(m_x, i); }
void KSplitGrid::RemoveAtYSplit(int i) { RemoveAt(m_y, i); }

void KSplitGrid::Shrink(double fx, double fy) {
    // With f = -1, scaling by 1 + f would put every line at 0, so that axis is left alone; f =
    // 0.05 multiplies each position by 1.05.
    if (fx != -1) Scale(m_x, 1 + fx);
    if (fy != -1) Scale(m_y, 1 + fy);
}

void KSplitGrid::ReverseShrink(double rx, double ry) {
    const double fx = ReverseFactor(rx);
    const double fy = ReverseFactor(ry);
    if (fx != -1 && fx != 0) Scale(m_x, 1 / (1 + fx));
    if (fy != -1 && fy != 0) Scale(m_y, 1 / (1 + fy));
}

int KSplitGrid::FindSplitX(const KDC* dc, double x, double) const {
    // The tolerance is 4 device units, converted by the device context into the lines' logical
    // units.
    return Find(m_x, x, dc->DToLLen(4.0));
}

int KSplitGrid::FindSplitY(const KDC* dc, double, double y) const {
    return Find(m_y, y, dc->DToLLen(4.0));
}

int KSplitGrid::RectOnSplitX(double x1, double, double x2, double) const {
    return OnRange(m_x, x1, x2);
}

int KSplitGrid::RectOnSplitY(double, double y1, double, double y2) const {
    return OnRange(m_y, y1, y2);
}

int KSplitGrid::NearestSplitX(double& d, double x1, double, double x2, double) const {
    return Nearest(m_x, d, x1, x2);
}

int KSplitGrid::NearestSplitY(double& d, double, double y1, double, double y2) const {
    return Nearest(m_y, d, y1, y2);
}

int KSplitGrid::NearestSplit(double& dx, double& dy, double x1, double y1, double x2,
                             double y2) const {
    const int ix = NearestSplitX(dx, x1, y1, x2, y2);
    const int iy = NearestSplitY(dy, x1, y1, x2, y2);
    return ix < 0 && iy < 0 ? 0 : 1;
}

bool KSplitGrid::Save(KFile* file) const {
    SaveLines(file, m_x);
    SaveLines(file, m_y);
    return file->ok();
}

bool KSplitGrid::Load(KFile* file, double version) {
    const bool oldForm = version < 5.0;
    Lines x;
    Lines y;
    if (!LoadLines(file, x, oldForm) || !LoadLines(file, y, oldForm)) return false;
    m_x = std::move(x);
    m_y = std::move(y);
    return true;
}
