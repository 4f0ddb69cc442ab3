#pragma once

#include <functional>
#include <memory>
#include <vector>

class KCurveCarrier;
class KFrame;
class KGradingRun;
class KGradingScope;
class KLayer;
class KPattern;
class KPatternGroup;
class KPoint;
class KPolygon;
class KPolyline;

// What a grading step hands out besides the graded piece; each pair is filled
// when both of its lists are given. The caller owns the copies.
struct KCreateMarkOutputs {
    const std::vector<KPoint*>* points = nullptr;
    std::vector<std::unique_ptr<KPoint>>* pointsOut = nullptr;
    const std::vector<KPolyline*>* lines = nullptr;
    std::vector<std::unique_ptr<KPolyline>>* linesOut = nullptr;
    std::vector<KPolygon*>* outlines = nullptr;
    std::vector<std::unique_ptr<KPolygon>>* outlinesOut = nullptr;
};


// Automatic grading of one piece: for every size column of the current size
// group the piece takes that size for a moment (by its grading method), its
// seam allowance and shrinkage follow, the result becomes a new graded piece
// of its grading data, and the piece's points and the current column are
// put back.
class KCreateMark {
public:
    // Binds a curve carrier to the piece for the life of the object. A run
    // shared by the pieces graded one after another saves each piece the
    // walk over the data frame; without one the piece makes its own.
    KCreateMark(KPatternGroup* group, KPattern* pattern, const KGradingRun* run = nullptr);
    // One owner of the carrier: copies would unbind and free it twice.
    KCreateMark(const KCreateMark&) = delete;
    KCreateMark& operator=(const KCreateMark&) = delete;
    virtual ~KCreateMark();

    // Grades every column, then recomputes the piece and its seam allowance.
    void CreateMark();

    // Removes the piece's graded pieces.
    static void NewStepCreateMarkInit(KPattern* pattern);
    // Step -1: removes the graded pieces and answers the number of columns
    // (0 without coarse outline, size table or group). A column index: the
    // step of the piece's grading method for that column; 0.
    static int CreateStepMark(KPatternGroup* group, KPattern* pattern, int step,
                              const KCreateMarkOutputs& outputs = {});
    // The whole grading of one piece as the commands run it: removes its
    // graded pieces, grades every column (calling afterStep with the column
    // after each), then recomputes what the piece stands on and rebuilds its
    // seam outline. A command grading many pieces passes one run over their
    // data frame; without one (or one over another frame) the piece takes
    // KGradingRun::ForFrame, once for all its columns.
    static void GradePiece(KPatternGroup* group, KPattern* pattern, const KGradingRun* run,
                           const std::function<void(int)>& afterStep = {});
    // 1 when the size table, its group, the current column and the piece's
    // coarse outline exist and there is a column.
    static int CanMarked(KPattern* pattern);
    // The piece's lock; for no piece, whether any visible piece is locked.
    static int IsLocked(KLayer* layer, KPattern* pattern);
    static int NeedBasePoint(KLayer*, KPattern*) { return 0; }

private:
    static void CreateCollectPoint(std::vector<KPoint*>& array, KFrame* frame);
    // Re-runs every rule whose first destination is not a point, and every
    // point-on-curve rule.
    static bool CreateObeject(KFrame* frame, bool unused);
    // A column's step within the piece's scope, built once for all columns.
    static int StepIn(KGradingScope& scope, KPatternGroup* group, KPattern* pattern, int step,
                      const KCreateMarkOutputs& outputs);
    static void Step(KGradingScope& scope, KPatternGroup* group, KPattern* pattern, int column,
                     int method, const KCreateMarkOutputs& outputs);

    KPatternGroup* m_group;
    KPattern* m_pattern;
    const KGradingRun* m_run;
    std::unique_ptr<KCurveCarrier> m_carrier;
};
