#pragma once

#include <vector>

#include "core/model/geometry/kpolyline.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"
#include "drafttools/dialogs/kmeasureitem.h"

class KPattern;

// Lengths on the current piece, the document untouched. In item mode two
// points, or a point, a curve through it and a point on the curve, make one
// measured item; a right press shows the items per size in the measurement
// viewer. In seam mode (Shift or Ctrl switches while idle) two presses on
// the seam outline report the shorter way between them. A double click
// shows the piece's seam lengths per size.
class KToolPATMeasure : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5115;
    static constexpr unsigned kKeyShift = 16;
    static constexpr unsigned kKeyControl = 17;
    // A second seam press this close to the first, in device pixels on
    // both axes, cancels.
    static constexpr double kSeamCancelPixels = 10;

    KToolPATMeasure(KDocument* document, KScrollView* view);
    ~KToolPATMeasure() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned, unsigned, unsigned) override {}
    int IsIdeal() override;
    // Shows the items in the viewer; 1.
    int AddToDocument() override;

    bool IsItemMode() const { return m_itemMode; }
    const std::vector<KMeasureItem>& GetItems() const { return m_items; }
    int GetPickCount() const { return m_picks.Count(); }

private:
    bool m_itemMode = true;
    KPickList m_picks;
    std::vector<KMeasureItem> m_items;

    void PressItem(KPattern* piece, const KPoint& world, const KPoint& local);
    void PressSeam(KPattern* piece, const KPoint& local);
    // The viewer in the mode over the piece, its graded pieces and lock put
    // back afterwards.
    void RunViewer(KPattern* piece, int mode);
    void AddItem(KPattern* piece, KPoint* end, KPolyline* curve);
};

// The shorter part of the closed outline between the places nearest the two
// points (the other part when not shorter); empty when a place is not found.
KPolyline ShorterOutlinePart(const KVertexChain& outline, const KPoint& from, const KPoint& to);
