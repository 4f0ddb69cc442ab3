#pragma once

#include <string>
#include <vector>

#include "drafttools/base/kbasetool.h"

class KFrame;
class KObject;
class KPattern;

// The base of the tools of the digitized layer. A digitized piece is a piece
// of frame type 1 whose points are free reference points (a reference-point
// rule without a parameter point: not computed, drawn red, movable), bound
// reference points (the same rule with a parameter point: kept at "dx", "dy"
// from it) or hidden curve free points; any other point is constructed.
//
// The base holds what the family shares: the classification of the points,
// the checks that open a gesture, the copy of the current piece and the
// family's answers to the copy and paste questions.
class KToolParamBase : public KBaseTool {
public:
    static constexpr int kDigitizedFrame = 1;
    static constexpr double kPickTolerance = 4.0;
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;
    // Mouse flags of a held Shift and Ctrl.
    static constexpr unsigned kFlagShift = 4;
    static constexpr unsigned kFlagControl = 8;

    KToolParamBase(KDocument* document, KScrollView* view);
    ~KToolParamBase() override;
    KToolParamBase(const KToolParamBase&) = delete;
    KToolParamBase& operator=(const KToolParamBase&) = delete;

    // A copy of the current piece beside it, flipped as the user chooses;
    // only a fully digitized piece is copied.
    void Copy() override;
    int CanCopy() override { return 1; }

    // Whether the frame is a digitized piece (frame type 1).
    static bool IsDigitized(const KFrame* frame);
    // A free reference point: rule 1008 without a parameter point.
    static bool IsFreePoint(const KObject* object);
    // A bound reference point: rule 1008 with a parameter point.
    static bool IsBoundPoint(const KObject* object);
    // A hidden curve free point: rule 1003.
    static bool IsCurveFreePoint(const KObject* object);
    // The frame's points by kind, in the frame's order: the free reference
    // points, the bound ones, and those that are neither a curve free point
    // nor a free reference point (bound and constructed points).
    static std::vector<KPoint*> GetUnParamObjectS(const KFrame* frame);
    static std::vector<KPoint*> GetParamObjectS(const KFrame* frame);
    static std::vector<KPoint*> GetUnDigitObjectS(const KFrame* frame);

protected:
    // The warning of the copy on a frame that is not digitized, and its title.
    virtual std::string CopyWarning() const;
    virtual std::string CopyTitle() const;

    // The current frame when it is a piece, or null.
    static KPattern* CurrentPiece();
    // The check that opens most gestures: a digitized current frame with at
    // least one free reference point; otherwise the warning and false.
    static bool CheckDigitized(const char* notDigitized, const char* noFreePoint,
                               const char* title);
    // The check of the tools that work on the free points only: after
    // CheckDigitized, a frame with bound points must be confirmed by the
    // question.
    static bool CheckDigitizedAsking(const char* notDigitized, const char* noFreePoint,
                                     const char* boundQuestion, const char* title);
    static void Warn(const std::string& text, const std::string& title);
    // The frame's point under the world point (4 pixels), or null.
    KPoint* PointAt(const KPoint& world) const;
    // The box of two local corners as world corners, and the points of the
    // current frame inside it.
    std::vector<KObject*> PointsInBox(const KPoint& corner1, const KPoint& corner2) const;
    // The piece dialog over every other piece of the layer, in layer order;
    // the chosen piece, null when cancelled or for no current piece.
    static KPattern* ChooseOtherPiece(const KPattern* current);
    // Whether the piece holds point grading records and the user agrees to
    // turn them with it.
    static bool AskTurnGrading(const KPattern* piece, const char* question);
};
