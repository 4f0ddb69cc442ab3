#pragma once

#include "drafttools/digitized/ktoolparambase.h"

// Turns a digitized piece by half a turn about one of its points: the
// preview shows every free point turned about the point under the mouse, a
// press on a point turns the piece (and, when the user agrees, its point
// grading records).
class KToolParamMirror : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5124;

    KToolParamMirror(KDocument* document, KScrollView* view);
    ~KToolParamMirror() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    int AddToDocument() override;
    int IsIdeal() override;

    const KPoint* Center() const { return m_pCenter; }

private:
    static bool CanMirror();

    KPoint* m_pCenter = nullptr;  // a document point
};
