#pragma once

#include <string>
#include <vector>

#include "drafttools/piece/kannotationtool.h"
#include "pattern/model/ksymboldata.h"

// Symbols of the shape library on points of the current piece: a click on
// a point places the library's current shape at its current size (the same
// shape on that point is selected instead); a click on a symbol selects it
// (Shift or Ctrl toggles). A double click edits the selected symbols
// together, or turns them along a line or curve; Delete removes them.
class KToolSymbol : public KAnnotationTool<KSymbolData> {
public:
    static constexpr unsigned kCommandId = 5129;

    KToolSymbol(KDocument* document, KScrollView* view);
    ~KToolSymbol() override;

    void Enter() override;
    void Exit() override;
    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnMouseMove(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    void OnLButtonDblClk(unsigned flags, KDevicePoint device, KPoint world) override;
    int Delete() override;
    int SelectAll() override;

private:
    // Both selections emptied, the selection command sent.
    void ClearAll();
    // A symbol of the shape anchored at the point, or null.
    static KSymbolData* SymbolAt(KPattern* piece, const KPoint* anchor, const std::string& name);
    // The dialog on the symbol; on OK its values go to every selected one.
    void EditSelected(KSymbolData* symbol);
    // The selected symbols turned along the line or curve; whether any was.
    bool AlignSelected(KObject* towards);
};
