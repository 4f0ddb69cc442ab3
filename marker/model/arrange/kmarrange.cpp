/*
 * Keeps the placement state of a group of placed pieces and applies moves, mirrors and turns to
 * every piece it owns. The UpdateState methods keep the stored hand, flip and rotation in step
 * with those geometric changes. Halves of a cut share an identifier from CreateUUID, and only
 * unsplit groups can be rebuilt from their source piece through UpdateMarkEndingData. Save and
 * Load handle flags, rotation, identifier and pieces in a fixed order. The source link is not
 * stored, so the owning bed sets it after Load.
 */
#include "marker/model/arrange/kmarrange.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "platform/file/kfile.h"

namespace {

// The turn constants the marker has always used, not exact multiples of pi.
constexpr double kTwoPi = 6.28318530716;
constexpr double kPi = 3.14159265358;
constexpr double kThreePi = 9.42477796074;

// Days from 30 Dec 1899 to 1 Jan 1970.
constexpr double kOleEpochDays = 25569.0;
constexpr double kSecondsPerDay = 86400.0;

// The grain line is hit within this many device units.
constexpr double kHitTolerance = 4;

// Each piece record takes at least its four strings' length words.
constexpr size_t kPieceRecordBytes = 16;

// Unix seconds plus the local UTC offset plus the sub-second fraction, divided by 86400 and added
// to the epoch days. For example Unix time 0 in UTC gives 25569.0.
double OleDateNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
    const double localSeconds = static_cast<double>(seconds) + local.tm_gmtoff + fraction;
    return kOleEpochDays + localSeconds / kSecondsPerDay;
}

}  // namespace

KMArrange::KMArrange() = default;

KMArrange::~KMArrange() { EmptyData(); }

KMArrange& KMArrange::operator=(const KMArrange& other) {
    if (this == &other) return *this;
    // Clone only appends, so the old pieces are dropped first. EmptyData also leaves the source
    // null.
    EmptyData();
    other.Clone(this);
    m_source = nullptr;
    return *this;
}

void KMArrange::Clone(KMArrange* target) const {
    if (target == nullptr || target == this) return;
    target->m_left = m_left;
    target->m_reversed = m_reversed;
    target->m_rotation = m_rotation;
    target->m_uuid = m_uuid;
    // Each piece is copy-constructed into a new object that target owns.
    for (const auto& piece : m_items) target->Add(std::make_unique<KMMarkEnding>(*piece));
}

void KMArrange::EmptyData() {
    m_rotation = 0.0;
    m_uuid = 0.0;
    m_left = true;
    m_reversed = false;
    m_source = nullptr;
    m_items.clear();
}

