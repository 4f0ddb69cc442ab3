/*
 * Places a notch on a piece's cut outline and builds its shape there. CreateComline takes the
 * clean and coarse outlines from the attached pattern. PlaceOnOutline then finds the place F and
 * an angle from the notch point and its two references, and _CreateOuterFlagPoint draws the type's
 * segments about F and turns them by that angle. Save and Load keep one fixed field order, and
 * Load reads everything into locals before assigning, so a failed read leaves the object
 * unchanged. AttachPAT must come before CreateComline, or the shape stays empty.
 */
#include "pattern/model/kouterflag.h"

#include <cmath>

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpointlist.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "pattern/model/kannotationsupport.h"
#include "pattern/model/kcutflagversion.h"
#include "pattern/model/kpattern.h"
#include "platform/file/kfile.h"

namespace {

// A notch point nearer to the cut outline than this lies on it, mm.
constexpr double kOnOutline = 0.5;

// The crossing of the cut outline along D from P: from P through P + D, or
// from P + D back through P, whichever lies nearer to P.
bool Project(const KPolygon& cut, double px, double py, double dx, double dy, double& fx,
             double& fy) {
    // Computes a crossing from each end of the segment P to P + D, so the outline is found
    // whichever side of P it lies on.
    const double qx = px + dx, qy = py + dy;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const bool c1 = cut.IntersectPoint(&x1, &y1, px, py, qx, qy, 1);
    const bool c2 = cut.IntersectPoint(&x2, &y2, qx, qy, px, py, 1);
    // The second crossing wins only when it exists and the first is missing or strictly farther
    // from P; a tie keeps the first.
    if (c2 && (!c1 || KMath::Distance(px, py, x2, y2) < KMath::Distance(px, py, x1, y1))) {
        fx = x2;
        fy = y2;
        return true;
    }
    if (c1) {
        fx = x1;
        fy = y1;
        return true;
    }
    return false;
}

}  // namespace

KOuterFlag::KOuterFlag() = default;

KOuterFlag::KOuterFlag(KPoint* point) {
    m_point = point;
}

// The notch point belongs to the base class, so it is set in the body rather than in the
// initializer list.
KOuterFlag::KOuterFlag(KPoint* point, KObject* first, KObject* second)
    : m_first(first), m_second(second) {
    m_point = point;
}

KOuterFlag::~KOuterFlag() = default;

bool KOuterFlag::Save(KFile* file, KReadData* data) const {
    // The field order here must match Load exactly; the cut flag is written last.
    m_dest.Save(file, data);
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_point));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_first));
    file->WriteInt(KAnnotationSupport::IndexOf(data, m_second));
    file->WriteInt(m_type);
    for (const KData& value : m_values) {
        value.Save(file);
    }
    file->WriteInt(m_cutFlag);
    return file->ok();
}

bool KOuterFlag::Load(KFile* file, KReadData* data) {
    KComline shape;
    int32_t point = -1, first = -1, second = -1, type = 0;
    std::array<KData, kValueCount> values;
    // Starts from the current cut flag, so a record older than kCutFlagVersion, or a load with no
    // read data, keeps it.
    int32_t cutFlag = m_cutFlag;
    if (!shape.Load(file, data) || !file->ReadInt(point) || !file->ReadInt(first) ||
        !file->ReadInt(second) || !file->ReadInt(type)) {
        return false;
    }
    for (KData& value : values) {
        if (!value.Load(file)) {
            return false;
        }
    }
    if (data && data->GetVersion() >= kCutFlagVersion && !file->ReadInt(cutFlag)) {
        return false;
    }
    // The style is copied before the loaded shape is assigned.
    KAnnotationSupport::CopyStyle(shape, m_dest);
    m_dest = shape;
    m_point = KAnnotationSupport::Resolve<KPoint>(data, point);
    m_first = KAnnotationSupport::Resolve<KObject>(data, first);
    m_second = KAnnotationSupport::Resolve<KObject>(data, second);
    m_type = type;
    m_values = values;
    m_cutFlag = cutFlag;
    return true;
}

