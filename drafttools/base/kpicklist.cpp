/*
 * Holds a tool's picks as raw pointers in click order, beside the owned temporaries and a pointer
 * to the rubber-band end, which is both an entry and an owned object. Add keeps that end last;
 * Release and DropRubberBand end its ownership and clear the pointer; Clear resets all three.
 */
#include "drafttools/base/kpicklist.h"

#include <algorithm>

#include "core/model/geometry/kpoint.h"
#include "pattern/model/kframe.h"

KPickList::KPickList() = default;

KPickList::~KPickList() = default;

KObject* KPickList::At(int i) const {
    return i >= 0 && i < Count() ? m_entries[static_cast<size_t>(i)] : nullptr;
}

bool KPickList::Contains(const KObject* object) const {
    return std::find(m_entries.begin(), m_entries.end(), object) != m_entries.end();
}

void KPickList::Add(KObject* picked) {
    // The end counts as last only while it is the back entry; after Replace put something else
    // there, new picks go at the back.
    if (m_rubberBand && !m_entries.empty() && m_entries.back() == m_rubberBand) {
        m_entries.insert(m_entries.end() - 1, picked);
    } else {
        m_entries.push_back(picked);
    }
}

KPoint* KPickList::StartRubberBand(double x, double y) {
    // A second start answers the existing end and ignores the new coordinates.
    if (m_rubberBand) {
        return m_rubberBand;
    }
    auto end = std::make_unique<KPoint>(x, y);
    m_rubberBand = end.get();
    m_entries.push_back(m_rubberBand);
    m_owned.push_back(std::move(end));
    return m_rubberBand;
}

void KPickList::MoveRubberBand(double x, double y) {
    if (m_rubberBand) {
        m_rubberBand->x = x;
        m_rubberBand->y = y;
    }
}

void KPickList::Replace(int i, KObject* picked) {
    if (i >= 0 && i < Count()) {
        m_entries[static_cast<size_t>(i)] = picked;
    }
}

void KPickList::DropRubberBand() {
    if (KPoint* end = m_rubberBand) {
        m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), end), m_entries.end());
        // The returned owner deletes the end at the end of this statement; Release has already
        // cleared m_rubberBand.
        Release(end);  // deleted here
    }
}

bool KPickList::Owns(const KObject* object) const {
    return std::any_of(m_owned.begin(), m_owned.end(),
                       [object](const auto& owned) { return owned.get() == object; });
}

std::unique_ptr<KObject> KPickList::Release(KObject* temporary) {
    const auto found = std::find_if(m_owned.begin(), m_owned.end(),
                                    [temporary](const auto& owned) { return owned.get() == temporary; });
    if (found == m_owned.end()) {
        return nullptr;
    }
    std::unique_ptr<KObject> handed = std::move(*found);
    m_owned.erase(found);
    // Entries still point at a handed-over temporary; only the rubber-band pointer is dropped.
    if (temporary == m_rubberBand) {
        m_rubberBand = nullptr;
    }
    return handed;
}

void KPickList::Clear(const KFrame* dataFrame) {
    m_entries.clear();
    m_rubberBand = nullptr;
    for (std::unique_ptr<KObject>& owned : m_owned) {
        // The document took it without saying so: it is the document's now.
        if (dataFrame && dataFrame->FindObject(owned.get())) {
            // Releasing before m_owned.clear() keeps the unique_ptr from deleting an object the
            // frame now holds.
            static_cast<void>(owned.release());
        }
    }
    m_owned.clear();
}
