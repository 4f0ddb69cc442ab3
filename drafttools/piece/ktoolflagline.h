#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drafttools/piece/kannotationtool.h"
#include "pattern/model/kflaglinedata.h"

// Mark lines of the current piece along its geometry: a click on a line or
// a curve marks the whole of it; a point, then a point, marks the straight
// stretch between them; a point, a curve through it, then a point on it,
// the stretch of the curve. A click on a mark line selects it (Shift or
// Ctrl toggles); Delete removes the selected ones, and the line type and
// cut type commands restyle them.
class KToolFlagLine : public KAnnotationTool<KFlagLineData> {
public:
    static constexpr unsigned kCommandId = 5132;
    // The sign drawn halfway along a selected mark line that is cut.
    static constexpr int kCutMarkType = 2;

    KToolFlagLine(KDocument* document, KScrollView* view);
    ~KToolFlagLine() override;
    KToolFlagLine(const KToolFlagLine&) = delete;
    KToolFlagLine& operator=(const KToolFlagLine&) = delete;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    // Removes the selected mark lines after asking; 0 outside a piece.
    int Delete() override;
    int SelectAll() override;
    int SetLType(int32_t lineType) override { return SetSelectionLineType(lineType); }
    int SetLCut(int32_t cutType) override;
    int SetLColor(int32_t) override { return 1; }

protected:
    // A press with nothing picked: a point starts a chain, a mark line is
    // selected, a line or curve is marked at once.
    void PressIdle(KPattern* piece, unsigned flags, const KPoint& world, const KPoint& local);
    // The press preamble: the piece when the press goes on to the picks
    // under way; null when it is not for the tool or was a first pick.
    KPattern* PressWithPicks(unsigned flags, const KPoint& world, KPoint& local);
    // Adds the new mark line (a repeat of a one-entry line is dropped when
    // asked to test) and selects it.
    void AddFlagLine(KPattern* piece, std::unique_ptr<KFlagLineData> line, bool testDuplicate);
    // The mark lines drawn as selected.
    void DrawSelection(KDC* dc) const;
    // Drops the moving point and empties the picks.
    void ReleasePicks();
    KPoint* PickedPoint(int i) const;
};

// Builds one mark line from a chain of points and curves, closed when it
// returns to its first point; a right press commits a chain ending on a
// point. Every step of the chain is one entry of the mark line.
class KToolFlagLineMuti : public KToolFlagLine {
public:
    KToolFlagLineMuti(KDocument* document, KScrollView* view);

    void Enter() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // The chain as one mark line; 0 without picks or outside a piece.
    int AddToDocument() override;

private:
    // The pick before the moving point.
    KObject* LastPick() const;
};
