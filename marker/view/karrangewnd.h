#pragma once

#include <cstdint>
#include <memory>

#include "marker/view/karrangebasewnd.h"

// The chart of pieces to place, without its window: every piece of the
// selected bed with copies still wanted, laid out in columns (KArrangeData)
// and fitted into the window at one common scale, so that sizes and shapes
// compare; pieces whose copies are all placed drop out. A right click only
// remembers its point.
class KArrangeWnd : public KArrangeBaseWnd {
public:
    // The margin of the chart inside the window, pixels.
    static constexpr int kMargin = 8;

    explicit KArrangeWnd(KMaker& maker);
    ~KArrangeWnd() override;

    // The layout made afresh from the selected bed (none without pieces to
    // show) and the scale fitted to it.
    void InitData();
    // Thousandths of a millimetre per pixel; 1.0 without a layout or with a
    // flat view.
    double GetScale() const;
    // The client rectangle less the margin on each side.
    KDeviceRect GetViewRect() const;
    const KArrangeData* GetLayout() const { return m_data.get(); }
    double GetCurrentScale() const { return m_scale; }
    KDevicePoint GetLastRightClick() const { return m_rightClick; }

    KMMarkEnding* HitTest(KDevicePoint point, int32_t& px, int32_t& py) override;
    void OnRButtonDown(KDevicePoint point) override { m_rightClick = point; }

protected:
    void OnDraw(KSurface& dc) override;
    double GetDisplayFactor() const override { return m_scale > 0 ? 1000.0 / m_scale : 1.0; }

private:
    double m_scale = 1.0;
    std::unique_ptr<KArrangeData> m_data;
    KDevicePoint m_rightClick;
};
