#pragma once

#include "drafttools/points/kpicktool.h"

// Part connection: pairs of a free point (no rule, or an empty or start
// point rule) and the point it joins, picked in turn; the right button joins
// every complete pair (the target takes the free point's place everywhere and
// the free point goes). A first click on a derived point offers to
// disconnect it: its rule becomes an empty point rule in the same place.
class KDepartmentConnectTool : public KPickTool {
public:
    static constexpr unsigned kCommandId = 5117;

    KDepartmentConnectTool(KDocument* document, KScrollView* view);
    ~KDepartmentConnectTool() override;
    KDepartmentConnectTool(const KDepartmentConnectTool&) = delete;
    KDepartmentConnectTool& operator=(const KDepartmentConnectTool&) = delete;

    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int AddToDocument() override { return 1; }
    int IsIdeal() override { return 1; }

    // Whether the point is free: no rule, or an empty or start point rule.
    static bool IsFree(const KPoint* point);

protected:
    long CursorKinds() const override { return 1; }

private:
    void Disconnect(KPoint* point);
    void JoinPairs();
    // Picks: [F1, T1, F2, T2, ..., R]; R the tool's rubber band.
};