std::unique_ptr<KFlagData> KOuterFlag::CloneFlag(KReadCopyData* copy) const {
    // The pattern is not carried over, so the clone needs AttachPAT before it can build a shape.
    auto clone = std::make_unique<KOuterFlag>();
    CloneCommon(copy, *clone);
    clone->m_first = KAnnotationSupport::CloneOf(copy, m_first);
    clone->m_second = KAnnotationSupport::CloneOf(copy, m_second);
    return clone;
}

void KOuterFlag::AttachPAT(void* piece) {
    m_pattern = static_cast<KPattern*>(piece);
}

bool KOuterFlag::RefersTo(const KObject* object) const {
    // A null object never matches, even when some references are null.
    return object && (object == m_point || object == m_first || object == m_second);
}

void KOuterFlag::ReplaceObject(const KObject* from, KObject* to) {
    // Only the two direction references are handled here; the base call handles the rest.
    KFlagData::ReplaceObject(from, to);
    if (m_first == from) {
        m_first = to;
    }
    if (m_second == from) {
        m_second = to;
    }
}

void KOuterFlag::Collect(KReadData* data) const {
    data->AddObject(m_point);
    data->AddObject(m_first);
    data->AddObject(m_second);
}

int KOuterFlag::CreateComline(KComline& target) const {
    // The style is copied even when the function returns early, so an empty result still has the
    // notch's style.
    KAnnotationSupport::CopyStyle(m_dest, target);
    target.m_x.clear();
    target.m_y.clear();
    const KPolygon* clean = m_pattern ? m_pattern->GetCleanOutline() : nullptr;
    const KPolygon* cut = m_pattern ? m_pattern->GetCoarseOutline() : nullptr;
    // A missing outline or point gives an empty shape but still returns 1; only a failed placement
    // returns 0.
    if (!clean || !cut || !m_point) {
        return 1;
    }
    double fx = 0, fy = 0, angle = 0;
    if (!PlaceOnOutline(*clean, *cut, m_pattern->GetPatternInfo().GetCleanType() != 0, fx, fy,
                        angle)) {
        return 0;
    }
    _CreateOuterFlagPoint(target, fx, fy, angle);
    return 1;
}

