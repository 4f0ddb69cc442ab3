#pragma once

#include <string>
#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"

class KPolyline;

// One finished measured piece of the measuring tool.
struct KMeasureToolItem {
    std::string Text;           // always empty
    KObject* First = nullptr;   // length: start; angle: vertex
    KObject* Second = nullptr;  // length: end; angle: the arm point clicked last
    KObject* Third = nullptr;   // angle: the arm point clicked first
    KPolyline* Curve = nullptr; // length: the curve measured along, or null
    int32_t Sign = 1;
};

// The measuring tool: lengths (straight distances or curve parts between two
// points, collected until a right click) or one angle (vertex and two arm
// points) become a named measurement of the current frame whose rule keeps
// it following the drawing. Shift or Ctrl switches the mode while idle.
class KToolMeasureData : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5014;

    KToolMeasureData(KDocument* document, KScrollView* view);
    ~KToolMeasureData() override;
    KToolMeasureData(const KToolMeasureData&) = delete;
    KToolMeasureData& operator=(const KToolMeasureData&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned, unsigned, unsigned) override {}
    // Asks the name and builds the measurement; always 1.
    int AddToDocument() override;
    int IsIdeal() override;

    bool IsLengthMode() const { return m_bLength != 0; }
    const KPickList& Picks() const { return m_arrObject; }
    const std::vector<KMeasureToolItem>& Items() const { return m_arrItem; }

private:
    void PickLength(KFrame* frame, KDC* dc, const KPoint& local);
    void PickAngle(KFrame* frame, KDC* dc, const KPoint& local);
    // The item done: the rubber band gone, the picks emptied.
    void Finish(const KMeasureToolItem& item);
    void DrawLength(KDC* dc, KObject* first, KObject* second, KPolyline* curve) const;
    void DrawAngle(KDC* dc, KObject* vertex, KObject* second, KObject* third) const;

    uint8_t m_bLength = 1;
    KPickList m_arrObject;
    std::vector<KMeasureToolItem> m_arrItem;
};
