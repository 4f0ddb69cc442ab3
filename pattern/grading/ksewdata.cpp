/*
 * Holds a piece's seam data (an outline polygon, a use-default flag, a default width and one
 * record per seamed edge) and moves it to and from files, copies and edits. Each record ties two
 * points and a curve flag to start and end corner types and eight length values. Save writes the
 * points as indices into the read data's object table, and Load turns them back into pointers. Add
 * creates or updates a record through Find. Clone, DeleteObject and ReplaceObject keep the record
 * pointers in step when points are copied, removed or swapped.
 */
#include "pattern/grading/ksewdata.h"

#include <array>

#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/base/kstring.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/values/kdata.h"
#include "core/model/values/knumbertext.h"
#include "pattern/grading/kgradingversions.h"
#include "platform/file/kfile.h"

namespace {

// The smallest seam record: six integers and the four values of every version.
constexpr size_t kMinSewInfoBytes = 6 * 4 + 4 * KData::kMinimumRecordBytes;

// Without a system setting the class constant is the default width.
double DefaultSewWidth() {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    return setting ? setting->DefaultSewWidth : KSewData::kDefaultSewWidth;
}

// A length value holding the text as typed and its leading number, read in
// the user's unit whatever the process locale.
KData LengthFromText(const std::string& text) {
    KData value(kDataLength);
    value.SetUserValue(KString::GetLeadingValue(text));
    value.SetData(text);
    return value;
}

// Null data gives no point, and the cast also gives null when the index names an object that is
// not a point.
KPoint* SewPointAt(const KReadData* data, int32_t index) {
    return data ? dynamic_cast<KPoint*>(data->GetAtObject(index)) : nullptr;
}

// -1 stands for a missing table, and Save writes it unchanged.
int32_t SewPointIndex(const KReadData* data, const KPoint* point) {
    return data ? data->FindObject(point) : -1;
}

// Null when either argument is missing, so a cloned record whose point was not copied holds null.
KPoint* SewPointClone(KReadCopyData* copy, const KPoint* point) {
    return copy && point ? dynamic_cast<KPoint*>(copy->FindCloneObject(point)) : nullptr;
}

}  // namespace

KSewData::KSewData() : m_defaultValue(DefaultSewWidth()) {}

KSewData::~KSewData() = default;

// The field order must match Load exactly: outline, flag, default width, count, then for each
// record two point indices, four integers and eight values. Only the file state at the end reports
// a failed write.
bool KSewData::Save(KFile* file, KReadData* data) const {
    m_outline.Save(file, data);
    file->WriteInt(m_useDefault);
    file->WriteDouble(m_defaultValue);
    file->WriteInt(static_cast<int32_t>(m_sewInfos.size()));
    for (const KSewInfo& info : m_sewInfos) {
        file->WriteInt(SewPointIndex(data, info.point1));
        file->WriteInt(SewPointIndex(data, info.point2));
        file->WriteInt(info.curve);
        file->WriteInt(info.hem);
        file->WriteInt(info.startType);
        file->WriteInt(info.endType);
        // Load reads the first four values from every file, the vert pair only from
        // kSewVertVersion on and the extend pair only from kSewExtendVersion on.
        for (const KData* value : {&info.startValue, &info.endValue, &info.startCut, &info.endCut,
                                   &info.startVert, &info.endVert, &info.extend1, &info.extend2}) {
            value->Save(file);
        }
    }
    return file->ok();
}

