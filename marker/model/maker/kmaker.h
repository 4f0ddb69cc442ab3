#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/integer/kipoint.h"
#include "core/model/plot/kprinting.h"
#include "core/model/values/klenunittable.h"
#include "marker/dialogs/krotatetippresenter.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/model/settings/kmsystemvariable.h"

class IIPrintFile;
class KFillBlender;
class KMakerUi;
class KUndoManage;

// How a dragged piece snaps to the fabric's stripes.
enum KStripeTypeEum {
    kStripeAny = 0,     // "任意排"
    kStripeCross = 1,   // "网格格点排"
    kStripeCentre = 2,  // "网格中心排"
    kStripeMixed = 3,   // "混合排"
};

// The marker controller: settings, length units, the marker document, the
// selection and the group being dragged. One per process; its static facade
// reaches it for the entry points that have no other way in (the engines,
// tools and views take it as a parameter). It owns its layer and a group
// handed to it for dragging; the selection refers to groups on the bed.
class KMaker {
public:
    KMaker();
    KMaker(const KMaker&) = delete;
    KMaker& operator=(const KMaker&) = delete;
    virtual ~KMaker();

    // A new layer with one default bed; the previous layer is handed back.
    std::unique_ptr<KMLayer> InitData();
    // Empties the layer and gives it one new default bed.
    void EmptyData();

