/*
 * Declares the turn copy tool, which needs a centre and two reference points and leaves clicking,
 * preview drawing and document writing to KTransObjectTool.
 */
#pragma once

#include "drafttools/transform/ktransobjecttool.h"

// Turned copies: about a centre C by the angle from R1 to R2.
class KToolRotateTransObject : public KTransObjectTool {
public:
    static constexpr unsigned kCommandId = 5055;

    KToolRotateTransObject(KDocument* document, KScrollView* view) : KTransObjectTool(document, view) {
        KToolRotateTransObject::Enter();
    }
    // Clears the picks as the tool is destroyed.
    ~KToolRotateTransObject() override { Exit(); }
    KToolRotateTransObject(const KToolRotateTransObject&) = delete;
    KToolRotateTransObject& operator=(const KToolRotateTransObject&) = delete;

protected:
    // The count is C, R1 and R2. The rubber band is not counted, so the third real click finishes.
    int ReferenceCount() const override { return 3; }
    KPoint* FindCopy(KFrame* rules, KPoint* point, const References& refs) const override;
    std::unique_ptr<KSource> MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const override;
    KNewCurve CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const override;
    bool PreviewTransform(KObject& copy) const override;
    void DrawMarks(KDC* dc) const override;
};