bool KSewData::Load(KFile* file, KReadData* data) {
    // Without read data the version is 0, so only the first four values of each record are read.
    const int version = data ? data->GetVersion() : 0;
    KPolygon outline;
    int32_t useDefault = 0;
    double defaultValue = 0;
    int32_t count = 0;
    // The count is checked against the smallest record size: six integers plus the four values
    // every version stores.
    if (!outline.Load(file, data) || !file->ReadInt(useDefault) ||
        !file->ReadDouble(defaultValue) || !file->ReadCount(count, kMinSewInfoBytes)) {
        return false;
    }
    // Records are read into locals, so a failure part way leaves this object unchanged.
    std::vector<KSewInfo> infos(static_cast<size_t>(count));
    for (KSewInfo& info : infos) {
        std::array<int32_t, 2> points{-1, -1};
        // These reads are not checked one by one; the file-state test after the values catches
        // them.
        file->ReadInt(points[0]);
        file->ReadInt(points[1]);
        file->ReadInt(info.curve);
        file->ReadInt(info.hem);
        file->ReadInt(info.startType);
        file->ReadInt(info.endType);
        bool ok = info.startValue.Load(file) && info.endValue.Load(file) &&
                  info.startCut.Load(file) && info.endCut.Load(file);
        // Older files leave the vert and extend values at their defaults.
        if (ok && version >= kSewVertVersion) {
            ok = info.startVert.Load(file) && info.endVert.Load(file);
        }
        if (ok && version >= kSewExtendVersion) {
            ok = info.extend1.Load(file) && info.extend2.Load(file);
        }
        if (!ok || !file->ok()) {
            return false;
        }
        // Resolved after the values, as the record stores them before.
        info.point1 = SewPointAt(data, points[0]);
        info.point2 = SewPointAt(data, points[1]);
    }
    // Load commits here, and the loaded records are appended after any already held rather than
    // replacing them.
    m_outline.Copy(outline);
    m_useDefault = useDefault;
    m_defaultValue = defaultValue;
    m_sewInfos.insert(m_sewInfos.end(), infos.begin(), infos.end());
    return true;
}

void KSewData::Add(KPoint* p1, KPoint* p2, int curve, KPointSewTypeEum startType,
                   const std::string& startValue, const std::string& startExtra,
                   KPointSewTypeEum endType, const std::string& endValue,
                   const std::string& endExtra, int hem) {
    std::string startText = startValue;
    std::string endText = endValue;
    std::string startExtraText = startExtra;
    std::string endExtraText = endExtra;
    // Only a fold on a straight edge (curve 0) is reset; a curved fold keeps its types and texts.
    if (hem != 0 && curve == 0) {
        // A straight fold line gets no seam allowance and plain corners.
        startType = kSewTypeNormal;
        endType = kSewTypeNormal;
        startText = endText = startExtraText = endExtraText = "0";
    }
    std::string startCut, startVert, endCut, endVert, extend1, extend2;
    // A parallelogram end sends both extra texts to extend1 and extend2 whatever the start type.
    // Otherwise each end's extra text goes to its vert or cut value by type, and any other type
    // drops it. Unused values get empty text.
    if (endType == kSewTypeParallelogram) {
        extend1 = startExtraText;
        extend2 = endExtraText;
    } else {
        if (startType == kSewTypeCleanVert || startType == kSewTypeCoarseVert) {
            startVert = startExtraText;
        } else if (startType == kSewTypeBisectorCut) {
            startCut = startExtraText;
        }
        if (endType == kSewTypeCleanVert || endType == kSewTypeCoarseVert) {
            endVert = endExtraText;
        } else if (endType == kSewTypeBisectorCut) {
            endCut = endExtraText;
        }
    }

    // Find matches through IsEdge, so an existing record for the edge is updated and no duplicate
    // is added.
    KSewInfo* info = Find(p1, p2, curve);
    if (!info) {
        KSewInfo fresh;
        fresh.point1 = p1;
        fresh.point2 = p2;
        fresh.curve = curve;
        m_sewInfos.push_back(fresh);
        // This points into the vector and stays valid only until the next insertion.
        info = &m_sewInfos.back();
    }
    // A record found with its points the other way round keeps its direction.
    info->startValue = LengthFromText(startText);
    info->startType = startType;
    info->startCut = LengthFromText(startCut);
    info->startVert = LengthFromText(startVert);
    info->extend1 = LengthFromText(extend1);
    info->endValue = LengthFromText(endText);
    info->endType = endType;
    info->endCut = LengthFromText(endCut);
    info->endVert = LengthFromText(endVert);
    info->extend2 = LengthFromText(extend2);
    // For example, Add(p1, p2, 0, ..., hem 1) stores "0" in every value with normal corners at
    // both ends.
    info->hem = hem;
}