    KMLayer* GetLayer() const { return m_layer.get(); }
    // Takes the layer (an opened one, or one of the undo history); the
    // previous one is handed back. The selection and the dragged group go:
    // they refer to the previous layer. Refused during an automatic run.
    std::unique_ptr<KMLayer> SetLayer(std::unique_ptr<KMLayer> layer);
    KUndoManage* GetUndoManage() const { return m_undo; }
    void SetUndoManage(KUndoManage* undo) { m_undo = undo; }
    KMSystemVariable* GetSystemVar() { return &m_settings; }
    KLenUnitTable* GetLenUnitTable() { return &m_units; }
    // Kept for the program; nothing in the library reads it.
    void SetViewRange(int32_t l, int32_t t, int32_t r, int32_t b);
    void GetViewRange(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    bool GetFillPATColor() const { return m_fillColor; }
    void SetFillPATColor(bool fill) { m_fillColor = fill; }
    bool GetFillPATRevColor() const { return m_fillRevColor; }
    void SetFillPATRevColor(bool fill) { m_fillRevColor = fill; }
    bool GetNearstGridLine() const { return m_nearestGridLine; }
    void SetNearstGridLine(bool on) { m_nearestGridLine = on; }
    // The group being dragged, the controller's until pushed or cancelled.
    KMArrange* GetDraging() const { return m_dragging.get(); }
    void SetDraging(std::unique_ptr<KMArrange> group) { m_dragging = std::move(group); }
    std::unique_ptr<KMArrange> TakeDraging() { return std::move(m_dragging); }
    KMPoint* GetUnite() const { return m_unite; }
    void SetUnite(KMPoint* unite) { m_unite = unite; }
    KIPoint GetDragingPoint() const { return m_dragPoint; }
    void SetDragingPoint(const KIPoint& point) { m_dragPoint = point; }
    KStripeTypeEum _GetVStripType() const { return m_stripeType; }
    void _SetVStripType(KStripeTypeEum type) { m_stripeType = type; }
    int GetAlphaDrawFlag() const { return m_alphaDraw; }
    void SetAlphaDrawFlag(int alpha) { m_alphaDraw = alpha; }

    // The selection: groups on the bed, not owned; a group may be in it twice.
    const std::vector<KMArrange*>& GetSelectA() const { return m_selection; }
    int GetSelectCount() const { return static_cast<int>(m_selection.size()); }
    KMArrange* GetSelectAt(int i) const { return m_selection[i]; }
    void AddSelect(KMArrange* group) { m_selection.push_back(group); }
    void RemoveAtSelect(int i);
    void RemoveSelectAll() { m_selection.clear(); }
    // The box of every selected piece; false and (99999, 99999, -99999,
    // -99999) when nothing is selected.
    bool GetSelectRect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;

    // Placement on the selected bed; nothing without one.
    // Takes the group off the bed and hands it to the caller.
    std::unique_ptr<KMArrange> TakeMarkEnding(KMArrange* group);
    // Puts the caller's group on the bed; false (and the group stays the
    // caller's) without a selected bed.
    bool PushMarkEnding(std::unique_ptr<KMArrange>& group);
    // group takes half1's copy (keeping its source); half2 joins the bed.
    void CutMarkEnding(KMArrange* group, std::unique_ptr<KMArrange> half1,
                       std::unique_ptr<KMArrange> half2);
    // Frees a group taken off the bed; a cut half takes its sisters with it.
    void CancelMarkEnding(std::unique_ptr<KMArrange> group);
    void ClearMark();
    void ClearBEDArrangeData(KMBed* bed);

    // Reads "SysData/MSetting.dat" (the stored unit becomes current); 0
    // when it cannot be read, the defaults kept.
    int LoadSettings();
    // Writes it atomically; 0 on failure.
    int SaveSettings() const;

    // The dialogs of the entry points; none answers Cancel everywhere.
    void SetMakerUi(std::unique_ptr<KMakerUi> ui);
    KMakerUi* GetMakerUi() const { return m_ui.get(); }
    // What the rotation prompt remembers (CanRotateArrange).
    KRotateTipMemory& GetRotateTipMemory() { return m_rotateTip; }

    // Entry points: 1 on OK, 0 on Cancel (the edited parts restored).
    int EditSYSSETTING();
    int AddBEDSETTING();
    int EditBEDSETTING();
    int EditMATIALSETTING();
    // Always 1.
    int EditPATSETTING();
    int EditPATSubtrip();
    int LoadFile();
    int UpdateFile();
    int LoadBackBedFile();
    // The BDXF marker import asking for its file; 0 without a layer.
    int LoadDxfFile();

    // The plot queue (created once, by the constructor).
    KPrinting& GetPrinting() { return m_printing; }
    // Output of the selected bed through the plot queue, each building the
    // bed's plot file with its switches and the queue's text sizes; hdc is a
    // KDeviceContexts handle (0 for none). 0 without a queue, a selected bed
    // or a plot file.
    int IsPrintingUsable() const { return m_printing.IsUsable() ? 1 : 0; }
    // The plotter setup.
    int EditPLTSETTING();
    // 0 as well when the file could not be written.
    int SavePLTFile(const std::string& path, long hdc);
    // Queued and played.
    int PrintPLTFile(long hdc);
    // Printer pages of width by height mm the plot needs.
    int GetPrintHPFilePageNum(long hdc, long width, long height);
    // Queued, printed on the device context and taken off the queue again.
    int PrintHPFile(long hdc, long width, long height);
    // The plot's polylines, scaled, as the polyline file for the spreadsheet
    // program (only the count 0 without a plot file); written atomically, 0
    // when it could not be.
    int SaveTEMPFile(const std::string& path, long hdc, double scale);

    // The facade over the process's controller; without one the setters do
    // nothing and the getters answer null, 0 or (0, 0).
    static KMaker* GetMaker();
    // The view range; (0, 0, 0, 0) without a controller.
    static void SetMakerRange(int32_t l, int32_t t, int32_t r, int32_t b);
    static void GetMakerRange(int32_t& l, int32_t& t, int32_t& r, int32_t& b);
    static KMLayer* GetMakerLayer();
    static KMSystemVariable* GetMakerSystemVar();
    static KLenUnitTable* GetMakerLenUnitTable();
    static KUndoManage* GetMakerUndoManage();
    static void SetMakerUndoManage(KUndoManage* undo);
    static KMArrange* GetMakerDraging();
    static void SetMakerDraging(std::unique_ptr<KMArrange> group);
    static KIPoint GetMakerDragingPoint();
    static void SetMakerDragingPoint(const KIPoint& point);
    static KMPoint* GetMakerUnite();
    static void SetMakerUnite(KMPoint* unite);
    static KStripeTypeEum GetVStripType();
    static void SetVStripType(KStripeTypeEum type);
    static void SetAlphaDraw(int alpha);
    static int GetAlphaDraw();
    // The controller's fill blender while translucent drawing is on, else
    // null (also without a controller).
    static KFillBlender* GetActiveFillBlender();
    static int LoadSYSSETTING();
    static int SaveSYSSETTING();

    // Transforms of the selection (mm; nothing without a controller).
    static void MoveMarkEnding(double dx, double dy);
    static void RevLRMarkEnding();
    static void RevUDMarkEnding();
    static void RotateMarkEnding(double angle);
    static void ShrinkPoint(double& x, double& y, double ox, double oy);
    static void ReverseShrinkPoint(double& x, double& y, double ox, double oy);

    // Where a dragged group may be dropped on the selected bed, from the
    // drag start (x0, y0) to the mouse (x1, y1), thousandths: 1 accepted with
    // the offset in (dx, dy), 0 refused with (0, 0). The piece's outline is
    // grown by its spacing for the computation; the bed is left as it was.
    int MouseSimpleXYDown(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0,
                          int32_t x1, int32_t y1, int check);
    // Moves the group's first piece by the raw offset, with check only when
    // it then overlaps nothing; the caller brings the rest along.
    int MouseDown(KMArrange* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int check);
    int MouseXYDown(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1, int snap);
    // A piece straddling a split line is laid with its own edge on it.
    int MouseSplitXDown(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0,
                        int32_t x1, int32_t y1, int snap);
    int MouseGRXYDown(int32_t& dx, int32_t& dy, const std::vector<KMArrange*>& groups,
                      int32_t x0, int32_t y0, int32_t x1, int32_t y1, int snap, int full);
    // Pushes the piece along the drag direction until it meets a piece.
    int MouseRDown(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0, int32_t x1,
                   int32_t y1, int unused);

private:
    // Kept inside the bed, then nothing more, refused on an overlap, or
    // with overlaps resolved and snapped.
    enum DropMode { kDropPlain, kDropChecked, kDropResolved };
    int DropInside(int32_t& dx, int32_t& dy, KMArrange* g, int32_t x0, int32_t y0, int32_t x1,
                   int32_t y1, DropMode mode);
    std::unique_ptr<KMLayer> NewDefaultLayer(bool nameEmptyBed) const;
    std::unique_ptr<KMBed> NewDefaultBed(bool nameEmptyBed) const;
    void ClearDrag();
    int EditSelectedBed(int page);
    // The selected bed's plot file, the caller's; null without a queue, a
    // bed or an element.
    IIPrintFile* BuildPrintFile(long hdc);
    // Drops the groups about to be freed from the selection.
    void Deselect(const KMArrange* group);

    KMSystemVariable m_settings;
    KLenUnitTable m_units;
    KIPoint m_dragPoint;
    std::vector<KMArrange*> m_selection;
    std::unique_ptr<KMLayer> m_layer;
    KUndoManage* m_undo = nullptr;
    bool m_fillColor = true;
    bool m_fillRevColor = false;
    bool m_nearestGridLine = false;
    std::unique_ptr<KMArrange> m_dragging;
    KMPoint* m_unite = nullptr;
    KStripeTypeEum m_stripeType = kStripeAny;
    int m_alphaDraw = 0;
    int32_t m_view[4] = {0, 0, 0, 0};
    std::unique_ptr<KMakerUi> m_ui;
    KRotateTipMemory m_rotateTip;
    std::unique_ptr<KFillBlender> m_fillBlender;
    KPrinting m_printing;
};
