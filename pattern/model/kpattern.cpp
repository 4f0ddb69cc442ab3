#include "pattern/model/kpattern.h"

KPattern::KPattern() {
    m_patternData.AttachPAT(this);
}

KPattern::~KPattern() {
    EmptyData();
}

void KPattern::SetIllusionAction(int i, bool on) {
    if (i < 0 || i >= 32) {
        return;
    }
    const auto bit = static_cast<int32_t>(uint32_t{1} << i);
    m_illusion = on ? (m_illusion | bit) : (m_illusion & ~bit);
}

bool KPattern::GetIllusionAction(int i) const {
    return i >= 0 && i < 32 && ((static_cast<uint32_t>(m_illusion) >> i) & 1u) != 0;
}

void KPattern::EmptyData() {
    KFrame::EmptyData();
    m_topFrame = nullptr;
    m_parentFrames = {};
    m_cleanOutline = nullptr;
    m_coarseOutline = nullptr;
}