double KMArrange::CreateUUID() {
    // The one value every cut in the process shares: the last identifier.
    static std::atomic<double> last{0.0};
    double previous = last.load();
    double next = 0;
    do {
        next = OleDateNow();
        // If the clock has not moved past the last identifier, the next representable double above
        // it is used, so identifiers strictly rise.
        if (!(next > previous)) next = std::nextafter(previous, INFINITY);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

void KMArrange::_Move(int32_t dx, int32_t dy) {
    for (auto& piece : m_items) piece->_Move(dx, dy);
}

void KMArrange::_Rotate(int32_t cx, int32_t cy, double angle) {
    for (auto& piece : m_items) piece->_Rotate(cx, cy, angle);
}

void KMArrange::_RevLR(int32_t x) {
    for (auto& piece : m_items) piece->_RevLR(x);
}

void KMArrange::_RevUD(int32_t y) {
    for (auto& piece : m_items) piece->_RevUD(y);
}

bool KMArrange::_Zero() {
    for (auto& piece : m_items) piece->_Zero();
    return true;
}

void KMArrange::_Rect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const {
    for (const auto& piece : m_items) piece->_Rect(left, top, right, bottom);
}

void KMArrange::_InitRect() {
    for (auto& piece : m_items) piece->GetOuterOutline()._InitRect();
}

void KMArrange::_InitArea() {
    for (auto& piece : m_items) piece->GetOuterOutline()._InitArea();
}

void KMArrange::UpdateStateLR() {
    // A mirror reverses the turn. For example 1.0 becomes kTwoPi - 1.0, about 5.283, and -1.0
    // becomes -1.0 - kTwoPi, about -7.283.
    m_rotation = m_rotation >= 0 ? kTwoPi - m_rotation : m_rotation - kTwoPi;
    m_left = !m_left;
}

void KMArrange::UpdateStateUD() {
    const double r = m_rotation;
    if (r >= 0) {
        // For r in 0..pi the result is pi - r, and above pi it is 3pi - r. For example r 4.0 gives
        // about 5.425.
        m_rotation = r <= kPi ? kPi - r : kThreePi - r;
    } else {
        // The negative side mirrors the positive one. For example -1.0 gives -(pi - 1), about
        // -2.142.
        m_rotation = r >= -kPi ? -(r + kPi) : -(r + kThreePi);
    }
    m_reversed = !m_reversed;
    m_left = !m_left;
}

void KMArrange::UpdateStateRotate(double delta) {
    // From here d is treated as degrees, and the result goes back through KMath::Radian.
    double d = KMath::Angle(m_rotation + delta);
    if (!std::isfinite(d)) return;
    // Whole turns off, in integers, keeping the fraction.
    const double whole = std::trunc(d);
    // Whole turns are removed exactly by integer division while the truncated value fits int64,
    // and fmod is used beyond that. For example 725.5 gives whole 725, 725/360 = 2, so d becomes
    // 5.5.
    if (std::fabs(whole) < 9e18) {
        d -= 360.0 * static_cast<double>(static_cast<int64_t>(whole) / 360);
    } else {
        d = std::fmod(d, 360.0);
    }
    // A negative remainder moves up one turn, so -30 becomes 330.
    if (d < 0) d += 360;
    m_rotation = KMath::Radian(d);
}

double KMArrange::GetLocalRotateA(int32_t cx, int32_t cy, double angle) const {
    if (m_items.empty()) return 0;
    int32_t l = 0, t = 0, r = 0, b = 0;
    m_items[0]->_Rect(l, t, r, b);
    // The midpoint is summed in 64 bits so that two large coordinates cannot overflow.
    const int32_t mx = static_cast<int32_t>((int64_t{l} + r) / 2);
    const int32_t my = static_cast<int32_t>((int64_t{t} + b) / 2);
    // When the turn centre is the first piece's own middle, the group turns by exactly angle.
    if (mx == cx && my == cy) return angle;
    KMPoint a(mx, my);
    // A point 100000 units to the right forms a horizontal reference segment. Once both ends are
    // turned, the segment's direction is the resulting rotation.
    KMPoint b2(KIPoint::Trunc(static_cast<double>(mx) + 100000), my);
    a._Rotate(cx, cy, angle);
    b2._Rotate(cx, cy, angle);
    return KMath::Angle(a.x * 0.001, a.y * 0.001, b2.x * 0.001, b2.y * 0.001);
}

int KMArrange::FindMSL(KDC* dc, int32_t x, int32_t y) const {
    if (m_items.empty()) return -1;
    const KMComline& grain = m_items[0]->GetSiliuLine();
    if (grain.GetPointCount() < 2) return -1;
    // Coordinates are scaled by 0.001 into the grain line's point units. The ends are tested
    // before the segment, so a hit near an end reports that end.
    const double px = x * 0.001;
    const double py = y * 0.001;
    const KPoint first(grain.x[0] * 0.001, grain.y[0] * 0.001);
    const KPoint second(grain.x[1] * 0.001, grain.y[1] * 0.001);
    if (first.PtIsOn(dc, px, py, kHitTolerance)) return 0;
    if (second.PtIsOn(dc, px, py, kHitTolerance)) return 1;
    const KLine segment(first.x, first.y, second.x, second.y);
    if (segment.PtIsOn(dc, px, py, kHitTolerance)) return 2;
    return -1;
}

bool KMArrange::UpdateMarkEndingData() {
    if (IsSplit()) return false;
    if (m_items.empty() || m_source == nullptr) return false;
    KMMarkEnding* p = m_items[0].get();
    // The hem state and top-left corner are saved before the copy overwrites the piece. The hem is
    // reset unfolded only when the placed piece had it off.
    const bool hemState = p->GetHemState();
    int32_t l0 = 0, t0 = 0, r0 = 0, b0 = 0;
    p->_Rect(l0, t0, r0, b0);
    *p = *m_source;
    if (p->CanHem() && !hemState) p->ResetHemData(false);
    int32_t l = 0, t = 0, r = 0, b = 0;
    p->_Rect(l, t, r, b);
    // A group not on the left hand is mirrored about the fresh copy's horizontal middle, then
    // turned by the stored rotation about its centre.
    if (!m_left) p->_RevUD(static_cast<int32_t>((int64_t{t} + b) / 2));
    if (m_rotation != 0) {
        p->_Rotate(static_cast<int32_t>((int64_t{l} + r) / 2),
                   static_cast<int32_t>((int64_t{t} + b) / 2), m_rotation);
    }
    // The rebuilt piece is zeroed and then moved by the corner (l0, t0) taken before the copy.
    p->_Zero();
    p->_Move(l0, t0);
    // Every piece's rect and area caches are refreshed after the geometry change.
    _InitRect();
    _InitArea();
    return true;
}

void KMArrange::ResetHemData(bool folded) {
    if (m_items.empty()) return;
    m_items[0]->ResetHemData(folded);
    _InitRect();
    _InitArea();
}

bool KMArrange::Save(KFile* file, double version) const {
    // The two flags are written as one byte each, 1 or 0.
    const uint8_t flags[2] = {static_cast<uint8_t>(m_left ? 1 : 0),
                              static_cast<uint8_t>(m_reversed ? 1 : 0)};
    file->WriteBytes(flags, sizeof flags);
    file->WriteDouble(m_rotation);
    file->WriteDouble(m_uuid);
    file->WriteInt(static_cast<int32_t>(m_items.size()));
    for (const auto& piece : m_items) piece->Save(file, version);
    return file->ok();
}

bool KMArrange::Load(KFile* file, double version) {
    uint8_t flags[2] = {};
    double rotation = 0;
    double uuid = 0;
    int32_t n = 0;
    file->ReadBytes(flags, sizeof flags);
    file->ReadDouble(rotation);
    file->ReadDouble(uuid);
    if (!file->ReadInt(n)) return false;
    // A count that the remaining bytes cannot hold at 16 bytes per piece is rejected before
    // anything is allocated. For example 100 bytes left allow at most 6 pieces.
    if (n > 0 && static_cast<size_t>(n) > file->Remaining() / kPieceRecordBytes) {
        file->SetFailed();
        return false;
    }
    // Pieces are read into a local list, so a failure midway leaves the group's fields and pieces
    // unchanged.
    std::vector<std::unique_ptr<KMMarkEnding>> read;
    for (int32_t i = 0; i < n; ++i) {
        auto piece = std::make_unique<KMMarkEnding>();
        if (!piece->Load(file, version)) return false;
        read.push_back(std::move(piece));
    }
    m_left = flags[0] != 0;
    m_reversed = flags[1] != 0;
    m_rotation = rotation;
    m_uuid = uuid;
    // The pieces read are appended after any the group already holds.
    for (auto& piece : read) m_items.push_back(std::move(piece));
    return true;
}
