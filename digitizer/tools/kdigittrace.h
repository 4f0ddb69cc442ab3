#pragma once

#include <memory>
#include <vector>

#include "digitizer/piece/kdpoint.h"

class KDC;
class KDPattern;

// The run the puck tools trace and their state. The run's entries are points
// (owned here until a piece takes them), their kinds (0 corner, -1 curve
// point, +1 free curve point) and marks (0 none, 1 inner, 2 outer). A run
// that is not empty ends with the cursor point, which follows the puck and
// never goes into a piece; a closed run repeats its first point.
class KDigitTrace {
public:
    static constexpr int kConstructed = -1;
    static constexpr int kIdle = 0;
    static constexpr int kGrainTail = 5;  // the grain line waits for its tail
    static constexpr int kInnerMark = 1;
    static constexpr int kOuterMark = 2;

    KDigitTrace() = default;
    KDigitTrace(const KDigitTrace&) = delete;
    KDigitTrace& operator=(const KDigitTrace&) = delete;
    ~KDigitTrace();

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    int GetCount() const { return static_cast<int>(m_points.size()); }
    bool IsEmpty() const { return m_points.empty(); }
    KDPoint* GetAtPoint(int i) const { return m_points[i]; }
    double GetAtKind(int i) const { return m_kinds[i]; }
    int GetAtMark(int i) const { return m_marks[i]; }

    // A traced point and the cursor point at the place, both corners.
    void Start(double x, double y);
    // A new point just before the cursor point.
    void AddBeforeCursor(double x, double y, double kind);
    // The first point once more before the cursor point, as a corner.
    void RepeatFirst();
    // The mark of the last traced point.
    void SetLastMark(int mark);
    void MoveCursor(double x, double y);
    // Cancel previous: a run of one or two entries goes whole (state back to
    // idle); a longer one loses its last traced point.
    void Cancel();
    // Deletes every point the run owns and empties it.
    void Clear();

    // While the grain line waits for its tail, only cancel, the grain line,
    // finish all and end are taken: true for any other key.
    bool IgnoresWhileGrainWaits(long function) const;
    // Points 1, 2, 11, 12 (start or add); false when nothing changed.
    bool PressPoint(long function, double x, double y);
    // Points 3, 4: on an empty run a new marked point of the piece (false
    // without one), else the last traced point's mark.
    bool PressMark(long function, KDPattern* piece, double x, double y);
    // Grain line 14 on the piece: 1 when it started, 2 when it was placed or
    // moved, 0 when the press does not apply.
    int PressGrain(KDPattern* piece, double x, double y);

    // The traced points become a mark line of the piece with their marks; the
    // cursor point is deleted and the run emptied.
    void ToMarkLine(KDPattern& piece);
    // The traced points become a new piece's outline, closed by its first
    // point; then as ToMarkLine.
    std::unique_ptr<KDPattern> ToPiece();

    // The fitted run with its point and mark symbols, or in the grain state
    // the grain line's preview.
    void Draw(KDC* dc) const;

    // Appends the piece to the layer unless it is there, and tells the host.
    static void PutIntoLayer(std::unique_ptr<KDPattern> piece);

private:
    // Hands the traced points to the piece's table and applies their marks,
    // then drops the cursor point and empties the run.
    void HandOver(KDPattern& piece);
    void Insert(int index, KDPoint* point, double kind, int mark);
    KDPoint* NewPoint(double x, double y);
    void Erase(int index);

    int m_state = kConstructed;
    std::vector<std::unique_ptr<KDPoint>> m_owned;
    std::vector<KDPoint*> m_points;
    std::vector<double> m_kinds;
    std::vector<int> m_marks;
};
