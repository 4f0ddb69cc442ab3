/*
 * A mark line built from entries, each an object with a start and an end point, joined into one
 * polyline shape. Three parallel vectors hold the entries; AddEntry is the only place that grows
 * them, which keeps them the same length for every loop indexing all three. Save writes the shape
 * and each entry as three indexes into the read data, and Load reads them back into pointers.
 * Create rebuilds the shape from the entries, and clone, reference and replace calls walk the same
 * entries.
 */
#include "pattern/model/kflaglinedata.h"

#include "core/model/geometry/kline.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kpropertygroup.h"
#include "pattern/model/kannotationsupport.h"
#include "platform/file/kfile.h"

namespace {

// The version from which the record holds a counted list of entries.
constexpr int kEntryListVersion = 11;
// One entry is three 32-bit indexes, 12 bytes, passed to ReadCount together with the count.
constexpr size_t kEntryBytes = 3 * sizeof(int32_t);

}  // namespace

KFlagLineData::KFlagLineData() = default;

KFlagLineData::~KFlagLineData() = default;

void KFlagLineData::AddEntry(KObject* object, KPoint* start, KPoint* end) {
    m_objects.push_back(object);
    m_starts.push_back(start);
    m_ends.push_back(end);
}

bool KFlagLineData::Save(KFile* file, KReadData* data) const {
    m_dest.Save(file, data);
    file->WriteInt(GetEntryCount());
    for (int i = 0; i < GetEntryCount(); ++i) {
        file->WriteInt(KAnnotationSupport::IndexOf(data, m_objects[static_cast<size_t>(i)]));
        file->WriteInt(KAnnotationSupport::IndexOf(data, m_starts[static_cast<size_t>(i)]));
        file->WriteInt(KAnnotationSupport::IndexOf(data, m_ends[static_cast<size_t>(i)]));
    }
    return file->ok();
}

bool KFlagLineData::Load(KFile* file, KReadData* data) {
    KPolyline shape;
    if (!shape.Load(file, data)) {
        return false;
    }
    // Records older than the entry-list version, or read without data, hold exactly one entry and
    // no count.
    int32_t count = 1;
    if (data && data->GetVersion() >= kEntryListVersion &&
        !file->ReadCount(count, kEntryBytes)) {
        return false;
    }
    // Indexes start as -1, so any not read stay -1; success is judged once by file->ok() below.
    std::vector<int32_t> indexes(static_cast<size_t>(count) * 3, -1);
    for (int32_t& index : indexes) {
        file->ReadInt(index);
    }
    if (!file->ok()) {
        return false;
    }
    // Nothing is changed until the whole record has been read, so a failed load leaves the mark as
    // it was.
    KAnnotationSupport::CopyStyle(shape, m_dest);
    m_dest = shape;
    m_objects.clear();
    m_starts.clear();
    m_ends.clear();
    // Only whole triples become entries: a count of 2 gives six indexes and entries starting at 0
    // and 3.
    for (size_t i = 0; i + 2 < indexes.size(); i += 3) {
        AddEntry(KAnnotationSupport::Resolve<KObject>(data, indexes[i]),
                 KAnnotationSupport::Resolve<KPoint>(data, indexes[i + 1]),
                 KAnnotationSupport::Resolve<KPoint>(data, indexes[i + 2]));
    }
    return true;
}

