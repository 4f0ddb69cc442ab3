/*
 * Deletes objects, frames and pieces from a layer together with everything built from them. A
 * deletion first gathers a closure: each object, plus every destination of a data-frame rule that
 * has it as a source, and, for measurements when formula following is on, the destinations of
 * rules whose values name the measurement. The closure's rules and objects are then unhooked from
 * every frame, piece and the data frame and freed. Pieces left without a clean outline are deleted
 * in turn, and _DeleteObjectEnd finishes by removing hidden unused points and unused data,
 * dropping gone pieces from groups and clearing the selection. SetLayer must be called first.
 */
#include "pattern/model/kdeleteobject.h"

#include <algorithm>
#include <memory>

#include "core/model/base/kobject.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kmeasuredata.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/rules/ksource.h"
#include "core/model/values/kdata.h"
#include "pattern/model/kformulanames.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"

namespace {


// The frame lists its objects into a temporary context, which hands them back as a flat list in
// index order.
KCollect CollectedObjects(const KFrame& frame) {
    KReadData data;
    frame.Collect(&data);
    KCollect objects;
    objects.reserve(static_cast<size_t>(data.GetObjectSize()));
    for (int i = 0; i < data.GetObjectSize(); ++i) {
        objects.push_back(data.GetAtObject(i));
    }
    return objects;
}

// A null value never names the measurement.
bool ValueNames(const KData* value, const std::string& name) {
    return value && FormulaNamesMeasure(value->GetData(), name);
}

}  // namespace

bool KDeleteObject::Closure::Add(KObject* object) {
    // The set stops repeats and cycles, and the list keeps the order of discovery.
    if (!listed.insert(object).second) {
        return false;
    }
    list.push_back(object);
    return true;
}

void KDeleteObject::SetLayer(KLayer* layer, int followFormulas) {
    m_layer = layer;
    m_followFormulas = followFormulas;
}

void KDeleteObject::_SearchDelObject(Closure& closure, KObject* object) {
    if (!object) {
        return;
    }
    // The measurement walk adds the measurement first, so the Add below returns false and its
    // plain source rules are not searched here.
    if (object->GetObjectID() == KMeasureData::kObjectID) {
        _SearchDelMeasureData(closure, static_cast<KMeasureData*>(object));
    }
    if (!closure.Add(object)) {
        return;
    }
    // Each rule that takes the object as a source has its destinations searched recursively, so a
    // chain A to B to C is reached from A alone.
    const KFrame* data = m_layer->GetDataFrame();
    for (int i = 0; i < data->GetSourceCount(); ++i) {
        const KSource* rule = data->GetAtSource(i);
        if (rule && rule->IsMySrcObj(object)) {
            for (int d = 0; d < rule->GetDestCount(); ++d) {
                _SearchDelObject(closure, rule->GetAtDest(d));
            }
        }
    }
}

void KDeleteObject::_SearchDelMeasureData(Closure& closure, KMeasureData* measure) {
    // With formula following at 0, only the measurement itself is collected.
    if (!closure.Add(measure) || m_followFormulas == 0) {
        return;
    }
    const std::string name = measure->GetData().GetDataName();
    const KFrame* data = m_layer->GetDataFrame();
    for (int i = 0; i < data->GetSourceCount(); ++i) {
        const KSource* rule = data->GetAtSource(i);
        if (!rule) {
            continue;
        }
        bool names = false;
        // Both the main and the extra values of each rule are checked, stopping at the first one
        // that names the measurement.
        for (int k = 0; k < rule->GetDataCount() && !names; ++k) {
            names = ValueNames(rule->GetAtData(k), name);
        }
        for (int k = 0; k < rule->GetExtraDataCount() && !names; ++k) {
            names = ValueNames(rule->GetAtExtraData(k), name);
        }
        if (names) {
            for (int d = 0; d < rule->GetDestCount(); ++d) {
                _SearchDelObject(closure, rule->GetAtDest(d));
            }
        }
    }
}

