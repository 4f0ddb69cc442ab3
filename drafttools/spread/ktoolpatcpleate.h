#pragma once

#include <memory>
#include <vector>

#include "drafttools/base/kbasetool.h"

class KPoint;

// Curved darts on the current piece: two legs drawn as curves through
// picked points (or free points where the user clicks empty space), the
// second leg ending where the first one did. A first leg starting on the
// outline makes a dart opening on it; one starting inside a closed dart.
// Clicks off a pick select darts and pleats; Delete and Select All work on
// darts.
class KToolPATCPleate : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5111;

    KToolPATCPleate(KDocument* document, KScrollView* view);
    ~KToolPATCPleate() override;
    KToolPATCPleate(const KToolPATCPleate&) = delete;
    KToolPATCPleate& operator=(const KToolPATCPleate&) = delete;

    void Enter() override;
    // Deletes the free points and rubber-band ends the tool made.
    void Exit() override;
    int IsIdeal() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The dart over both legs; 1 when built.
    int AddToDocument() override;
    int Delete() override;
    int SelectAll() override;

    const std::vector<KPoint*>& Leg(int i) const { return i == 0 ? m_first : m_second; }
    bool IsFirstLegActive() const { return m_firstActive; }

private:
    std::vector<KPoint*>& Active() { return m_firstActive ? m_first : m_second; }
    // A point the tool owns until the commit, at (x, y).
    KPoint* Own(double x, double y);
    // Deletes the entry when the tool made it.
    void Forget(KPoint* point);

    bool m_startOnOutline = true;
    bool m_firstActive = true;
    // The legs' points in picking order, each with the rubber-band end last
    // while it is drawn; every point type is -1.0 (a plain curve point).
    std::vector<KPoint*> m_first;
    std::vector<KPoint*> m_second;
    std::vector<std::unique_ptr<KPoint>> m_owned;
};
