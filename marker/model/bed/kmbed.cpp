/*
 * Holds a marker bed: the source files whose pieces are to be placed, the placed groups that copy
 * those pieces, the material with its stripe grid, and an optional back bed. Groups point to their
 * source pieces in memory. On disk the link is an index into the flattened source list in
 * GetFMakerendingA order, so Clone and Load rebuild links only after the files are in place. The
 * counting methods compare planned pieces and sets, taken from source quantities, with what the
 * groups place, counting the two halves of a split once by their shared identifier.
 * FillArrangeInfo stores these results with length, width, area and utilisation, and the grid
 * helpers locate and snap coordinates on the material's stripes.
 */
#include "marker/model/bed/kmbed.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kmath.h"
#include "marker/model/geometry/kmshrink.h"
#include "platform/file/kfile.h"

namespace {

// Converts integer coordinates in thousandths of a millimetre to millimetres, and square units to
// square millimetres when applied on both axes.
constexpr double kMmPerUnit = 0.001;

// The rectangle of one piece, started at its own first vertex.
void PieceRect(const KMMarkEnding& piece, int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
    l = t = r = b = 0;
    piece._Rect(l, t, r, b);
}

// The shoelace area in square millimetres of a closed vertex list.
template <class Line>
double RingArea(const Line& line) {
    // Each edge adds (x_j - x_i)(y_i + y_j)/2 and the last edge closes back to vertex 0. For
    // example the square (0,0),(1000,0),(1000,1000),(0,1000) sums to -1 and gives 1 mm² after
    // fabs. An empty line gives 0.
    const int n = line.GetPointCount();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        sum += (line.x[j] - line.x[i]) * kMmPerUnit * (line.y[i] + line.y[j]) * kMmPerUnit / 2;
    }
    return std::fabs(sum);
}

// A whole-millimetre value as an integer, held within range.
int64_t WholeMillimetres(double v) {
    if (!std::isfinite(v)) return 0;
    // A non-finite input gives 0, and the clamp keeps the conversion to int64 defined for huge
    // values.
    return static_cast<int64_t>(std::clamp(std::trunc(v), -9e15, 9e15));
}

// The cell of coordinate v on stripes of repeat s from offset o, and where v
// lies within it.
void Cell(double v, double o, double s, int& index, double& r) {
    const int64_t whole = WholeMillimetres(s);
    // Without an offset the index is the whole-millimetre coordinate divided by the
    // whole-millimetre repeat. For example v 25.7 with s 10 gives 25/10 = 2 and r = 5.7. A repeat
    // below 1 mm truncates to 0 and gives index 0.
    if (o == 0) {
        const int64_t c = whole == 0 ? 0 : WholeMillimetres(v) / whole;
        index = static_cast<int>(std::clamp<int64_t>(c, INT32_MIN, INT32_MAX));
        r = v - index * s;
    } else if (o <= v) {
        const int64_t c = whole == 0 ? 0 : WholeMillimetres(v - o) / whole;
        index = static_cast<int>(std::clamp<int64_t>(c + 1, INT32_MIN, INT32_MAX));
        r = v - o - static_cast<double>(c) * s;
    } else {
        // Left of the offset the point lies in cell 0, and r is the coordinate itself.
        index = 0;
        r = v;
    }
}

// The sub-stripe positions of one direction, paired with their colours.
std::vector<double> SubStripes(const KMaterial& m, bool alongX) {
    std::vector<double> subs;
    const int n = alongX ? m.GetXSubStripCount() : m.GetYSubStripCount();
    for (int i = 0; i < n; ++i) subs.push_back(alongX ? m.GetAtXSubStrip(i) : m.GetAtYSubStrip(i));
    return subs;
}

// The snapped coordinate of one direction: the nearest stripe line, or the
// nearest middle between lines, of the cell under v.
double SnapCross(double v, double o, double s, const std::vector<double>& subs) {
    int index = 0;
    double r = 0;
    Cell(v, o, s, index, r);
    // A negative cell index leaves the coordinate as it was.
    if (index < 0) return v;
    const double line = index * s + o;
    // The cell's two bounding lines compete first, the nearer of r and s - r winning, and each
    // sub-stripe offset may then beat them. For example r 7, s 10, sub 5: the lines are 7 and 3
    // away, and the sub-stripe at 2 away wins. Ties keep the earlier candidate.
    double best = std::fabs(r - s) < std::fabs(r) ? line + s : line;
    double distance = std::min(std::fabs(r - s), std::fabs(r));
    for (double sub : subs) {
        if (std::fabs(sub - r) < distance) {
            distance = std::fabs(sub - r);
            best = line + sub;
        }
    }
    return best;
}

