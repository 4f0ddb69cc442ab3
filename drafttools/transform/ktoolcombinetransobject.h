#pragma once

#include "drafttools/transform/ktransobjecttool.h"

// Moved and turned copies: carried by B1 → B2, then turned about B2 so that
// B1 → R1 lines up with B2 → R2.
class KToolCombineTransObject : public KTransObjectTool {
public:
    static constexpr unsigned kCommandId = 5056;

    KToolCombineTransObject(KDocument* document, KScrollView* view) : KTransObjectTool(document, view) {
        KToolCombineTransObject::Enter();
    }
    ~KToolCombineTransObject() override { Exit(); }
    KToolCombineTransObject(const KToolCombineTransObject&) = delete;
    KToolCombineTransObject& operator=(const KToolCombineTransObject&) = delete;

protected:
    int ReferenceCount() const override { return 4; }
    KPoint* FindCopy(KFrame* rules, KPoint* point, const References& refs) const override;
    std::unique_ptr<KSource> MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const override;
    KNewCurve CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const override;
    bool PreviewTransform(KObject& copy) const override;
    void DrawMarks(KDC* dc) const override;
    // The rubber band stands for B2 or R2 only.
    bool BandFollows(int picks) const override { return picks == 2 || picks == 4; }
    unsigned UnusableCursor() const override { return 0; }
};