// The object is taken out of every frame, piece and selection entry; the result tells whether the
// data frame held it, which decides whether the caller frees it.
bool KDeleteObject::_RemoveObject(KObject* object) {
    for (int i = 0; i < m_layer->GetFrameCount(); ++i) {
        m_layer->GetAtFrame(i)->RemoveAtObject(object);
    }
    for (int i = 0; i < m_layer->GetPatternCount(); ++i) {
        m_layer->GetAtPattern(i)->RemoveAtObject(object);
    }
    // Walking backwards keeps the indexes valid while selection entries are removed.
    for (int i = m_layer->GetSelObjectCount() - 1; i >= 0; --i) {
        if (m_layer->GetAtSelObject(i) == object) {
            m_layer->RemoveAtSelObject(i);
        }
    }
    return m_layer->GetDataFrame()->RemoveAtObject(object);
}

bool KDeleteObject::_RemoveData(KData* value) {
    for (int i = 0; i < m_layer->GetFrameCount(); ++i) {
        m_layer->GetAtFrame(i)->RemoveAtData(value);
    }
    for (int i = 0; i < m_layer->GetPatternCount(); ++i) {
        m_layer->GetAtPattern(i)->RemoveAtData(value);
    }
    return m_layer->GetDataFrame()->RemoveAtData(value);
}

bool KDeleteObject::_RemoveSource(KSource* rule) {
    // Linked frames and pieces hand rule removal to the data frame; the
    // data frame's own list is the one that owns the rule.
    KFrame* data = m_layer->GetDataFrame();
    bool listed = false;
    // Repeated removal clears every entry of a rule that is listed more than once.
    while (data->RemoveAtSource(rule)) {
        listed = true;
    }
    return listed;
}

void KDeleteObject::_DeleteObject(const KCollect& objects) {
    if (objects.empty()) {
        return;
    }
    // Rules are removed and freed before objects, each at most once even when several objects
    // share it.
    std::unordered_set<KSource*> deletedRules;
    for (KObject* object : objects) {
        KSource* rule = object ? object->GetSource() : nullptr;
        // A rule is freed only when the data frame held it.
        if (rule && deletedRules.insert(rule).second && _RemoveSource(rule)) {
            // The rule's destinations that stay lose it and become free.
            std::unique_ptr<KSource> owned(rule);
        }
    }
    std::unordered_set<KObject*> deleted;
    for (KObject* object : objects) {
        // Duplicates are freed once, and only objects the data frame held are freed.
        if (object && deleted.insert(object).second && _RemoveObject(object)) {
            std::unique_ptr<KObject> owned(object);
        }
    }
}

void KDeleteObject::_DeleteData(std::vector<KData*>& values) {
    for (KData* value : values) {
        if (_RemoveData(value)) {
            // A value is freed only when the data frame listed it; the list is then cleared so
            // that it keeps no freed pointer.
            std::unique_ptr<KData> owned(value);
        }
    }
    values.clear();
}

void KDeleteObject::_eSearchDelObject(KCollect& objects) const {
    const KFrame* data = m_layer->GetDataFrame();
    for (KObject* object : CollectedObjects(*data)) {
        // Only hidden points qualify; visible points and other objects stay.
        if (!object || object->GetObjectID() != KPoint::kObjectID || object->GetVisible()) {
            continue;
        }
        bool used = false;
        for (int i = 0; i < data->GetSourceCount() && !used; ++i) {
            const KSource* rule = data->GetAtSource(i);
            used = rule && rule->IsMySrcObj(object);
        }
        // A hidden point that no rule uses as a source is deleted.
        if (!used) {
            objects.push_back(object);
        }
    }
}

void KDeleteObject::_eSearchDelData(std::vector<KData*>& values) const {
    const KFrame* data = m_layer->GetDataFrame();
    for (int v = 0; v < data->GetDataCount(); ++v) {
        KData* value = data->GetAtData(v);
        bool used = false;
        for (int i = 0; i < data->GetSourceCount() && !used; ++i) {
            const KSource* rule = data->GetAtSource(i);
            used = rule && rule->IsMySrcData(value);
        }
        // Data that no rule of the data frame uses as a source is deleted.
        if (value && !used) {
            values.push_back(value);
        }
    }
}

