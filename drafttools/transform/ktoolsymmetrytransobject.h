/*
 * Declares the line-symmetry copy tool, which needs two reference points and leaves clicking,
 * preview and document writing to KTransObjectTool.
 */
#pragma once

#include "drafttools/transform/ktransobjecttool.h"

// Symmetric copies about the line through two reference points P1 and P2.
class KToolSymmetryTransObject : public KTransObjectTool {
public:
    static constexpr unsigned kCommandId = 5053;

    KToolSymmetryTransObject(KDocument* document, KScrollView* view) : KTransObjectTool(document, view) {
        KToolSymmetryTransObject::Enter();
    }
    ~KToolSymmetryTransObject() override = default;
    KToolSymmetryTransObject(const KToolSymmetryTransObject&) = delete;
    KToolSymmetryTransObject& operator=(const KToolSymmetryTransObject&) = delete;

protected:
    // The count is P1 and P2 only. The band is excluded, so the second real click finishes.
    int ReferenceCount() const override { return 2; }
    KPoint* FindCopy(KFrame* rules, KPoint* point, const References& refs) const override;
    std::unique_ptr<KSource> MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const override;
    KNewCurve CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const override;
    bool PreviewTransform(KObject& copy) const override;
    void DrawMarks(KDC* dc) const override;
    // Returns true, so OnDraw colours this preview with KPreviewPen::Color().
    bool UsesOperationColor() const override { return true; }
};