bool KOuterFlag::PlaceOnOutline(const KPolygon&, const KPolygon& cut, bool cleanPiece,
                                double& fx, double& fy, double& angle) const {
    const double px = m_point->x, py = m_point->y;
    const auto* a = dynamic_cast<const KPoint*>(m_first);
    const auto* b = dynamic_cast<const KPoint*>(m_second);
    const auto* curve = dynamic_cast<const KPolyline*>(m_first);
    const int n = curve ? KPointList::Count(curve->m_x, curve->m_y) : 0;
    // The exact object ID is checked besides the cast, so objects derived from KPoint do not count
    // as base points.
    if (a && b && m_first->GetObjectID() == KPoint::kObjectID &&
        m_second->GetObjectID() == KPoint::kObjectID) {
        if (cleanPiece) {
            // On a clean piece, the point is moved along the direction from a to b until it meets
            // the cut outline, and the angle runs from P to that crossing.
            if (!Project(cut, px, py, b->x - a->x, b->y - a->y, fx, fy)) {
                return false;
            }
            angle = KMath::Angle(px, py, fx, fy);
            return true;
        }
        fx = px;
        fy = py;
        const double da = KMath::Distance(px, py, a->x, a->y);
        const double db = KMath::Distance(px, py, b->x, b->y);
        // Otherwise the notch stays at P, and the angle is taken from the farther base point
        // toward the nearer one; with a at (0,0), b at (10,0) and P at (1,0), da is 1 and db is 9,
        // so the angle runs from b to a.
        angle = da < db ? KMath::Angle(b->x, b->y, a->x, a->y) : KMath::Angle(a->x, a->y, b->x, b->y);
        return true;
    }
    if (curve && m_first->GetObjectID() == KPolyline::kObjectID && n >= 2) {
        const std::vector<double>& vx = curve->m_x;
        const std::vector<double>& vy = curve->m_y;
        double mx = px, my = py;
        const int k = curve->MapPoint(&mx, &my);
        // The curve index k decides the case: a mapped place at index 0 or n-1 counts as an end of
        // the curve.
        const bool inner = k != 0 && k != n - 1;
        const double toFirst = KMath::Distance(px, py, vx[0], vy[0]);
        const double toLast = KMath::Distance(px, py, vx[n - 1], vy[n - 1]);
        if (cleanPiece) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            // Inside the curve the tangent at the mapped place is used; at an end, the end segment
            // nearer to P is used.
            if (inner) {
                curve->GetTangent(&x1, &y1, &x2, &y2, mx, my);
            } else if (toLast < toFirst) {
                x1 = vx[n - 2], y1 = vy[n - 2], x2 = vx[n - 1], y2 = vy[n - 1];
            } else {
                x1 = vx[0], y1 = vy[0], x2 = vx[1], y2 = vy[1];
            }
            if (!Project(cut, px, py, x2 - x1, y2 - y1, fx, fy)) {
                return false;
            }
            angle = KMath::Angle(px, py, fx, fy);
            return true;
        }
        if (inner) {
            fx = px;
            fy = py;
            // A negative result means the point could not be mapped onto the cut outline.
            if (cut.MapPoint(&fx, &fy) < 0) {
                return false;
            }
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            cut.GetTangent(&x1, &y1, &x2, &y2, fx, fy);
            // The angle is the cut outline's tangent turned back by a quarter turn.
            angle = KMath::Angle(x1, y1, x2, y2) - kHalfPi;
            return true;
        }
        fx = px;
        fy = py;
        // At an end the notch stays at P, and the angle follows the end segment toward the nearer
        // end of the curve.
        angle = toFirst < toLast ? KMath::Angle(vx[1], vy[1], vx[0], vy[0])
                                 : KMath::Angle(vx[n - 2], vy[n - 2], vx[n - 1], vy[n - 1]);
        return true;
    }
    fx = px;
    fy = py;
    if (cut.MapPoint(&fx, &fy) < 0) {
        return false;
    }
    // A point at least 0.5 mm off the outline is aimed straight at its nearest outline place, for
    // example from 3 mm inside.
    if (KMath::Distance(px, py, fx, fy) >= kOnOutline) {
        angle = KMath::Angle(px, py, fx, fy);
        return true;
    }
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cut.GetTangent(&x1, &y1, &x2, &y2, fx, fy);
    const int count = KPointList::Count(cut.m_x, cut.m_y);
    const int turn = KMath::Direct(cut.m_x.data(), cut.m_y.data(), count);
    // Closer than that, the tangent is turned by a quarter turn; the sign of Direct picks the
    // side, so both windings of the outline get the same treatment.
    angle = KMath::Angle(x1, y1, x2, y2) + (turn > 0 ? kHalfPi : -kHalfPi);
    return true;
}