double SnapCentre(double v, double o, double s, const std::vector<double>& subs) {
    int index = 0;
    double r = 0;
    Cell(v, o, s, index, r);
    if (index < 0) return v;
    const double line = index * s + o;
    // Without sub-stripes the result is the middle between this cell's line and the next one.
    if (subs.empty()) return (line + ((static_cast<double>(index) + 1) * s + o)) / 2;
    // The candidates are the middle from the line to the first sub-stripe, the middle from the
    // last sub-stripe to the next line, and the middles between neighbouring sub-stripes. The one
    // nearest r wins, and on a tie the first offered is kept.
    double best = line + subs[0] / 2;
    double distance = std::fabs(subs[0] / 2 - r);
    auto offer = [&](double middle) {
        if (std::fabs(middle - r) < distance) {
            distance = std::fabs(middle - r);
            best = line + middle;
        }
    };
    offer((subs.back() + s) / 2);
    for (size_t k = 0; k + 1 < subs.size(); ++k) offer((subs[k] + subs[k + 1]) / 2);
    return best;
}

// The stripe line or sub-stripe of one direction nearest to either of two
// coordinates.
bool NearestLine(double& from, double& line, double range, double o, double s,
                 const std::vector<double>& subs, double a, double b) {
    bool found = false;
    double best = 0;
    auto offer = [&](double l) {
        for (double v : {a, b}) {
            // Both input coordinates are tried against each line, and pairs are compared by the
            // size of their gap. The first pair found keeps a tie. from reports which coordinate
            // won and line the line it is nearest.
            if (!found || std::fabs(l - v) < std::fabs(best)) {
                best = l - v;
                from = v;
                line = l;
                found = true;
            }
        }
    };
    // This is one more line than the whole repeats that fit. For example range 95 with s 10 gives
    // 10 lines at o, o+10 and so on, and lines outside 0..range are skipped below.
    const double lines = std::trunc(range / s + 1);
    // More lines than any bed shows are not looked at.
    const int n = lines > 0 && lines < 1e6 ? static_cast<int>(lines) : 0;
    for (int i = 0; i < n; ++i) {
        const double l = i * s + o;
        if (0 <= l && l <= range) offer(l);
    }
    for (int i = 0; i < n; ++i) {
        for (double sub : subs) {
            const double f = i * s + o + sub;
            // Sub-stripes are taken in order within each repeat, and the walk of that repeat stops
            // at the first one outside the range.
            if (f < 0 || f > range) break;
            offer(f);
        }
    }
    return found;
}

}  // namespace

KMBed::~KMBed() = default;

void KMBed::Clone(KMBed* target) const {
    if (target == nullptr || target == this) return;
    target->m_bedInfo = m_bedInfo;
    target->m_material = m_material;
    target->m_switches = m_switches;
    target->m_markMode = m_markMode;
    target->m_arrangeInfo = m_arrangeInfo;
    // Files are copied first so that target's source pieces exist before any group link is
    // resolved.
    for (const auto& file : m_files) target->AddFile(std::make_unique<KMFile>(*file));
    for (const auto& group : m_arranges) {
        auto copy = std::make_unique<KMArrange>();
        group->Clone(copy.get());
        // The link is carried over by position in the flattened source list and looked up in
        // target's list. It lands on the copied piece only when target had no files before the
        // call. A group without a known source gets null.
        const int source = FindFMarkEnding(group->GetSrcMarkEnding());
        copy->SetSrcMarkEnding(source < 0 ? nullptr : target->FindFMarkEnding(source));
        target->AddArrange(std::move(copy));
    }
    // The back bed is cloned recursively into a fresh bed that target then owns.
    if (m_backBed) {
        auto back = std::make_unique<KMBed>();
        m_backBed->Clone(back.get());
        target->SetBackBed(std::move(back));
    }
}

void KMBed::AddFile(std::unique_ptr<KMFile> file) {
    if (file) m_files.push_back(std::move(file));
}

// Ownership of the removed file passes to the caller, and an index out of range gives null with
// the list unchanged.
std::unique_ptr<KMFile> KMBed::RemoveAtFile(int i) {
    if (i < 0 || i >= static_cast<int>(m_files.size())) return nullptr;
    std::unique_ptr<KMFile> taken = std::move(m_files[i]);
    m_files.erase(m_files.begin() + i);
    return taken;
}

void KMBed::AddArrange(std::unique_ptr<KMArrange> group) {
    if (group) m_arranges.push_back(std::move(group));
}

// The group is found by pointer. The caller takes ownership, and a group not on this bed gives
// null.
std::unique_ptr<KMArrange> KMBed::RemoveArrange(const KMArrange* group) {
    const int i = FindMArrange(group);
    if (i < 0) return nullptr;
    std::unique_ptr<KMArrange> taken = std::move(m_arranges[i]);
    m_arranges.erase(m_arranges.begin() + i);
    return taken;
}

// Drops every group from position count on. A count at or past the end does nothing.
void KMBed::RemoveArrangesFrom(size_t count) {
    if (count < m_arranges.size()) {
        m_arranges.erase(m_arranges.begin() + static_cast<long>(count), m_arranges.end());
    }
}

