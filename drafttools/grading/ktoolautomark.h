#pragma once

#include "drafttools/base/kbasetool.h"

class KMarkData;
class KPattern;
class KSystemSetting;

// The grading viewer: shows the graded pieces of the current piece over it,
// sets and removes the piece's grading base point with the mouse and grades
// the piece again on commands 11 to 14. It keeps no state of its own.
class KToolAutoMark : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5301;
    static constexpr unsigned kModifyCommandId = 32952;
    static constexpr const char* kLockedQuestion = "放码已被锁定,如果放码修改将被丢失,是否放码?";
    static constexpr const char* kLockedCaption = "锁定";
    static constexpr const char* kDeleteQuestion = "是否删除放码基准点?";
    static constexpr const char* kDeleteCaption = "删除";

    KToolAutoMark(KDocument* document, KScrollView* view);

    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int Delete() override;
    int Command(unsigned command, unsigned param, int32_t value) override;
    int IsIdeal() override { return 1; }
    int AddToDocument() override { return 1; }

    // Grades the piece, one size column after the other; a locked piece is
    // graded only when `ask` is set and the user agrees (the lock is then
    // cleared). False when nothing was graded.
    bool CreateMark(KPattern* piece, int, int ask);

    // The current frame when it is a piece with a coarse outline; null
    // otherwise.
    static KPattern* CurrentGradingPiece();

    // The base point, then per graded piece its clean outline (dotted,
    // when shown), its coarse outline in its size's grading colour, and its
    // grain line, marks and texts in the operation colour.
    static void DrawGradedPieces(KDC* dc, const KMarkData& marks, const KSystemSetting* setting);

private:
    // The point of the piece under the world point, or null.
    KPoint* PointAt(KPattern* piece, const KPoint& world) const;
    // One undo step: the base point set (or removed), the piece graded.
    void ChangeBasePoint(KPattern* piece, KPoint* point);
};
