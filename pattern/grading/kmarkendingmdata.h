#pragma once

#include <memory>
#include <vector>

#include "pattern/grading/kmarkending.h"

class KPattern;
class KPoint;

// One size of a piece as a caller may look at or edit it: the outlines and
// grain line of its graded piece, and the piece's outline points beside
// copies of them at that size, pairwise by index. The source points belong
// to the piece; the copies belong to the snapshot.
class KMarkEndingMData {
public:
    KMarkEndingMData();
    KMarkEndingMData(const KMarkEndingMData&) = delete;
    KMarkEndingMData& operator=(const KMarkEndingMData&) = delete;
    virtual ~KMarkEndingMData();

    void SetPattern(KPattern* pattern) { m_pattern = pattern; }
    KPattern* GetPattern() const { return m_pattern; }
    // Only its coarse outline, clean outline and grain line are used.
    KMarkEnding& GetMarkEnding() { return m_piece; }
    std::vector<KPoint*>& GetSrcPointA() { return m_srcPoints; }
    std::vector<std::unique_ptr<KPoint>>& GetCopyPointA() { return m_copyPoints; }

private:
    KPattern* m_pattern = nullptr;  // not owned
    KMarkEnding m_piece;
    std::vector<KPoint*> m_srcPoints;  // not owned
    std::vector<std::unique_ptr<KPoint>> m_copyPoints;
};