void KMBed::SetTempLeftTop(int32_t x, int32_t y) {
    m_tempLeft = x;
    m_tempTop = y;
}

void KMBed::SetTempRightBottom(int32_t x, int32_t y) {
    m_tempRight = x;
    m_tempBottom = y;
}

void KMBed::GetRange(double& length, double& width) const {
    length = m_bedInfo.GetLength();
    width = m_material.GetMatWidth();
}

void KMBed::GetMarkerRange(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) const {
    x0 = m_tempLeft;
    y0 = m_tempTop;
    // The right and bottom edges are the bed length and material width times 1000, truncated, plus
    // the stored right-bottom offsets. For example a length of 1.5 with offset 200 gives 1700.
    x1 = KIPoint::Trunc(std::trunc(m_bedInfo.GetLength() * 1000) + m_tempRight);
    y1 = KIPoint::Trunc(std::trunc(m_material.GetMatWidth() * 1000) + m_tempBottom);
}

// Only the first piece of each group is measured, and empty groups are skipped. If no group has a
// piece the outputs are left as the caller set them.
void KMBed::_Rect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
    bool first = true;
    for (const auto& group : m_arranges) {
        if (group->GetCount() == 0) continue;
        int32_t pl = 0, pt = 0, pr = 0, pb = 0;
        PieceRect(*group->GetAt(0), pl, pt, pr, pb);
        if (first) {
            l = pl, t = pt, r = pr, b = pb;
            first = false;
        } else {
            l = std::min(l, pl), t = std::min(t, pt), r = std::max(r, pr), b = std::max(b, pb);
        }
    }
}

void KMBed::GetFMakerendingA(std::vector<KMMarkEnding*>& pieces) const {
    for (const auto& file : m_files) file->GetMarkEndingA(pieces, -1);
}

int KMBed::CollectMarkedArrange(std::vector<KMArrange*>& groups) const {
    for (const auto& group : m_arranges) groups.push_back(group.get());
    return static_cast<int>(groups.size());
}

int KMBed::CollectMarkedEnding(std::vector<KMMarkEnding*>& pieces) const {
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) pieces.push_back(group->GetAt(i));
    }
    return static_cast<int>(pieces.size());
}

// Rebuilds the flattened list on each call and returns the piece's position in it, or -1 for null
// or a piece held by no file.
int KMBed::FindFMarkEnding(const KMMarkEnding* piece) const {
    if (piece == nullptr) return -1;
    std::vector<KMMarkEnding*> pieces;
    GetFMakerendingA(pieces);
    const auto it = std::find(pieces.begin(), pieces.end(), piece);
    return it == pieces.end() ? -1 : static_cast<int>(it - pieces.begin());
}

KMMarkEnding* KMBed::FindFMarkEnding(int index) const {
    std::vector<KMMarkEnding*> pieces;
    GetFMakerendingA(pieces);
    if (index < 0 || index >= static_cast<int>(pieces.size())) return nullptr;
    return pieces[index];
}

// The first pattern holding the piece wins, and its index within that pattern is returned. Outputs
// are written only on a hit, so each wrapper below presets its own to null.
int KMBed::FindFPaternPAT(const KMMarkEnding* piece, KMFile** file, KMPatternGroup** group,
                          KMPattern** pattern) const {
    for (const auto& f : m_files) {
        for (int g = 0; g < f->GetCount(); ++g) {
            KMPatternGroup* pg = f->GetAt(g);
            for (int p = 0; p < pg->GetCount(); ++p) {
                KMPattern* pat = pg->GetAt(p);
                const int k = pat->Find(piece);
                if (k < 0) continue;
                if (file != nullptr) *file = f.get();
                if (group != nullptr) *group = pg;
                if (pattern != nullptr) *pattern = pat;
                return k;
            }
        }
    }
    return -1;
}

KMFile* KMBed::FindFPaternFile(const KMMarkEnding* piece) const {
    KMFile* file = nullptr;
    FindFPaternPAT(piece, &file, nullptr, nullptr);
    return file;
}

KMPatternGroup* KMBed::FindFPaternGroup(const KMMarkEnding* piece) const {
    KMPatternGroup* group = nullptr;
    FindFPaternPAT(piece, nullptr, &group, nullptr);
    return group;
}

KMPattern* KMBed::FindFPaternPAT(const KMMarkEnding* piece) const {
    KMPattern* pattern = nullptr;
    FindFPaternPAT(piece, nullptr, nullptr, &pattern);
    return pattern;
}

int KMBed::FindMArrange(const KMArrange* group) const {
    for (size_t i = 0; i < m_arranges.size(); ++i) {
        if (m_arranges[i].get() == group) return static_cast<int>(i);
    }
    return -1;
}