void KOuterFlag::_CreateOuterFlagPoint(KComline& target, double fx, double fy,
                                       double angle) const {
    target.m_x.clear();
    target.m_y.clear();
    // Value 0 and value 1 are always read, but types 0 and 4 use only value 0.
    const double w = m_values[0].GetValue();
    const double l = m_values[1].GetValue();
    // Points built about F as if the notch pointed along +x, then turned.
    KComline built;
    // Every shape is drawn at u ≤ 0 behind F, so after turning it reaches away from F opposite to
    // the angle.
    auto add = [&built, fx, fy](double u1, double v1, double u2, double v2) {
        built.AddSegment(fx + u1, fy + v1, fx + u2, fy + v2);
    };
    switch (m_type) {
        case 0:
            if (m_point) {
                // Type 0 is a cross at the notch's own point, sized by value 0, and is neither
                // placed on the outline nor turned.
                AppendCross(target, m_point->x, m_point->y, w);
                target.m_x.push_back(m_point->x);
                target.m_y.push_back(m_point->y);
            }
            return;
        case 1:
            add(0, -w / 2, -l, -w / 2);
            add(-l, -w / 2, -l, w / 2);
            add(-l, w / 2, 0, w / 2);
            break;
        case 2:
        case 7:
            add(0, -w / 2, -l, 0);
            add(-l, 0, 0, w / 2);
            break;
        case 3:
            add(-l, -w / 2, -l, w / 2);
            add(-l, 0, 0, 0);
            break;
        case 4:
            add(-w, 0, 0, 0);
            break;
        case 5:
            add(-l, -w / 2, 0, -w / 2);
            add(-l, w / 2, 0, w / 2);
            break;
        case 6: {
            // With the defaults w 1 and l 3, the stem runs from F back to u = -2 and meets a
            // circle of radius 1 centred at u = -3.
            add(0, 0, -l + w, 0);
            double qx0 = 0, qy0 = 0, px = 0, py = 0;
            for (int k = 0; k <= 16; ++k) {
                const double qx = fx - l + w * std::cos(k * kSixteenthTurn);
                const double qy = fy - w * std::sin(k * kSixteenthTurn);
                if (k == 0) {
                    qx0 = qx;
                    qy0 = qy;
                } else {
                    built.AddSegment(px, py, qx, qy);
                }
                px = qx;
                py = qy;
            }
            // The closing segment joins the last circle point to the first.
            built.AddSegment(px, py, qx0, qy0);
            break;
        }
        default:
            // Unknown types leave the target empty.
            return;
    }
    built.Rotate(fx, fy, angle);
    target.m_x.insert(target.m_x.end(), built.m_x.begin(), built.m_x.end());
    target.m_y.insert(target.m_y.end(), built.m_y.begin(), built.m_y.end());
    // A lone F is appended after the shape, just as type 0 appends its own point.
    target.m_x.push_back(fx);
    target.m_y.push_back(fy);
}

void KOuterFlag::InitFlagType(int type) {
    // Every type, even an unknown one, resets the cut type to 0.
    m_dest.SetCutType(0);
    m_type = type;
    switch (type) {
        case 0:
            InitValue(0, "标记大小", kDataLength, 4);
            break;
        case 1:
        case 2:
        case 3:
        case 5:
            InitValue(0, "标记宽度", kDataLength, 2);
            InitValue(1, "标记长度", kDataLength, 3);
            break;
        case 4:
            InitValue(0, "标记长度", kDataLength, 3);
            break;
        case 6:
            InitValue(0, "标记宽度", kDataLength, 1);
            InitValue(1, "标记长度", kDataLength, 3);
            break;
        case 7:
            InitValue(0, "标记宽度", kDataLength, 3);
            InitValue(1, "标记长度", kDataLength, 1.5);
            break;
        // Type 7's own defaults are width 3 and length 1.5.
        case 8:
            // The old V type: a V with the sizes of the other notches.
            m_type = 7;
            InitValue(0, "标记宽度", kDataLength, 2);
            InitValue(1, "标记长度", kDataLength, 3);
            break;
        // Types past 8 are stored with no values, so GetDataCount gives 0 and CreateComline builds
        // nothing.
        default:
            break;
    }
}

int KOuterFlag::GetDataCount() const {
    // These counts match the values InitFlagType sets for each type.
    switch (m_type) {
        case 0:
        case 4:
            return 1;
        case 1:
        case 2:
        case 3:
        case 5:
        case 6:
        case 7:
            return 2;
        default:
            return 0;
    }
}

std::vector<std::string> KOuterFlag::EnumFlagType() const {
    // One name for each of types 0 to 7, in type order; type 8 has none because it is stored as 7.
    return {"十子标记", "U字标记", "Δ标记", "丁子标记", "一子标记", "双一子标记", "缝止符",
            "V字标记"};
}
