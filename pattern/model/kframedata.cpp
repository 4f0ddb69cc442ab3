/*
 * Owns a list of KVCOMBINEObject shapes and passes frame-wide work to each one in list order:
 * create, draw, object replacement and cloning into another KFrameData. Index access is
 * bounds-checked and gives null out of range. RemoveAtVCOMBINEObject hands ownership back to the
 * caller, while DeleteObject destroys the matching shapes in place.
 */
#include "pattern/model/kframedata.h"

KFrameData::KFrameData() = default;

KFrameData::~KFrameData() = default;

KVCOMBINEObject* KFrameData::GetAtVCOMBINEObject(int index) const {
    if (index < 0 || index >= GetVCOMBINEObjectCount()) {
        return nullptr;
    }
    return m_shapes[static_cast<size_t>(index)].get();
}

void KFrameData::AddVCOMBINEObject(std::unique_ptr<KVCOMBINEObject> shape) {
    if (shape) {
        m_shapes.push_back(std::move(shape));
    }
}

std::unique_ptr<KVCOMBINEObject> KFrameData::RemoveAtVCOMBINEObject(int index) {
    if (index < 0 || index >= GetVCOMBINEObjectCount()) {
        return nullptr;
    }
    auto shape = std::move(m_shapes[static_cast<size_t>(index)]);
    // The shape was already moved out, so erasing only closes the gap; later indices shift down by
    // one.
    m_shapes.erase(m_shapes.begin() + index);
    return shape;
}

bool KFrameData::DeleteObject(const KObject* object) {
    bool deleted = false;
    // Walks backwards so that erasing index i leaves the indices still to visit unchanged; with
    // shapes 0..3 where 1 and 3 match, 3 goes first and 1 is still at index 1.
    for (int i = GetVCOMBINEObjectCount() - 1; i >= 0; --i) {
        if (m_shapes[static_cast<size_t>(i)]->RefersTo(object)) {
            m_shapes.erase(m_shapes.begin() + i);
            deleted = true;
        }
    }
    return deleted;
}

void KFrameData::ReplaceObject(const KObject* from, KObject* to) {
    for (auto& shape : m_shapes) {
        shape->ReplaceObject(from, to);
    }
}

void KFrameData::Create() {
    for (auto& shape : m_shapes) {
        shape->Create();
    }
}

void KFrameData::Draw(KDC* dc) const {
    for (const auto& shape : m_shapes) {
        shape->Draw(dc);
    }
}

void KFrameData::Clone(KReadCopyData* copy, KFrameData& target) const {
    for (const auto& shape : m_shapes) {
        target.AddVCOMBINEObject(shape->CloneShape(copy));
    }
}
