/*
 * Base behaviour shared by the piece marks: each mark rebuilds its compound line from the point it
 * refers to, draws it, and shows its name, type, up to three values and cut flag as rows of a
 * property group. Subclasses supply the shape through CreateComline, the value layout through
 * InitFlagType and GetDataCount, and the type captions; this code keeps the value array, the point
 * reference and the rows consistent. Editing a row goes through PropertyChanged, which must see
 * rows in the order Selected built them.
 */
#include "pattern/model/kflagdata.h"

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "pattern/model/kannotationsupport.h"

namespace {

// One sixteenth of a turn, as the stored shapes were built with it.

}  // namespace

KFlagData::KFlagData() = default;

KFlagData::~KFlagData() = default;

// The old points are cleared but the style in m_dest stays, so the rebuilt shape keeps its colour
// and line settings.
void KFlagData::Create() {
    m_dest.m_x.clear();
    m_dest.m_y.clear();
    CreateComline(m_dest);
}

void KFlagData::Draw(KDC* dc) const {
    // m_dest is mutable, so the mark colour set here stays in the stored shape after drawing.
    m_dest.SetLineColor(KAnnotationSupport::MarkColor());
    m_dest.Draw(dc);
}

void KFlagData::DrawSelect(KDC* dc) const {
    m_dest.DrawSelect(dc);
}

void KFlagData::DrawUnActive(KDC* dc) const {
    m_dest.DrawUnActive(dc);
}

void KFlagData::DrawDelete(KDC* dc) const {
    m_dest.DrawDelete(dc);
}

KData* KFlagData::GetData(int index) {
    return index >= 0 && index < kValueCount ? &m_values[static_cast<size_t>(index)] : nullptr;
}

const KData* KFlagData::GetData(int index) const {
    return index >= 0 && index < kValueCount ? &m_values[static_cast<size_t>(index)] : nullptr;
}

bool KFlagData::RefersTo(const KObject* object) const {
    // A null object never matches, even when the mark has no point.
    return object && object == m_point;
}

void KFlagData::ReplaceObject(const KObject* from, KObject* to) {
    if (m_point == from) {
        // If the replacement is not a KPoint, the cast yields null and the mark loses its point.
        m_point = dynamic_cast<KPoint*>(to);
    }
}

void KFlagData::Collect(KReadData* data) const {
    data->AddObject(m_point);
}

void KFlagData::CollectData(KReadData* data) const {
    // All three values are added, whatever the type uses.
    for (const KData& value : m_values) {
        data->AddData(const_cast<KData*>(&value));
    }
}

void KFlagData::InitValue(int index, const char* name, KDataTypeEnum type, double value) {
    // No bounds check: index must be 0, 1 or 2.
    KData& data = m_values[static_cast<size_t>(index)];
    data.SetDataName(name);
    data.SetDataType(type);
    data.InitValue(value, 1);
}

void KFlagData::CloneCommon(KReadCopyData* copy, KFlagData& target) const {
    KAnnotationSupport::CopyStyle(m_dest, target.m_dest);
    target.m_dest = m_dest;
    // The point is mapped through the copy, so the clone refers to the cloned point, not this
    // mark's.
    target.m_point = KAnnotationSupport::CloneOf(copy, m_point);
    target.m_type = m_type;
    target.m_values = m_values;
    target.m_cutFlag = m_cutFlag;
}

void KFlagData::AppendCross(KComline& target, double x, double y, double s) {
    // With x = 0, y = 0 and s = 2 the arms run from (-2, 0) to (2, 0) and from (0, -2) to (0, 2).
    target.AddSegment(x - s, y, x + s, y);
    target.AddSegment(x, y - s, x, y + s);
}

void KFlagData::AppendCircle(KComline& target, double x, double y, double s) {
    double px = x + s, py = y;
    // Each step rotates the start (x + s, y) about the centre by k sixteenths; k = 16 is a full
    // turn, so the sixteenth segment closes the circle.
    for (int k = 1; k <= 16; ++k) {
        double qx = 0, qy = 0;
        KMath::Rotate(qx, qy, x + s, y, x, y, k * kSixteenthTurn);
        target.AddSegment(px, py, qx, qy);
        px = qx;
        py = qy;
    }
}

int KFlagData::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = KAnnotationSupport::OpenGroup(group, this, created);
    if (!target) {
        return 0;
    }
    KAnnotationSupport::AddRow(target, NameCaption(), NameText(), 1, 0);
    const std::vector<std::string> captions = EnumFlagType();
    // A type outside the caption table shows as an empty text rather than indexing past the list.
    const bool known = m_type >= 0 && m_type < static_cast<int>(captions.size());
    KAnnotationSupport::AddRow(target, "标记类型",
                               known ? captions[static_cast<size_t>(m_type)] : std::string(), 0,
                               1, captions);
    // Value rows follow the type row, so with two values they are rows 2 and 3 and the cut-flag
    // row is 4; PropertyChanged relies on this order.
    for (int i = 0; i < GetDataCount(); ++i) {
        const KData& value = m_values[static_cast<size_t>(i)];
        KProperty* row =
            KAnnotationSupport::AddRow(target, value.GetDataName(), value.GetData(), 1, 1);
        row->SetValueType(static_cast<int>(value.GetDataType()));
    }
    KAnnotationSupport::AddRow(target, "裁剪类型", m_cutFlag == 1 ? kCut : kNoCut, 0, 1,
                               {kNoCut, kCut});
    KAnnotationSupport::CloseGroup(created);
    return 1;
}

int KFlagData::PropertyChanged(int group, int row, int choice) {
    KProperty* edited = KAnnotationSupport::EditedRow(group, row);
    if (!edited) {
        return 0;
    }
    const int n = GetDataCount();
    if (row == 1) {
        // -1 means no choice was picked: the type stays.
        const int types = static_cast<int>(EnumFlagType().size());
        // Picking the current type, no type, or one beyond the table changes nothing.
        if (choice == m_type || choice < 0 || choice >= types) {
            return 0;
        }
        InitFlagType(choice);
        // The new type may use another number of values, so the rows are rebuilt.
        Selected(group);
        return 1;
    }
    if (row >= 2 && row < 2 + n) {
        KData& value = m_values[static_cast<size_t>(row - 2)];
        // The edit is computed on a copy; a text that fails to compute leaves the stored value as
        // it was.
        KData trial(value);
        trial.SetData(edited->GetValue());
        keComputerError error = keNoError;
        if (!trial.Computer(&error)) {
            return 0;
        }
        value.SetUnsignedValue(trial.GetUnsignedValue());
        value.SetData(trial.GetData());
        return 1;
    }
    if (row == 2 + n) {
        m_cutFlag = edited->GetValue() == kCut ? 1 : 0;
    }
    return 0;
}
