/*
 * Declares the move copy tool, which needs two reference points and leaves clicking, preview
 * drawing and document writing to KTransObjectTool.
 */
#pragma once

#include "drafttools/transform/ktransobjecttool.h"

// Moved copies: by the step from P1 to P2.
class KToolMoveTransObject : public KTransObjectTool {
public:
    static constexpr unsigned kCommandId = 5054;

    // The qualified call runs KTransObjectTool::Enter, which clears the picks and gives way to the
    // next tool when nothing is selected.
    KToolMoveTransObject(KDocument* document, KScrollView* view) : KTransObjectTool(document, view) {
        KToolMoveTransObject::Enter();
    }
    ~KToolMoveTransObject() override { Exit(); }
    KToolMoveTransObject(const KToolMoveTransObject&) = delete;
    KToolMoveTransObject& operator=(const KToolMoveTransObject&) = delete;

protected:
    // The count is P1 and P2. The rubber band is not counted, so the second real click finishes.
    int ReferenceCount() const override { return 2; }
    KPoint* FindCopy(KFrame* rules, KPoint* point, const References& refs) const override;
    std::unique_ptr<KSource> MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const override;
    KNewCurve CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const override;
    bool PreviewTransform(KObject& copy) const override;
    void DrawMarks(KDC* dc) const override;
};