KMMarkEnding* KMBed::FindMText(const KMText* text) const {
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            KMMarkEnding* piece = group->GetAt(i);
            for (int k = 0; k < piece->GetTextCount(); ++k) {
                if (piece->GetAtText(k) == text) return piece;
            }
        }
    }
    return nullptr;
}

int KMBed::ComputerFPATPieceCount(const KMMarkEnding* piece, int* left, int* right) const {
    // Planned pieces are (left + right per set) times the set count. For example 1 left, 1 right
    // and 3 sets give 6, with 3 on each side.
    const int sets = piece->GetPATCount();
    if (left != nullptr) *left = piece->GetLDouble() * sets;
    if (right != nullptr) *right = piece->GetRDouble() * sets;
    return (piece->GetLDouble() + piece->GetRDouble()) * sets;
}

int KMBed::ComputerFPATSuitCount(const KMMarkEnding* piece, int* left, int* right) const {
    if (left != nullptr) *left = piece->GetLDouble();
    if (right != nullptr) *right = piece->GetRDouble();
    return piece->GetPATCount();
}

int KMBed::ComputerFPATRevCount(const KMMarkEnding* piece) const { return piece->GetPATRevCount(); }

int KMBed::ComputerFPieceCount() const {
    std::vector<KMMarkEnding*> pieces;
    GetFMakerendingA(pieces);
    int sum = 0;
    for (const KMMarkEnding* piece : pieces) sum += ComputerFPATPieceCount(piece, nullptr, nullptr);
    return sum;
}

int KMBed::ComputerFSuitCount() const {
    int sum = 0;
    std::vector<KMMarkEnding*> ofSize;
    for (const auto& file : m_files) {
        for (int k = 0; k < file->GetSizeCount(); ++k) {
            ofSize.clear();
            file->GetMarkEndingA(ofSize, k);
            // Each size that has pieces adds the set count of its first piece.
            if (!ofSize.empty()) sum += ofSize[0]->GetPATCount();
        }
    }
    return sum;
}

KMBed::Placed KMBed::PlacedOf(const KMMarkEnding* piece) const {
    Placed placed;
    std::set<double> met;
    // Groups are walked from last to first, and a split group counts only the first time its
    // identifier is met. The two halves of a cut thus count as one placement, with the hand and
    // flip of the half added later.
    for (auto it = m_arranges.rbegin(); it != m_arranges.rend(); ++it) {
        const KMArrange& group = **it;
        if (group.GetSrcMarkEnding() != piece) continue;
        if (group.IsSplit() && !met.insert(group.GetUUID()).second) continue;
        ++placed.count;
        if (group.GetPATLeft()) {
            ++placed.left;
        } else {
            ++placed.right;
        }
        if (group.GetPATRev()) ++placed.reversed;
    }
    return placed;
}

int KMBed::SetsOf(const KMMarkEnding* piece, const Placed& placed) {
    const int l = piece->GetLDouble();
    const int r = piece->GetRDouble();
    // Sets are limited by the scarcer hand. For example 1 left and 2 right per set, with 3 lefts
    // and 4 rights placed, gives min(3, 2) = 2. A piece with neither hand gives 0.
    if (l != 0 && r != 0) return std::min(placed.left / l, placed.right / r);
    if (l != 0) return placed.left / l;
    if (r != 0) return placed.right / r;
    return 0;
}

int KMBed::ComputerAPATPieceCount(const KMMarkEnding* piece, int* left, int* right) const {
    const Placed placed = PlacedOf(piece);
    if (left != nullptr) *left = placed.left;
    if (right != nullptr) *right = placed.right;
    return placed.count;
}

int KMBed::ComputerAPATSuitCount(const KMMarkEnding* piece, int* left, int* right) const {
    const Placed placed = PlacedOf(piece);
    if (left != nullptr) *left = placed.left;
    if (right != nullptr) *right = placed.right;
    return SetsOf(piece, placed);
}

int KMBed::ComputerAPATRevCount(const KMMarkEnding* piece) const { return PlacedOf(piece).reversed; }

int KMBed::ComputerAPieceCount() const {
    std::set<double> met;
    int count = 0;
    for (const auto& group : m_arranges) {
        // Counts every group whatever its source, with the halves of a split counted once per
        // identifier.
        if (group->IsSplit() && !met.insert(group->GetUUID()).second) continue;
        ++count;
    }
    return count;
}

