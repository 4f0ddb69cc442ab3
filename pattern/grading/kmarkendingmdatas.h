#pragma once

#include <memory>
#include <vector>

#include "pattern/grading/kmarkendingmdata.h"

class KPattern;
class KPatternGroup;

// The graded outlines of one piece for every size column of a pattern group,
// taken by running automatic grading step by step, and written back into
// the piece's graded pieces after the caller looked at or edited them.
// Owns its snapshots; the group and the piece are references.
class KMarkEndingMDataS {
public:
    KMarkEndingMDataS();
    KMarkEndingMDataS(const KMarkEndingMDataS&) = delete;
    KMarkEndingMDataS& operator=(const KMarkEndingMDataS&) = delete;
    virtual ~KMarkEndingMDataS();

    void SetGroup(KPatternGroup* group) { m_group = group; }
    KPatternGroup* GetGroup() const { return m_group; }
    void SetPattern(KPattern* pattern) { m_pattern = pattern; }
    KPattern* GetPattern() const { return m_pattern; }
    void SetCurrMark(int index) { m_currMark = index; }
    int GetCurrMark() const { return m_currMark; }

    int GetMarkEndingCount() const { return static_cast<int>(m_snapshots.size()); }
    // Null outside 0 .. count - 1.
    KMarkEndingMData* GetAtMarkEnding(int i) const;
    void AddMarkEnding(std::unique_ptr<KMarkEndingMData> snapshot);

    // 0: grades the piece step by step and appends one snapshot per column
    // after those already held. Non-zero: writes the snapshots' outlines and
    // grain lines back into the piece's graded pieces, as far as both reach.
    void UpdateData(int flag);

private:
    void Take();
    void WriteBack();

    KPatternGroup* m_group = nullptr;  // not owned
    KPattern* m_pattern = nullptr;     // not owned
    int m_currMark = -1;
    std::vector<std::unique_ptr<KMarkEndingMData>> m_snapshots;
};
