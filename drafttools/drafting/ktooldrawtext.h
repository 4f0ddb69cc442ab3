#pragma once

#include <memory>
#include <vector>

#include "drafttools/base/kbasetool.h"

class KText;

// Free texts of the current frame: a drag on empty space asks for a new
// text placed at the middle of the dragged box; a drag from inside a text
// moves the selected texts, from a corner of its box turns them; a double
// click gives them a new string; arrow keys nudge and F1 to F6 turn them.
// Texts are plain objects without rules; the tool's selection holds texts
// only.
class KToolDrawText : public KBaseTool {
public:
    static constexpr unsigned kCommandId = 5015;
    // Cursor icons over a text's corner (turn) and inside it (move).
    static constexpr unsigned kCursorTurnText = 4021;
    static constexpr unsigned kCursorMoveText = 4022;
    // What a drag must exceed, device units, to make a text.
    static constexpr double kMinimumDrag = 10;
    static constexpr const char* kDeleteQuestion = "是否删除选择文字?";
    static constexpr const char* kDeleteCaption = "删除";

    enum Mode { kIdle = -1, kNewText = 0, kTurn = 1, kMove = 2 };

    KToolDrawText();
    KToolDrawText(KDocument* document, KScrollView* view);
    ~KToolDrawText() override;
    KToolDrawText(const KToolDrawText&) = delete;
    KToolDrawText& operator=(const KToolDrawText&) = delete;

    int IsUsable() override { return 1; }
    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonUp(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    // Texts are made on the button's release.
    int AddToDocument() override { return 0; }
    int IsIdeal() override { return m_nMode < 0 ? 1 : 0; }
    // Deletes the selected texts with what depends on them, after asking.
    int Delete() override;
    int SelectAll() override;

    int GetMode() const { return m_nMode; }

private:
    // The selected texts, first to last.
    static std::vector<KText*> SelectedTexts();
    static int FindSelObjectIndex(const KObject* object);
    // The turn of a drag in degrees, about the last selected text's centre.
    double DragTurn() const;
    // The view, the modified flag.
    void Changed();

    int m_nMode = kIdle;
    std::unique_ptr<KPoint> m_pDownPoint;  // in the current frame's coordinates
    std::unique_ptr<KPoint> m_pCurPoint;
};
