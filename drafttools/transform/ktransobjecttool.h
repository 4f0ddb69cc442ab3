#pragma once

#include <memory>
#include <vector>

#include "drafttools/curves/knewcurve.h"
#include "drafttools/points/kpicktool.h"

class KSource;

// The linked transform tools: the selected points, ruled lines and curves
// copied by a transform of reference points, each copy a construction bound
// to its master (a point rule, or a linked curve). A copy found from an
// earlier run with the same references is reused. Picks: the references in
// click order, then the rubber band. When the last reference is picked the
// copy is made and the view moves on to the linked tool (the selection tool);
// entered with nothing selected, the tool hands on at once.
class KTransObjectTool : public KPickTool {
public:
    KTransObjectTool(KDocument* document, KScrollView* view) : KPickTool(document, view) {}
    ~KTransObjectTool() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The copy of the selection; 1 also when not usable.
    int AddToDocument() override;
    int IsIdeal() override;

protected:
    using References = std::vector<KPoint*>;

    // How many reference points the transform takes.
    virtual int ReferenceCount() const = 0;
    // The references: the picks without the rubber band.
    virtual References GetReferences() const;
    // An earlier copy of the point for these references; null when none.
    virtual KPoint* FindCopy(KFrame* rules, KPoint* point, const References& refs) const = 0;
    // The point rule placing dest as the copy of the point.
    virtual std::unique_ptr<KSource> MakeRule(KPoint* dest, KPoint* point,
                                              const References& refs) const = 0;
    virtual KNewCurve CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                                const References& refs) const = 0;
    // Moves a temporary copy as the preview shows it (the rubber band stands
    // for the reference not yet picked); false draws no copies.
    virtual bool PreviewTransform(KObject& copy) const = 0;
    // The reference marks of the preview.
    virtual void DrawMarks(KDC* dc) const = 0;
    // Whether the preview uses the operation colour (else pure red).
    virtual bool UsesOperationColor() const { return false; }
    // Whether the rubber band follows the pointer with this many picks.
    virtual bool BandFollows(int) const { return true; }
    // The cursor icon while the tool is not usable; 0 sets none.
    virtual unsigned UnusableCursor() const { return kCursorNothing; }

    // The copy of the point: an earlier one, else a new point with its rule
    // added to the frame.
    KPoint* CopyPoint(KFrame* frame, KPoint* point, const References& refs) const;
    // Copies the selection, then the view moves on.
    void Finish();
};