void KDeleteObject::_DeleteObjectEnd() {
    KCollect points;
    std::vector<KData*> values;
    // Both searches run before anything is freed.
    _eSearchDelObject(points);
    _eSearchDelData(values);
    _DeleteObject(points);
    _DeleteData(values);
    // Group entries whose piece the layer no longer holds are dropped, walking backwards.
    for (int g = 0; g < m_layer->GetPatternGroupCount(); ++g) {
        KPatternGroup* group = m_layer->GetAtPatternGroup(g);
        for (int i = group->GetPatternCount() - 1; i >= 0; --i) {
            const KPattern* piece = group->GetAtPattern(i);
            if (!Holds(piece)) {
                group->RemovePattern(piece);
                // Clamps the index in case a removal shortened the group by more than one.
                i = std::min(i, group->GetPatternCount());
            }
        }
    }
    // A selected frame that is no longer a piece or a frame of the layer is deselected.
    KFrame* selected = m_layer->GetSelFrame();
    if (selected) {
        bool held = false;
        for (int i = 0; i < m_layer->GetPatternCount() && !held; ++i) {
            held = m_layer->GetAtPattern(i) == selected;
        }
        for (int i = 0; i < m_layer->GetFrameCount() && !held; ++i) {
            held = m_layer->GetAtFrame(i) == selected;
        }
        if (!held) {
            m_layer->SetSelFrame(nullptr);
        }
    }
    // The selection and hot lists are cleared after every deletion.
    m_layer->RemoveAllSelObject();
    m_layer->RemoveAllHotObject();
}

bool KDeleteObject::Holds(const KPattern* piece) const {
    // A null piece, or one the layer no longer lists, is not held.
    return piece && m_layer->FindPattern(piece) >= 0;
}

void KDeleteObject::DeleteClosure(const KCollect& objects) {
    Closure closure;
    for (KObject* object : objects) {
        _SearchDelObject(closure, object);
    }
    _DeleteObject(closure.list);
}

void KDeleteObject::DeletePiecesWithoutOutline() {
    std::vector<KPattern*> bare;
    for (int i = 0; i < m_layer->GetPatternCount(); ++i) {
        KPattern* piece = m_layer->GetAtPattern(i);
        // Pieces already being deleted are skipped, so a nested call does not start them again.
        if (!piece->GetCleanOutline() && !m_deleting.count(piece)) {
            bare.push_back(piece);
        }
    }
    for (KPattern* piece : bare) {
        // An earlier deletion of this walk may have taken it already.
        if (Holds(piece) && !m_deleting.count(piece)) {
            _DeletePattern(piece);
        }
    }
}

void KDeleteObject::_DeletePattern(KPattern* piece) {
    // m_deleting guards re-entry: a piece is deleted once even when it is reached again through
    // its children or the outline check.
    if (!Holds(piece) || m_deleting.count(piece)) {
        return;
    }
    m_deleting.insert(piece);
    // Pieces taken from this one go first, from the last to the first; a
    // nested deletion may take several at once, so search again each time.
    for (;;) {
        KPattern* child = nullptr;
        // A child is a piece whose first or second parent frame is this piece.
        for (int i = m_layer->GetPatternCount() - 1; i >= 0 && !child; --i) {
            KPattern* other = m_layer->GetAtPattern(i);
            if (!m_deleting.count(other) &&
                (other->GetParentFrame(0) == piece || other->GetParentFrame(1) == piece)) {
                child = other;
            }
        }
        if (!child) {
            break;
        }
        _DeletePattern(child);
    }

    // Objects also held by the piece's top frame or by another piece are kept, so only what
    // belongs to this piece alone is deleted.
    KCollect objects = CollectedObjects(*piece);
    const KFrame* top = piece->GetTopFrame();
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i) {
        const KObject* object = objects[static_cast<size_t>(i)];
        bool shared = top && top->FindObject(object);
        for (int p = 0; p < m_layer->GetPatternCount() && !shared; ++p) {
            const KPattern* other = m_layer->GetAtPattern(p);
            shared = other != piece && other->FindObject(object);
        }
        if (shared) {
            objects.erase(objects.begin() + i);
        }
    }
    // Whatever a rule elsewhere built from these objects goes with them, so
    // that no rule keeps a deleted source.
    DeleteClosure(objects);

    // The piece is looked up again because the nested deletions above may have shifted its index.
    const int at = m_layer->FindPattern(piece);
    if (at >= 0) {
        m_layer->RemoveAtPattern(at);  // the returned owner frees the piece
    }
    // The piece leaves the guard set before the outline check, which may delete further pieces.
    m_deleting.erase(piece);
    DeletePiecesWithoutOutline();
}

