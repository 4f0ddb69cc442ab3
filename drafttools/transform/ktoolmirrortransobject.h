#pragma once

#include "drafttools/transform/ktransobjecttool.h"

// Copies mirrored through a centre point (each coordinate c becomes 2C - c).
// The centre is the point under the pointer while objects are selected; a
// click on a point copies about it.
class KToolMirrorTransObject : public KTransObjectTool {
public:
    static constexpr unsigned kCommandId = 5052;

    KToolMirrorTransObject(KDocument* document, KScrollView* view)
        : KTransObjectTool(document, view) {
        KToolMirrorTransObject::Enter();
    }
    ~KToolMirrorTransObject() override = default;
    KToolMirrorTransObject(const KToolMirrorTransObject&) = delete;
    KToolMirrorTransObject& operator=(const KToolMirrorTransObject&) = delete;

    void Enter() override;
    void Exit() override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int IsIdeal() override;

    KPoint* GetCentre() const { return m_centre; }

protected:
    int ReferenceCount() const override { return 1; }
    References GetReferences() const override;
    KPoint* FindCopy(KFrame* rules, KPoint* point, const References& refs) const override;
    std::unique_ptr<KSource> MakeRule(KPoint* dest, KPoint* point,
                                      const References& refs) const override;
    KNewCurve CopyCurve(KFrame* rules, KFrame* target, KPolyline* curve,
                        const References& refs) const override;
    bool PreviewTransform(KObject& copy) const override;
    void DrawMarks(KDC* dc) const override;
    bool UsesOperationColor() const override { return true; }

private:
    KPoint* m_centre = nullptr;  // a document point
};
