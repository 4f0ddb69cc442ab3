/*
 * Builds detached copies of placed groups and holds them, each moved by its own offset, until they
 * all go onto a bed in one step. Groups keeps raw pointers that still address the copies once the
 * bed owns them.
 */
#include "marker/tools/kmgroupcopies.h"

#include "marker/model/bed/kmbed.h"

std::unique_ptr<KMArrange> KMGroupCopies::CopyOf(const KMArrange& group) {
    auto copy = std::make_unique<KMArrange>();
    copy->SetSrcMarkEnding(group.GetSrcMarkEnding());
    // The copy gets exactly one piece: a copy of the group's first piece, or a default piece when
    // the group has none.
    copy->Add(group.GetCount() > 0 ? std::make_unique<KMMarkEnding>(*group.GetAt(0))
                                   : std::make_unique<KMMarkEnding>());
    copy->SetPATLeft(group.GetPATLeft());
    copy->SetPATRev(group.GetPATRev());
    copy->SetRotateA(group.GetRotateA());
    return copy;
}

KMGroupCopies::KMGroupCopies() = default;

KMGroupCopies::~KMGroupCopies() = default;

void KMGroupCopies::Add(std::unique_ptr<KMArrange> copy, int32_t dx, int32_t dy) {
    copy->_Move(dx, dy);
    copy->_InitRect();
    copy->_InitArea();
    m_groups.push_back(copy.get());
    m_owned.push_back(std::move(copy));
}

void KMGroupCopies::PutOn(KMBed& bed, int32_t dx, int32_t dy) {
    for (auto& copy : m_owned) {
        copy->_Move(dx, dy);
        bed.AddArrange(std::move(copy));
    }
    m_owned.clear();
    bed.FillSuitN();
}
