#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class KMArrange;
class KMBed;

// The copies the group copy tools make, before they are put on the bed
// together. The copies are this object's until PutOn hands them to the bed.
class KMGroupCopies {
public:
    // A new group as the copy tools make it: the source, the left and
    // reverse flags, the rotation and a copy of the first piece.
    static std::unique_ptr<KMArrange> CopyOf(const KMArrange& group);

    KMGroupCopies();
    ~KMGroupCopies();
    KMGroupCopies(const KMGroupCopies&) = delete;
    KMGroupCopies& operator=(const KMGroupCopies&) = delete;

    // Moves the copy by (dx, dy) thousandths, refreshes its rectangle and
    // area and keeps it.
    void Add(std::unique_ptr<KMArrange> copy, int32_t dx, int32_t dy);
    // The copies in the order added; they stay valid after PutOn.
    const std::vector<KMArrange*>& Groups() const { return m_groups; }
    // Moves every copy by (dx, dy) and appends them to the bed's placed
    // groups in order, then renumbers the bed's sets.
    void PutOn(KMBed& bed, int32_t dx, int32_t dy);

private:
    std::vector<std::unique_ptr<KMArrange>> m_owned;
    std::vector<KMArrange*> m_groups;
};
