#pragma once

#include <optional>
#include <vector>

#include "core/model/geometry/kpoint.h"
#include "marker/tools/kmbasetool.h"

class KMText;

// Free texts on placed pieces: a box drawn over the one selected group
// makes a text at its centre (the "文字" dialog gives the string), a drag on
// a text's frame turns the selected texts, each about its own centre, a
// drag inside one moves them, a double click rewrites them and Delete
// removes them. Only a new text takes an undo snapshot.
class KToolMText : public KMBaseTool {
public:
    static constexpr unsigned kId = 5008;
    static constexpr unsigned kCursorNoBed = 10013;
    static constexpr unsigned kCursorOnFrame = 6027;
    static constexpr unsigned kCursorInside = 6028;
    // A text's frame is picked this near, pixels.
    static constexpr double kFrameTolerance = 4;
    // A new text's box must be longer than this, pixels.
    static constexpr double kBoxMinPixels = 10;
    enum Action { kIdle = -1, kNewText = 0, kTurn = 1, kMove = 2 };

    explicit KToolMText(KMScrollView& view);
    // Lets go of the texts without a redraw: the view goes with its tools.
    ~KToolMText() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    int AddToDocument() override { return 0; }
    int IsIdeal() override;
    int Delete() override;
    int SelectAll() override;

    int GetAction() const { return m_action; }
    // The selected texts, on pieces of the bed, in selection order.
    const std::vector<KMText*>& GetSelectedTexts() const { return m_texts; }

private:
    // Moves the text to the end of the selected texts.
    void SelectText(KMText* text);
    void NewText();
    void Reset();
    void EndAction();

    int m_action = kIdle;
    std::optional<KPoint> m_start;
    std::optional<KPoint> m_current;
    std::vector<KMText*> m_texts;  // not owned
};