KSewInfo* KSewData::Find(const KPoint* p1, const KPoint* p2, int curve) {
    for (KSewInfo& info : m_sewInfos) {
        if (info.IsEdge(p1, p2, curve)) {
            return &info;
        }
    }
    return nullptr;
}

// Returns 0 once any record has hem 1, so a piece gets at most one fold line through this check.
// Other nonzero hem values do not count.
int KSewData::CanHem() const {
    for (const KSewInfo& info : m_sewInfos) {
        if (info.hem == 1) {
            return 0;
        }
    }
    return 1;
}

KSewInfo* KSewData::GetHemInfo() {
    for (KSewInfo& info : m_sewInfos) {
        if (info.hem == 1) {
            return &info;
        }
    }
    return nullptr;
}

// The user-unit value becomes the stored internal length, with its text kept to three decimals.
void KSewData::SetDefaultUserValue(double value) {
    KData length(kDataLength);
    length.SetUserValue(value);
    length.SetData(FormatFixed(value, 3));
    m_defaultValue = length.GetValue();
}

double KSewData::GetDefaultUserValue() const {
    KData length(kDataLength);
    // Reads the stored internal length back in the user's unit, the reverse of
    // SetDefaultUserValue.
    length.InitValue(m_defaultValue, 1);
    return length.GetUserValue();
}

// Records are appended to those already in into, and each keeps its curve flag and values.
KSewData* KSewData::Clone(KReadCopyData* copy, KSewData& into) const {
    into.m_outline = m_outline;
    into.m_useDefault = m_useDefault;
    into.m_defaultValue = m_defaultValue;
    for (const KSewInfo& info : m_sewInfos) {
        KSewInfo cloned = info;
        cloned.point1 = SewPointClone(copy, info.point1);
        cloned.point2 = SewPointClone(copy, info.point2);
        into.m_sewInfos.push_back(cloned);
    }
    return &into;
}

std::unique_ptr<KSewData> KSewData::Clone(KReadCopyData* copy) const {
    auto into = std::make_unique<KSewData>();
    Clone(copy, *into);
    return into;
}

int KSewData::DeleteObject(const KObject* object) {
    if (!object || object->GetObjectID() == 0) {
        return 0;
    }
    // Walking backwards lets erase run without skipping the record that slides into the freed
    // slot. Every record touching the object is removed.
    for (size_t i = m_sewInfos.size(); i-- > 0;) {
        const KSewInfo& info = m_sewInfos[i];
        if (info.point1 == object || info.point2 == object) {
            m_sewInfos.erase(m_sewInfos.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Returns 1 even when no record matched; 0 only for null or an object with ID 0.
    return 1;
}

void KSewData::ReplaceObject(const KObject* from, KObject* to) {
    if (!from || !to || from->GetObjectID() == 0 || to->GetObjectID() == 0) {
        return;
    }
    // A replacement that is not a point casts to null, so the records that held from then hold
    // null.
    KPoint* point = dynamic_cast<KPoint*>(to);
    for (KSewInfo& info : m_sewInfos) {
        if (info.point1 == from) {
            info.point1 = point;
        }
        if (info.point2 == from) {
            info.point2 = point;
        }
    }
}

void KSewData::CollectData(KReadData* data) {
    if (!data) {
        return;
    }
    for (KSewInfo& info : m_sewInfos) {
        // Registers all eight length values of each record with the read data.
        for (KData* value : {&info.startValue, &info.endValue, &info.startCut, &info.endCut,
                             &info.startVert, &info.endVert, &info.extend1, &info.extend2}) {
            data->AddData(value);
        }
    }
}
