#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/model/base/kobject.h"

class KFrame;
class KPoint;

// What a tool has picked, in click order, and what it made to show the pick.
// The number of entries is the tool's pick step: 0 means idle.
//
// Entries are of two kinds:
// - document objects (points, lines, curves of the current frame), added
//   with Add; the document's data frame owns them and the list never deletes
//   them;
// - temporaries the list owns: the rubber-band end (a point that follows the
//   mouse, always the last entry) and previews such as outlines.
// Later picks go before the rubber-band end, so it stays last. The same
// object may stand in the list more than once; a temporary is deleted once.
// A temporary that becomes part of the document is handed over with Release;
// one that the data frame lists when the list is cleared is let go, not
// deleted.
//
//     if (m_picks.IsEmpty()) { m_picks.Add(point); m_picks.StartRubberBand(local); }
//     else                   { m_picks.Add(point); }          // before the band end
//     ...OnMouseMove: m_picks.MoveRubberBand(local); Refresh(0);
//     ...Exit:        m_picks.Clear(KDocument::GetDataFrame());
class KPickList {
public:
    KPickList();
    ~KPickList();
    KPickList(const KPickList&) = delete;
    KPickList& operator=(const KPickList&) = delete;

    // The pick step.
    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    // Null out of range.
    KObject* At(int i) const;
    // The entry as the kind asked for; null when it is another kind.
    template <class T>
    T* AtAs(int i) const {
        return dynamic_cast<T*>(At(i));
    }
    // Whether the object stands in the list.
    bool Contains(const KObject* object) const;

    // A document object, before the rubber-band end when there is one.
    void Add(KObject* picked);
    // A temporary the list owns, placed as Add places it; answers it.
    template <class T>
    T* AddTemporary(std::unique_ptr<T> temporary) {
        T* kept = temporary.get();
        Add(kept);
        m_owned.push_back(std::move(temporary));
        return kept;
    }
    // A new rubber-band end at the local point, as the last entry; a rubber
    // band already under way stays where it is and is answered.
    KPoint* StartRubberBand(double x, double y);
    // Null while there is none.
    KPoint* RubberBand() const { return m_rubberBand; }
    // Puts the rubber-band end at the local point; nothing without one.
    void MoveRubberBand(double x, double y);
    // Puts a document object in place of entry i (itself a document
    // object); nothing out of range.
    void Replace(int i, KObject* picked);
    // Deletes the rubber-band end and takes it out of the list.
    void DropRubberBand();
    // Whether the list made the object and still owns it.
    bool Owns(const KObject* object) const;
    // Hands a temporary over (to the document, say): its entries stay, the
    // list no longer deletes it. Null when the list does not own it.
    std::unique_ptr<KObject> Release(KObject* temporary);

    // Empties the list and deletes the temporaries it owns, except those the
    // data frame (when given) lists by now.
    void Clear(const KFrame* dataFrame = nullptr);

private:
    std::vector<KObject*> m_entries;
    std::vector<std::unique_ptr<KObject>> m_owned;
    KPoint* m_rubberBand = nullptr;
};