int KMBed::SuitCountOverSizes(const KMFile* onlyFile, const std::string* onlySize) const {
    int sum = 0;
    std::vector<KMMarkEnding*> ofSize;
    for (const auto& file : m_files) {
        // Files are matched by id rather than by pointer, so ComputerSIZESuitCount can pass a
        // blank KMFile carrying only the id.
        if (onlyFile != nullptr && file->GetFileID() != onlyFile->GetFileID()) continue;
        for (int k = 0; k < file->GetSizeCount(); ++k) {
            if (onlySize != nullptr && file->GetAtSizeName(k) != *onlySize) continue;
            ofSize.clear();
            file->GetMarkEndingA(ofSize, k);
            if (ofSize.empty()) continue;
            // A size adds the smallest placed-set count among its pieces, because one missing
            // piece limits the whole size.
            int least = ComputerAPATSuitCount(ofSize[0], nullptr, nullptr);
            for (size_t i = 1; i < ofSize.size(); ++i) {
                least = std::min(least, ComputerAPATSuitCount(ofSize[i], nullptr, nullptr));
            }
            sum += least;
        }
    }
    return sum;
}

int KMBed::ComputerASuitCount() const { return SuitCountOverSizes(nullptr, nullptr); }

int KMBed::ComputerSIZESuitCount(int32_t fileId, const std::string& sizeName) const {
    KMFile only;
    only.SetFileID(fileId);
    return SuitCountOverSizes(&only, &sizeName);
}

bool KMBed::CanMarked(const KMMarkEnding* piece) const {
    // A piece can take another placement while fewer are placed than planned.
    return PlacedOf(piece).count < ComputerFPATPieceCount(piece, nullptr, nullptr);
}

bool KMBed::HasLeftPiece(const KMMarkEnding* piece) const {
    return PlacedOf(piece).left < piece->GetLDouble() * piece->GetPATCount();
}

bool KMBed::HasRightPiece(const KMMarkEnding* piece) const {
    return PlacedOf(piece).right < piece->GetRDouble() * piece->GetPATCount();
}

bool KMBed::CanRevL(const KMMarkEnding* piece) const { return HasLeftPiece(piece); }

bool KMBed::CanRevR(const KMMarkEnding* piece) const { return HasRightPiece(piece); }

bool KMBed::CanRevUD(const KMMarkEnding* piece) const {
    return PlacedOf(piece).reversed < piece->GetPATRevCount();
}

bool KMBed::MustRevUD(const KMMarkEnding* piece) const {
    const Placed placed = PlacedOf(piece);
    // True once the unflipped placements reach the number allowed to stay unflipped. For example
    // with 6 planned and 2 to flip, 4 placed and none flipped gives 4 >= 4, so the next one must
    // be flipped.
    return placed.count - placed.reversed >=
           ComputerFPATPieceCount(piece, nullptr, nullptr) - piece->GetPATRevCount();
}

bool KMBed::AutoRevIsLeft(const KMMarkEnding* piece) const {
    const Placed placed = PlacedOf(piece);
    const bool lefts = placed.left < piece->GetLDouble() * piece->GetPATCount();
    const bool rights = placed.right < piece->GetRDouble() * piece->GetPATCount();
    // When both hands still have room, the hand with fewer placements is chosen, left on a tie.
    // When neither has room the result is left.
    if (lefts && rights) return placed.left <= placed.right;
    if (rights) return false;
    return true;
}

bool KMBed::AutoRevIsRight(const KMMarkEnding* piece) const {
    const Placed placed = PlacedOf(piece);
    const bool lefts = placed.left < piece->GetLDouble() * piece->GetPATCount();
    const bool rights = placed.right < piece->GetRDouble() * piece->GetPATCount();
    // This mirrors AutoRevIsLeft, so on a tie, or with no room on either hand, both functions
    // return true.
    if (lefts && rights) return placed.right <= placed.left;
    if (lefts) return false;
    return true;
}

void KMBed::Expansion(double& fx, double& fy) const { m_material.GetExpandFactor(fx, fy); }

bool KMBed::PlacedExtent(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
    bool any = false;
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            int32_t pl = 0, pt = 0, pr = 0, pb = 0;
            PieceRect(*group->GetAt(i), pl, pt, pr, pb);
            // The first piece found seeds the extent, so the outputs mean something only when true
            // is returned.
            l = any ? std::min(l, pl) : pl;
            t = any ? std::min(t, pt) : pt;
            r = any ? std::max(r, pr) : pr;
            b = any ? std::max(b, pb) : pb;
            any = true;
        }
    }
    return any;
}

double KMBed::ComputerLenA() const {
    int32_t least = 0, top = 0, most = 0, bottom = 0;
    if (!PlacedExtent(least, top, most, bottom)) return 0;
    // Only pieces reaching left of the bed's start lengthen the marker.
    if (least > 0) least = 0;
    double fx = 0, fy = 0;
    Expansion(fx, fy);
    // Only the right edge is scaled by the length expansion. For example most 100000 with fx 0.02
    // gives 102 mm when least is 0, and 102.5 when least is -500.
    const double right = most * kMmPerUnit * (1 + fx);
    return (std::trunc(right * 1000) - least) * kMmPerUnit;
}

