#pragma once

#include "drafttools/base/kpicklist.h"
#include "drafttools/digitized/ktoolparambase.h"

// Moves every free point of a digitized piece, with its grain line, by a
// vector picked with two presses (each on a point or anywhere). While Shift
// or Ctrl is held the vector snaps to the horizontal, the vertical or a
// diagonal.
class KToolParamMove : public KToolParamBase {
public:
    static constexpr unsigned kCommandId = 5120;

    KToolParamMove(KDocument* document, KScrollView* view);
    ~KToolParamMove() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    int AddToDocument() override;
    int IsIdeal() override { return m_arrObject.IsEmpty() ? 1 : 0; }

    bool IsSnapping() const { return m_bSnap; }
    const KPickList& Picks() const { return m_arrObject; }

private:
    static bool CanMove();
    // The point under the world point, else a new point at the local one.
    void AddPick(const KPoint& world, const KPoint& local);

    bool m_bSnap = false;
    // [start, moving point], then [start, end, moving point].
    KPickList m_arrObject;
};