bool KDeleteObject::DeleteObject(KCollect& objects) {
    // Without a layer nothing is deleted; the result is true in every case.
    if (!m_layer) {
        return true;
    }
    DeleteClosure(objects);
    DeletePiecesWithoutOutline();
    _DeleteObjectEnd();
    return true;
}

bool KDeleteObject::DeleteFrame(KFrame* frame) {
    if (!m_layer || !frame) {
        return true;
    }
    // Everything in the frame goes first, then every piece whose top frame is this frame.
    DeleteClosure(CollectedObjects(*frame));
    std::vector<KPattern*> taken;
    for (int i = 0; i < m_layer->GetPatternCount(); ++i) {
        if (m_layer->GetAtPattern(i)->GetTopFrame() == frame) {
            taken.push_back(m_layer->GetAtPattern(i));
        }
    }
    for (KPattern* piece : taken) {
        if (Holds(piece)) {
            _DeletePattern(piece);
        }
    }
    const int at = m_layer->FindFrame(frame);
    if (at >= 0) {
        m_layer->RemoveAtFrame(at);
    }
    // A piece whose top frame is gone keeps no pointer to it.
    for (int i = 0; i < m_layer->GetPatternCount(); ++i) {
        if (m_layer->GetAtPattern(i)->GetTopFrame() == frame) {
            m_layer->GetAtPattern(i)->SetTopFrame(nullptr);
        }
    }
    DeletePiecesWithoutOutline();
    _DeleteObjectEnd();
    return true;
}

bool KDeleteObject::DeletePattern(KPattern* piece) {
    if (!m_layer || !piece) {
        return true;
    }
    _DeletePattern(piece);
    _DeleteObjectEnd();
    return true;
}

bool KDeleteObject::DeleteLayer(KLayer* layer) {
    // The caller owns the layer: deleting it here means emptying it.
    if (layer) {
        layer->EmptyData();
    }
    return true;
}

void KDeleteObject::GetDeleteConnectObject(KCollect& out, KCollect& in) {
    if (!m_layer) {
        return;
    }
    Closure closure;
    for (KObject* object : in) {
        _SearchDelObject(closure, object);
    }
    // Objects already in out are not added again, and out keeps its earlier entries.
    std::unordered_set<const KObject*> present(out.begin(), out.end());
    for (KObject* object : closure.list) {
        if (present.insert(object).second) {
            out.push_back(object);
        }
    }
}

void KDeleteObject::GetDeleteConnectMDataObject(KCollect& out, KCollect& in) {
    KCollect closure;
    GetDeleteConnectObject(closure, in);
    std::unordered_set<const KObject*> present(out.begin(), out.end());
    for (KObject* object : closure) {
        // Only the measurements of the closure are appended.
        if (object->GetObjectID() == KMeasureData::kObjectID && present.insert(object).second) {
            out.push_back(object);
        }
    }
}

void KDeleteObject::GetDeleteConnectPattern(std::vector<KPattern*>& outPieces, KCollect& in) {
    if (!m_layer) {
        return;
    }
    Closure closure;
    for (KObject* object : in) {
        _SearchDelObject(closure, object);
    }
    for (int i = 0; i < m_layer->GetPatternCount(); ++i) {
        KPattern* piece = m_layer->GetAtPattern(i);
        const KPolygon* outline = piece->GetCleanOutline();
        const KSource* rule = outline ? outline->GetSource() : nullptr;
        // A piece goes when its clean outline is missing or was built by no rule, when the outline
        // itself is in the closure, or when any source of the outline's rule is in it.
        bool goes = !rule || closure.listed.count(outline);
        for (int s = 0; rule && s < rule->GetSrcCount() && !goes; ++s) {
            goes = closure.listed.count(rule->GetAtSrc(s)) > 0;
        }
        if (goes) {
            outPieces.push_back(piece);
        }
    }
}