double KMBed::ComputerWidthA() const {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!PlacedExtent(left, top, right, bottom)) return 0;
    double fx = 0, fy = 0;
    Expansion(fx, fy);
    // The top-to-bottom span is scaled by the width expansion and truncated to whole units before
    // converting back to millimetres.
    const double w = (static_cast<double>(bottom) - top) * kMmPerUnit * (1 + fy);
    return std::trunc(w * 1000) * kMmPerUnit;
}

double KMBed::ComputerAreaA() const {
    double sum = 0;
    for (const auto& group : m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            KMOutline& outline = group->GetAt(i)->GetOuterOutline();
            // Each outline's area is recomputed before it is summed, so a cached value from before
            // a move or edit is not used.
            outline._InitArea();
            sum += outline.m_area;
        }
    }
    double fx = 0, fy = 0;
    Expansion(fx, fy);
    // Both expansions scale the area, since the piece grows along both axes.
    return sum * (1 + fx) * (1 + fy);
}

double KMBed::ComputerRatio() const {
    if (!m_backBed) {
        const double d = ComputerLenA() * m_material.GetMatWidth();
        // Utilisation is placed area over used length times material width, and a zero product
        // gives 1.
        return d == 0 ? 1 : ComputerAreaA() / d;
    }
    // With a back bed, the closed flag lines of its placed pieces are holes whose area is taken
    // out of the back bed's placed area. Utilisation is this bed's area over what remains, or 1
    // when nothing remains.
    double holes = 0;
    for (const auto& group : m_backBed->m_arranges) {
        for (int i = 0; i < group->GetCount(); ++i) {
            const KMMarkEnding* piece = group->GetAt(i);
            for (int k = 0; k < piece->GetFlagLineCount(); ++k) {
                const KMPolyline& line = *piece->GetAtFlagLine(k);
                const int n = line.GetPointCount();
                // A line counts as closed only with more than two points and a last point equal to
                // the first. The repeated point adds a zero-length edge to RingArea.
                if (n > 2 && line.x[0] == line.x[n - 1] && line.y[0] == line.y[n - 1]) {
                    holes += RingArea(line);
                }
            }
        }
    }
    const double free = m_backBed->ComputerAreaA() - holes;
    return free == 0 ? 1 : ComputerAreaA() / free;
}

double KMBed::ComputerLenS() const {
    // Length per piece is 0 when there is a back bed or nothing is placed.
    if (m_backBed) return 0;
    const int placed = ComputerAPieceCount();
    return placed == 0 ? 0 : ComputerLenA() / placed;
}

// The argument is unused. The result is the planned pieces' expanded area over the material width,
// and a zero width gives 1.
double KMBed::ComputerGSLen(double) const {
    const double width = m_material.GetMatWidth();
    if (width == 0) return 1;
    std::vector<KMMarkEnding*> pieces;
    GetFMakerendingA(pieces);
    double sum = 0;
    for (KMMarkEnding* piece : pieces) {
        KMOutline& outline = piece->GetOuterOutline();
        outline._InitArea();
        sum += ComputerFPATPieceCount(piece, nullptr, nullptr) * outline.m_area;
    }
    double fx = 0, fy = 0;
    Expansion(fx, fy);
    return sum * (1 + fx) * (1 + fy) / width;
}

void KMBed::FillArrangeInfo() {
    // Length per set divides by placed sets, unlike ComputerLenS, which divides by placed pieces.
    const double length = ComputerLenA();
    m_arrangeInfo.SetLenA(length);
    m_arrangeInfo.SetWidthA(ComputerWidthA());
    m_arrangeInfo.SetAreaA(ComputerAreaA());
    m_arrangeInfo.SetRatioA(ComputerRatio());
    m_arrangeInfo.SetPiece(ComputerFPieceCount());
    m_arrangeInfo.SetPieceed(ComputerAPieceCount());
    m_arrangeInfo.SetSuit(ComputerFSuitCount());
    const int sets = ComputerASuitCount();
    m_arrangeInfo.SetSuited(sets);
    m_arrangeInfo.SetLenS(sets == 0 ? 0 : length / sets);
}

void KMBed::FillSuitN() {
    std::vector<KMArrange*> sorted;
    CollectMarkedArrange(sorted);
    auto leftOf = [](const KMArrange* g) {
        return g->GetCount() == 0 ? 0 : g->GetAt(0)->GetOuterOutline().m_left;
    };
    for (size_t k = 0; k < sorted.size(); ++k) {
        for (size_t m = k + 1; m < sorted.size(); ++m) {
            // An exchange sort on the first piece's left edge. It is not stable, so groups with
            // equal left edges may swap order.
            if (leftOf(sorted[m]) < leftOf(sorted[k])) std::swap(sorted[k], sorted[m]);
        }
    }
    for (KMArrange* group : sorted) {
        if (group->GetCount() == 0) continue;
        int32_t part = 1;
        // Set and part numbers are stored on the first piece of each non-empty group.
        const int set = ComputerSuitN(sorted, group, &part);
        group->GetAt(0)->SetSuitNumber(set);
        group->GetAt(0)->SetPartNumber(part);
    }
}