void KFlagLineData::CreatePolyline(KPolyline& target) const {
    KAnnotationSupport::CopyStyle(m_dest, target);
    auto append = [&target](double x, double y) {
        target.m_x.push_back(x);
        target.m_y.push_back(y);
    };
    for (int i = 0; i < GetEntryCount(); ++i) {
        const KObject* object = m_objects[static_cast<size_t>(i)];
        const KPoint* start = m_starts[static_cast<size_t>(i)];
        const KPoint* end = m_ends[static_cast<size_t>(i)];
        // With no object, the entry is a straight piece from start to end, and adds nothing unless
        // both points exist.
        if (!object) {
            if (start && end) {
                append(start->x, start->y);
                append(end->x, end->y);
            }
            continue;
        }
        if (const auto* line = dynamic_cast<const KLine*>(object)) {
            append(line->x1, line->y1);
            append(line->x2, line->y2);
        } else if (const auto* curve = dynamic_cast<const KPolyline*>(object);
                   curve && object->GetObjectID() == KPolyline::kObjectID) {
            if (start && end) {
                std::vector<double> xs, ys;
                // With both points, only the stretch of the curve between them is taken; without
                // them, the whole curve is.
                curve->InterceptPolyline(start->x, start->y, end->x, end->y, xs, ys);
                // The bound on both sizes keeps a mismatched x/y list from reading past the
                // shorter one.
                for (size_t k = 0; k < xs.size() && k < ys.size(); ++k) {
                    append(xs[k], ys[k]);
                }
            } else {
                for (size_t k = 0; k < curve->m_x.size() && k < curve->m_y.size(); ++k) {
                    append(curve->m_x[k], curve->m_y[k]);
                }
            }
        }
    }
}

void KFlagLineData::Create() {
    m_dest.m_x.clear();
    m_dest.m_y.clear();
    CreatePolyline(m_dest);
}

void KFlagLineData::Draw(KDC* dc) const {
    m_dest.SetLineColor(KAnnotationSupport::MarkColor());
    m_dest.Draw(dc);
}

void KFlagLineData::DrawSelect(KDC* dc) const {
    m_dest.DrawSelect(dc);
}

void KFlagLineData::DrawUnActive(KDC* dc) const {
    m_dest.DrawUnActive(dc);
}

void KFlagLineData::DrawDelete(KDC* dc) const {
    m_dest.DrawDelete(dc);
}

int KFlagLineData::Selected(int group) {
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = KAnnotationSupport::OpenGroup(group, this, created);
    if (!target) {
        return 0;
    }
    KAnnotationSupport::AddRow(target, "名称", "标记线", 1, 0);
    KAnnotationSupport::CloseGroup(created);
    return 1;
}

int KFlagLineData::PropertyChanged(int group, int row, int) {
    // The name row is fixed, so any edit changes nothing and only reports whether the row exists.
    return KAnnotationSupport::EditedRow(group, row) ? 1 : 0;
}

std::unique_ptr<KFlagLineData> KFlagLineData::CloneItem(KReadCopyData* copy) const {
    auto clone = std::make_unique<KFlagLineData>();
    KAnnotationSupport::CopyStyle(m_dest, clone->m_dest);
    clone->m_dest = m_dest;
    for (int i = 0; i < GetEntryCount(); ++i) {
        // Each of the three references is mapped through the copy, so the clone points to cloned
        // objects.
        clone->AddEntry(KAnnotationSupport::CloneOf(copy, m_objects[static_cast<size_t>(i)]),
                        KAnnotationSupport::CloneOf(copy, m_starts[static_cast<size_t>(i)]),
                        KAnnotationSupport::CloneOf(copy, m_ends[static_cast<size_t>(i)]));
    }
    return clone;
}

bool KFlagLineData::RefersTo(const KObject* object) const {
    if (!object) {
        return false;
    }
    for (int i = 0; i < GetEntryCount(); ++i) {
        const auto at = static_cast<size_t>(i);
        if (m_objects[at] == object || m_starts[at] == object || m_ends[at] == object) {
            return true;
        }
    }
    return false;
}

void KFlagLineData::ReplaceObject(const KObject* from, KObject* to) {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i] == from) {
            m_objects[i] = to;
        }
        if (m_starts[i] == from) {
            // Start and end must stay points: a replacement that is not a KPoint leaves the slot
            // null, while the object slot takes any object.
            m_starts[i] = dynamic_cast<KPoint*>(to);
        }
        if (m_ends[i] == from) {
            m_ends[i] = dynamic_cast<KPoint*>(to);
        }
    }
}

void KFlagLineData::Collect(KReadData* data) const {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        // Each entry adds all three slots in order, object, start, end.
        data->AddObject(m_objects[i]);
        data->AddObject(m_starts[i]);
        data->AddObject(m_ends[i]);
    }
}