int KMBed::ComputerSuitN(const std::vector<KMArrange*>& sorted, const KMArrange* group,
                         int32_t* part) const {
    if (part != nullptr) *part = 1;
    const KMMarkEnding* source = group->GetSrcMarkEnding();
    const KMMarkEnding* first = group->GetCount() > 0 ? group->GetAt(0) : nullptr;
    const bool hand = group->GetPATLeft();
    std::vector<const KMArrange*> collected;
    for (const KMArrange* g : sorted) {
        // Collects groups with the same source and hand, in left-edge order, up to and including
        // this group.
        if (g->GetSrcMarkEnding() != source || g->GetPATLeft() != hand) continue;
        collected.push_back(g);
        if (group->IsSplit() ? g->GetUUID() == group->GetUUID()
                             : (g->GetCount() > 0 && g->GetAt(0) == first)) {
            break;
        }
    }
    std::set<double> met;
    int count = 0;
    for (const KMArrange* g : collected) {
        // Split halves collected before are counted once per identifier, giving this group's place
        // among its kind.
        if (g->IsSplit() && !met.insert(g->GetUUID()).second) continue;
        ++count;
    }
    // A split group's part is the number of groups sharing its identifier up to and including
    // itself in sorted order. For example the second half reached gets 2.
    if (group->IsSplit() && part != nullptr) {
        int32_t n = 0;
        for (const KMArrange* g : sorted) {
            if (g->GetUUID() == group->GetUUID()) ++n;
            if (g->GetCount() > 0 && g->GetAt(0) == first) break;
        }
        *part = n;
    }
    if (source == nullptr) return 0;
    const int b = hand ? source->GetLDouble() : source->GetRDouble();
    // The set number is the 1-based block of b placements. With 2 per set, placements 1 and 2 are
    // set 1 and placement 3 is set 2. No source or a zero hand count gives 0.
    return b == 0 ? 0 : (count - 1) / b + 1;
}

bool KMBed::Save(KFile* file, double version) const {
    m_bedInfo.Save(file);
    m_material.Save(file, version);
    m_switches.Save(file);
    m_splitGrid.Save(file);
    file->WriteInt(static_cast<int32_t>(m_files.size()));
    for (const auto& f : m_files) f->Save(file, version);
    file->WriteInt(static_cast<int32_t>(m_arranges.size()));
    std::vector<KMMarkEnding*> sources;
    GetFMakerendingA(sources);
    for (const auto& group : m_arranges) {
        // The source is stored as its index in the flattened list, or -1 when the group has no
        // source or the source is not in any file.
        const auto it = std::find(sources.begin(), sources.end(), group->GetSrcMarkEnding());
        file->WriteInt(it == sources.end() ? -1 : static_cast<int32_t>(it - sources.begin()));
        group->Save(file, version);
    }
    m_arrangeInfo.Save(file);
    file->WriteInt(m_markMode);
    // A 1 or 0 flags a back bed, which follows as a full nested bed record.
    file->WriteInt(m_backBed ? 1 : 0);
    if (m_backBed) m_backBed->Save(file, version);
    return file->ok();
}

// On failure, files and groups read before the error stay in the bed.
bool KMBed::Load(KFile* file, double version, int depth) {
    if (!m_bedInfo.Load(file) || !m_material.Load(file, version) || !m_switches.Load(file) ||
        !m_splitGrid.Load(file, version)) {
        return false;
    }
    int32_t files = 0;
    if (!file->ReadCount(files, 12)) return false;
    for (int32_t i = 0; i < files; ++i) {
        auto f = std::make_unique<KMFile>();
        if (!f->Load(file, version)) return false;
        m_files.push_back(std::move(f));
    }
    // The source list is built only after every file is read, since the stored group indices refer
    // to it.
    std::vector<KMMarkEnding*> sources;
    GetFMakerendingA(sources);
    int32_t groups = 0;
    if (!file->ReadCount(groups, 26)) return false;
    for (int32_t i = 0; i < groups; ++i) {
        int32_t index = -1;
        file->ReadInt(index);
        auto group = std::make_unique<KMArrange>();
        if (!file->ok() || !group->Load(file, version)) return false;
        // An index outside the list, -1 included, leaves the group without a source.
        const bool known = index >= 0 && static_cast<size_t>(index) < sources.size();
        group->SetSrcMarkEnding(known ? sources[index] : nullptr);
        m_arranges.push_back(std::move(group));
    }
    if (!m_arrangeInfo.Load(file)) return false;
    // Files below version 3 carry no mark mode, and files below version 6 carry no back-bed flag.
    if (version >= 3) file->ReadInt(m_markMode);
    if (version >= 6) {
        int32_t hasBack = 0;
        if (!file->ReadInt(hasBack)) return false;
        if (hasBack == 1) {
            // Nesting is cut off at kMaxBackBedDepth, so no file can drive the recursion without
            // bound.
            if (depth >= kMaxBackBedDepth) {
                file->SetFailed();
                return false;
            }
            auto back = std::make_unique<KMBed>();
            if (!back->Load(file, version, depth + 1)) return false;
            m_backBed = std::move(back);
        }
    }
    return file->ok();
}

void KMBed::_GetGridPointPos(int& col, int& row, int32_t& dx, int32_t& dy, double x,
                             double y) const {
    // The outputs start at -1 and stay so when the material has no stripe repeat in either
    // direction.
    col = row = -1;
    dx = dy = -1;
    double sx = 0, sy = 0, ox = 0, oy = 0;
    m_material.GetStrip(sx, sy);
    m_material.GetOffset(ox, oy);
    if (sx == 0 && sy == 0) return;
    double r = 0;
    if (sx != 0) {
        Cell(x, ox, sx, col, r);
        // dx is the position of x within its cell, in integer units.
        dx = KIPoint::Trunc(r * 1000);
    } else {
        dx = KIPoint::Trunc(oy * 1000);
    }
    if (sy != 0) {
        Cell(y, oy, sy, row, r);
        dy = KIPoint::Trunc(r * 1000);
    } else {
        dy = KIPoint::Trunc(oy * 1000);
    }
}

void KMBed::_GetRevGridPointPos(double& x, double& y, int32_t dx, int32_t dy, bool flipX,
                                bool flipY) const {
    double sx = 0, sy = 0, ox = 0, oy = 0;
    m_material.GetStrip(sx, sy);
    m_material.GetOffset(ox, oy);
    if (sx == 0 && sy == 0) return;
    auto place = [](double& v, int32_t d, double o, double s, bool flip) {
        if (s == 0) return;
        int index = 0;
        double r = 0;
        Cell(v, o, s, index, r);
        const double at = d * kMmPerUnit;
        const double line = index * s + o;
        double placed = (at - s * std::trunc(at / s)) + line;
        if (flip) placed = 2 * line - placed;
        v = placed;
    };
    place(x, dx, ox, sx, flipX);
    place(y, dy, oy, sy, flipY);
}

bool KMBed::FindGridCrossPoint(const KDC*, double& x, double& y, double px, double py) const {
    double sx = 0, sy = 0, ox = 0, oy = 0;
    m_material.GetStrip(sx, sy);
    m_material.GetOffset(ox, oy);
    // A direction without a stripe repeat keeps the input coordinate.
    x = sx == 0 ? px : SnapCross(px, ox, sx, SubStripes(m_material, true));
    y = sy == 0 ? py : SnapCross(py, oy, sy, SubStripes(m_material, false));
    return true;
}

bool KMBed::FindGridCenterPoint(const KDC*, double& x, double& y, double px, double py) const {
    double sx = 0, sy = 0, ox = 0, oy = 0;
    m_material.GetStrip(sx, sy);
    m_material.GetOffset(ox, oy);
    x = sx == 0 ? px : SnapCentre(px, ox, sx, SubStripes(m_material, true));
    y = sy == 0 ? py : SnapCentre(py, oy, sy, SubStripes(m_material, false));
    return true;
}

bool KMBed::FindGridMixPoint(const KDC* dc, double& x, double& y, double px, double py) const {
    double cx = 0, cy = 0, mx = 0, my = 0;
    FindGridCrossPoint(dc, cx, cy, px, py);
    FindGridCenterPoint(dc, mx, my, px, py);
    // The nearer of the crossing and the centre is chosen, and a tie takes the crossing.
    if (KMath::Distance(px, py, mx, my) < KMath::Distance(px, py, cx, cy)) {
        x = mx, y = my;
    } else {
        x = cx, y = cy;
    }
    return true;
}

bool KMBed::FindNearestGridLine(bool& foundX, double& fromX, double& lineX, bool& foundY,
                                double& fromY, double& lineY, double x1, double y1, double x2,
                                double y2) const {
    foundX = foundY = false;
    double sx = 0, sy = 0, ox = 0, oy = 0;
    m_material.GetStrip(sx, sy);
    m_material.GetOffset(ox, oy);
    // The bed length bounds the lines searched along x, and the material width bounds those along
    // y.
    if (sx == 0 && sy == 0) return false;
    double length = 0, width = 0;
    GetRange(length, width);
    if (sx != 0) {
        foundX = NearestLine(fromX, lineX, length, ox, sx, SubStripes(m_material, true), x1, x2);
    }
    if (sy != 0) {
        foundY = NearestLine(fromY, lineY, width, oy, sy, SubStripes(m_material, false), y1, y2);
    }
    return foundX || foundY;
}
