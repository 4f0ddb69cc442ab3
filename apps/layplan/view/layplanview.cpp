/*
 * Routes the marker program's menu, toolbar and key commands through a table built in the
 * constructor, where each command id maps to a run function, an optional enabled test and an
 * optional tick. OnCommand, IsCommandEnabled and GetCommandCheck consult that table. The handlers
 * act on the marker controller, the selected bed and the current tool. They then repaint, refresh
 * the information pane through the window host and flag the document modified. Tools are
 * registered once, at the first initial update. Any step that needs the host or its toolbar boxes
 * is skipped while no host is set.
 */
#include "apps/layplan/view/layplanview.h"

#include <cmath>
#include <utility>
#include <vector>

#include "apps/layplan/document/layplandoc.h"
#include "apps/layplan/view/kmarkerscalepresenter.h"
#include "apps/layplan/view/layplanviewhost.h"
#include "core/draw/integer/kipoint.h"
#include "core/model/geometry/kmath.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/values/klenunit.h"
#include "core/model/values/klenunittable.h"
#include "marker/engines/kmamaker_clever.h"
#include "marker/engines/kmaplayer.h"
#include "marker/engines/kmaplayer_clever.h"
#include "marker/engines/kmaplayer_insert.h"
#include "marker/model/arrange/kmarrange.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/layer/kmexceldata.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/piece/kmmarkending.h"
#include "marker/model/settings/kmsystemvariable.h"
#include "marker/tools/ktoolhandmark.h"
#include "marker/tools/ktoolmcut.h"
#include "marker/tools/ktoolmoverlap.h"
#include "marker/tools/ktoolmsiliu.h"
#include "marker/tools/ktoolmswitch.h"
#include "marker/tools/ktoolmtaopai.h"
#include "marker/tools/ktoolmtext.h"
#include "marker/tools/ktoolmzoomfull.h"
#include "marker/tools/ktoolsplitm.h"
#include "marker/tools/ktoomeasurelen.h"
#include "platform/file/kfile.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "platform/surface/ksurface.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"
#include "platform/ui/kwaitcursor.h"

namespace {
// Set by every constructor, and cleared by the destructor only while it still names that view. A
// later view therefore replaces an earlier one, and destroying the earlier one leaves the later
// one in place.
LayplanView* g_view = nullptr;

// The marker tool base's key-down command and transform codes.
constexpr unsigned kKeyDown = 256;
// Ids 4216 and 4217 share this code. Both take their amount from the angle box, and 4217 negates
// it.
constexpr unsigned kRotateBy = 123;
// The commands of the marker library the view hands the frame.
constexpr unsigned kCmdPiecesChanged = 12;
// Sent with argument 0 after a DXF import has loaded.
constexpr unsigned kCmdMarkerLoaded = 2;
// Output switch 14: the fabric's stripes.
constexpr int kStripeSwitch = 14;

// One row of the transform table: a command id and the code handed to the current tool with the
// key-down command.
struct TransformCode {
    unsigned id;
    unsigned code;
};
// Transform ids 4200 and 4218 to 4220 are registered by BuildCommands but have no row here, so
// OnTransform does nothing for them.
constexpr TransformCode kTransforms[] = {
    {4201, 112}, {4202, 113}, {4203, 114}, {4204, 115}, {4205, 116}, {4206, 117},
    {4207, 118}, {4208, 119}, {4209, 122}, {4210, 120}, {4211, 121}, {4212, 37},
    {4213, 39},  {4214, 38},  {4215, 40},  {4216, kRotateBy}, {4217, kRotateBy}};

// Thousandths of a millimetre, truncated toward zero; a typed amount past
// the 32-bit range is held at its edge.
int32_t Thousandths(double value) { return KIPoint::Trunc(value * 1000.0); }
}  // namespace

// The lambdas in the command table capture this, so the table is built here, before any OnCommand
// call, and lives exactly as long as the view. Modification notices from the marker view are
// turned into the document's modified flag.
LayplanView::LayplanView(KMaker& maker, LayplanDoc& document)
    : KMScrollView(maker), m_document(document) {
    g_view = this;
    SetModifiedHandler([this] { MarkModified(); });
    BuildCommands();
}

LayplanView::~LayplanView() {
    if (g_view == this) g_view = nullptr;
}

LayplanView* LayplanView::GetView() { return g_view; }

// The base's tool-installed flag is cleared after the ten tools are added, so a repeated initial
// update neither adds them twice nor resets the current tool. The pane is refreshed every time.
void LayplanView::OnInitialUpdate() {
    KMScrollView::OnInitialUpdate();
    if (IsToolInstalled()) {
        AddTool(kToolHandMark);
        AddTool(kToolZoom);
        AddTool(kToolCut);
        AddTool(kToolSiLiu);
        AddTool(kToolText);
        AddTool(kToolSwitch);
        AddTool(kToolTaoPai);
        AddTool(kToolOverlap);
        AddTool(kToolMeasure);
        AddTool(kToolSplitMeasure);
        GetToolCommands().SetCurrTool(kToolHandMark);
        SetToolInstalled(0);
    }
    UpdateMarkInfo();
}

// Any id not listed, kToolSplitMeasure included, gets the split measuring tool. The tool is owned
// by the tool commands once added.
void LayplanView::AddTool(unsigned id) {
    std::unique_ptr<KTool> tool;
    switch (id) {
    case kToolHandMark: tool = std::make_unique<KToolHandMark>(*this); break;
    case kToolZoom: tool = std::make_unique<KToolMZoomFull>(*this); break;
    case kToolCut: tool = std::make_unique<KToolMCut>(*this); break;
    case kToolSiLiu: tool = std::make_unique<KToolMSiLiu>(*this); break;
    case kToolText: tool = std::make_unique<KToolMText>(*this); break;
    case kToolSwitch: tool = std::make_unique<KToolMSwitch>(*this); break;
    case kToolTaoPai: tool = std::make_unique<KToolMTaoPai>(*this); break;
    case kToolOverlap: tool = std::make_unique<KToolMOverlap>(*this); break;
    case kToolMeasure: tool = std::make_unique<KTooMeasureLen>(*this); break;
    default: tool = std::make_unique<KToolSplitM>(*this); break;
    }
    GetToolCommands().AddTool(id, std::move(tool), 0);
    // The cut, grain-line and text tools hand back to hand marking.
    if (id == kToolCut || id == kToolSiLiu || id == kToolText) {
        GetToolCommands().Link(id, kToolHandMark);
    }
}

// operator[] assignment means a second Add for the same id replaces the first row rather than
// keeping both.
void LayplanView::Add(unsigned id, std::function<void()> run, std::function<bool()> enabled,
                      std::function<int()> checked) {
    m_commands[id] = LayplanCommand{std::move(run), std::move(enabled), std::move(checked)};
}

// The lambdas hold a reference to the controller, which the constructor's contract says outlives
// the view. notPlaying disables commands that change the bed while an automatic run is reading it.
void LayplanView::BuildCommands() {
    KMaker& maker = GetMaker();
    const auto notPlaying = [this] { return !IsPlaying(); };
    for (const unsigned id : {kToolHandMark, kToolSwitch, kToolCut, kToolSiLiu, kToolText,
                              kToolTaoPai, kToolOverlap, kToolMeasure, kToolZoom,
                              kToolSplitMeasure}) {
        // The tick is -1 with no current tool, leaving the item as it is. Otherwise it is 1 only
        // when the current tool's registered id equals this command's id.
        Add(id, [this, id] { GetToolCommands().SetCurrTool(id); }, {},
            [this, id]() -> int {
                const KTool* current = GetToolCommands().GetCurrTool();
                if (!current) return -1;
                const KToolCommand* command = GetToolCommands().FindTool(current);
                return command && command->GetID() == id ? 1 : 0;
            });
    }
    // Select-all has no enabled test. It repaints even when there is no current tool.
    Add(kCmdSelectAll, [this] {
        if (KTool* tool = GetToolCommands().GetCurrTool()) tool->SelectAll();
        Invalidate();
    });
    // The run reads the bed: what frees or replaces its parts waits for it.
    Add(kCmdDelete, [this] { OnDelete(); }, notPlaying);
    // Clearing is also refused while the controller holds a dragged group.
    Add(kCmdClearMark, [this] { OnClearMark(); },
        [this] { return !IsPlaying() && KMaker::GetMakerDraging() == nullptr; });
    Add(kCmdMiniature, [this] { OnMiniature(); });
    Add(kCmdShowPages, [this] {
        SetShowPages(GetShowPages() ? 0 : 1);
        Invalidate();
    }, {}, [this] { return GetShowPages() ? 1 : 0; });
    Add(kCmdAlphaDraw, [this] {
        KMaker::SetAlphaDraw(KMaker::GetAlphaDraw() ? 0 : 1);
        Invalidate();
    }, {}, [] { return KMaker::GetAlphaDraw() ? 1 : 0; });
    Add(kCmdFillColor, [this, &maker] {
        maker.SetFillPATColor(!maker.GetFillPATColor());
        Invalidate();
    }, {}, [&maker] { return maker.GetFillPATColor() ? 1 : 0; });
    Add(kCmdFillRevColor, [this, &maker] {
        maker.SetFillPATRevColor(!maker.GetFillPATRevColor());
        Invalidate();
    }, {}, [&maker] { return maker.GetFillPATRevColor() ? 1 : 0; });
    Add(kCmdBedSetting, [this, &maker] {
        if (!maker.EditBEDSETTING()) return;
        UpdateMarkInfo();
        OnUpdateBedList();
        Invalidate();
        MarkModified();
    }, notPlaying);
    Add(kCmdPieceSetting, [this, &maker] {
        if (!maker.EditPATSETTING()) return;
        TellPane(kCmdPiecesChanged);
        UpdateMarkInfo();
        Invalidate();
        MarkModified();
    }, notPlaying);
    Add(kCmdSystemSetting, [this, &maker] {
        if (maker.EditSYSSETTING()) Invalidate();
    });
    Add(kCmdStripe, [this, &maker] {
        if (!maker.EditPATSubtrip()) return;
        Invalidate();
        MarkModified();
    }, notPlaying);
    // Commands kCmdStripeFree to kCmdStripeFree + 3 set stripe type 0 to 3 in order. Each is
    // ticked when the global type equals its offset.
    for (int type = 0; type < 4; ++type) {
        Add(kCmdStripeFree + static_cast<unsigned>(type),
            [type] { KMaker::SetVStripType(static_cast<KStripeTypeEum>(type)); }, {},
            [type] { return KMaker::GetVStripType() == type ? 1 : 0; });
    }
    Add(kCmdNearestGridLine, [&maker] { maker.SetNearstGridLine(!maker.GetNearstGridLine()); }, {},
        [&maker] { return maker.GetNearstGridLine() ? 1 : 0; });
    // Command kCmdMarkMode sets mode 0 and kCmdSampleMode sets mode 1 on the selected bed. With no
    // bed, the mark mode shows ticked and the sample mode unticked.
    for (const int mode : {0, 1}) {
        Add(mode == 0 ? kCmdMarkMode : kCmdSampleMode, [this, mode] {
            if (KMBed* bed = GetSelBed()) {
                bed->SetMarkMode(mode);
                Invalidate();
            }
        }, {}, [this, mode] {
            const KMBed* bed = GetSelBed();
            if (!bed) return mode == 0 ? 1 : 0;
            return bed->GetMarkMode() == mode ? 1 : 0;
        });
    }
    for (unsigned id = kCmdFirstTransform; id <= kCmdLastTransform; ++id) {
        Add(id, [this, id] { OnTransform(id); });
    }
    for (unsigned id = kCmdFirstGrid; id <= kCmdLastGrid; ++id) {
        Add(id, [this, id] { OnGrid(id); }, {}, [this, id] { return GridCheck(id); });
    }
    // Folding is enabled only when FoldTarget finds exactly one hemmable piece. kCmdFold and
    // kCmdFoldUpDown run the same up-down fold.
    const auto canFold = [this] { return !IsPlaying() && FoldTarget(nullptr) != nullptr; };
    Add(kCmdFold, [this] { OnFold(false); }, canFold);
    Add(kCmdFoldUpDown, [this] { OnFold(false); }, canFold);
    Add(kCmdFoldLeftRight, [this] { OnFold(true); }, canFold);
    Add(kCmdAutoMark, [this] { OnAutoMarkStart(); }, notPlaying);
    // Stopping is the one marking command enabled only during a run.
    Add(kCmdStopMark, [] { KMAPlayer::Stop(); }, [this] { return IsPlaying(); });
    // Registered with an empty run so the mode box is present and enabled. Its index is read when
    // a run starts.
    Add(kModeCombo, [] {});
    Add(kBedCombo, [this] { OnSelectBed(); }, notPlaying);
    Add(kCmdFillBeds, [this] { OnUpdateBedList(); });
    // The step and angle boxes only hand focus back to the view. Their text is read when a
    // transform runs.
    for (const unsigned id : {kStepCombo, kAngleCombo}) {
        Add(id, [this] {
            if (m_viewHost) m_viewHost->TakeFocus();
        });
    }
    Add(kCmdImportDxf, [this, &maker] {
        maker.LoadDxfFile();
        UpdateMarkInfo();
        OnUpdateBedList();
        Invalidate();
        MarkModified();
        // The marker-loaded command goes out only after the view, the pane and the bed list have
        // been refreshed.
        KCommand::SendCommand(kCmdMarkerLoaded, 0);
    }, notPlaying);
    Add(kCmdBackBed, [this, &maker] {
        maker.LoadBackBedFile();
        UpdateMarkInfo();
        OnUpdateBedList();
        Invalidate();
        MarkModified();
    }, notPlaying);
    Add(kCmdUnitConvert, [this] {
        if (m_viewHost) m_viewHost->RunUnitConvert();
    });
    Add(kCmdPrint, [this] {
        if (m_viewHost) m_viewHost->Print(true);
    });
    Add(kCmdPrintDirect, [this] {
        if (m_viewHost) m_viewHost->Print(false);
    });
    Add(kCmdPrintPreview, [this] {
        if (m_viewHost) m_viewHost->PrintPreview();
    });
    Add(kCmdExportSmallMarker, [this] { OnExportSmallMarker(); });
    Add(kCmdExportBmp, [this] { OnExportBmp(); });
    Add(kCmdSavePlt, [this] { OnSavePlt(); });
    // A false return from the plotter settings editor shows the no-printer message and skips the
    // repaint.
    Add(kCmdPlotterSetup, [this, &maker] {
        if (!maker.EditPLTSETTING()) {
            KPrompt::Message(kNoPrinter);
            return;
        }
        Invalidate();
    });
    Add(kCmdPlot, [this] { OnPlot(); });
}

// False for an unknown or disabled id, so the caller can treat the command as not handled here.
bool LayplanView::OnCommand(unsigned id) {
    const auto found = m_commands.find(id);
    if (found == m_commands.end() || !IsCommandEnabled(id)) return false;
    found->second.run();
    return true;
}

bool LayplanView::IsCommandEnabled(unsigned id) const {
    const auto found = m_commands.find(id);
    if (found == m_commands.end()) return false;
    return !found->second.enabled || found->second.enabled();
}

// -1 when the id is unknown or its row has no tick function.
int LayplanView::GetCommandCheck(unsigned id) const {
    const auto found = m_commands.find(id);
    if (found == m_commands.end() || !found->second.checked) return -1;
    return found->second.checked();
}

void LayplanView::Invalidate() { InvalidateAll(); }

void LayplanView::MarkModified() { m_document.SetModifiedFlag(true); }

void LayplanView::TellPane(unsigned command) {
    if (m_viewHost) m_viewHost->TellPane(command);
}

// Appends the current state to the controller's undo list. Nothing is recorded when the controller
// has no undo manager.
void LayplanView::TakeSnapshot() {
    if (KUndoManage* undo = KMaker::GetMakerUndoManage()) undo->_AddTail();
}

bool LayplanView::IsPlaying() const { return KMAPlayer::IsPlaying(); }

void LayplanView::UpdateMarkInfo() {
    if (m_viewHost) m_viewHost->UpdateMarkInfo();
}

void LayplanView::Refresh() {
    OnUpdateBedList();
    Invalidate();
}

// The pane and the information are refreshed even when no tool is current.
void LayplanView::OnDelete() {
    if (KTool* tool = GetToolCommands().GetCurrTool()) {
        tool->Delete();
        Invalidate();
    }
    TellPane(kCmdPiecesChanged);
    UpdateMarkInfo();
}

// Does nothing when there is no selected bed or its arrangement is empty. The snapshot is taken
// after the confirmation and before the clearing, so one undo restores the placements.
void LayplanView::OnClearMark() {
    KMLayer* layer = GetMaker().GetLayer();
    KMBed* bed = layer ? layer->GetSelBed() : nullptr;
    if (!bed || bed->GetArrange().empty()) return;
    if (!KPrompt::Ask("是否清空排料?", "清空排料")) return;
    TakeSnapshot();
    GetMaker().ClearMark();
    Invalidate();
    TellPane(kCmdPiecesChanged);
    UpdateMarkInfo();
    MarkModified();
}

// The first call fits across (m_miniatureDown starts false). Calls then alternate between fitting
// down and fitting across.
void LayplanView::OnMiniature() {
    if (m_miniatureDown) {
        KToolMZoomFull::ZoomFullV(*this);
    } else {
        KToolMZoomFull::ZoomFullH(*this);
    }
    m_miniatureDown = !m_miniatureDown;
}

// Defaults to 1000, which is one unit in thousandths, when there is no step box or its text is
// empty. For example, "2.5" with no unit table gives 2500. The value is returned as true in every
// case, so the caller ignores the result.
bool LayplanView::StepAmount(int32_t& value) {
    value = 1000;
    if (!m_viewHost || !m_viewHost->HasCombo(kStepCombo)) return true;
    m_viewHost->TakeFocus();
    const std::string text = m_viewHost->GetComboText(kStepCombo);
    if (text.empty()) return true;
    double amount = KNumberText::ParseDouble(text);
    if (const KLenUnitTable* table = KMaker::GetMakerLenUnitTable()) {
        if (const KLenUnit* unit = table->GetCurrLenUnit()) amount = unit->ConvertIn(amount);
    }
    value = Thousandths(amount);
    return true;
}

// False when there is no angle box or its text is empty, which cancels the rotation. For example,
// "90" gives 90000, and -90000 for id 4217.
bool LayplanView::AngleAmount(unsigned id, int32_t& value) {
    if (!m_viewHost || !m_viewHost->HasCombo(kAngleCombo)) return false;
    m_viewHost->TakeFocus();
    const std::string text = m_viewHost->GetComboText(kAngleCombo);
    if (text.empty()) return false;
    const double degrees = KNumberText::ParseDouble(text);
    value = Thousandths(id == 4217 ? -degrees : degrees);
    return true;
}

// Only the first row matching the id is used. Codes 37 to 40 (ids 4212 to 4215) carry the step
// amount. The rotate code needs an angle or nothing is sent. Every other code is sent with value
// 0.
void LayplanView::OnTransform(unsigned id) {
    KTool* tool = GetToolCommands().GetCurrTool();
    if (!tool) return;
    for (const TransformCode& transform : kTransforms) {
        if (transform.id != id) continue;
        int32_t value = 0;
        if (transform.code >= 37 && transform.code <= 40) {
            StepAmount(value);
        } else if (transform.code == kRotateBy && !AngleAmount(id, value)) {
            return;
        }
        tool->Command(kKeyDown, transform.code, value);
        return;
    }
}

// 4235 flips output switch 14 of the selected bed. 4231 to 4234 set the hand-marking tool's same-X
// and same-Y flags: 4231 both, 4232 X only, 4233 Y only, 4234 neither. The other grid ids change
// nothing.
void LayplanView::OnGrid(unsigned id) {
    if (id == kCmdGridVisible) {
        if (KMBed* bed = GetSelBed()) {
            KPutOutControl& switches = bed->GetPutOutControl();
            switches.SetAt(kStripeSwitch, switches.IsOn(kStripeSwitch) ? 0 : 1);
            Invalidate();
        }
        return;
    }
    const KToolCommand* command = GetToolCommands().FindTool(kToolHandMark);
    auto* hand = command ? dynamic_cast<KToolHandMark*>(command->GetTool()) : nullptr;
    if (!hand || id < 4231 || id > 4234) return;
    hand->SetSameX(id == 4231 || id == 4232 ? 1 : 0);
    hand->SetSameY(id == 4231 || id == 4233 ? 1 : 0);
}

// Mirrors OnGrid. The tick is 1 when the hand tool's two flags equal the pair that the id sets,
// and -1 for ids outside 4231 to 4234 or without the hand tool.
int LayplanView::GridCheck(unsigned id) const {
    if (id == kCmdGridVisible) {
        const KMBed* bed = GetSelBed();
        return bed && bed->GetPutOutControl().IsOn(kStripeSwitch) ? 1 : 0;
    }
    auto& tools = const_cast<KToolCommands&>(
        const_cast<LayplanView*>(this)->GetToolCommands());
    const KToolCommand* command = tools.FindTool(kToolHandMark);
    const auto* hand = command ? dynamic_cast<const KToolHandMark*>(command->GetTool()) : nullptr;
    if (!hand || id < 4231 || id > 4234) return -1;
    const bool sameX = hand->GetSameX() != 0;
    const bool sameY = hand->GetSameY() != 0;
    const bool wantX = id == 4231 || id == 4232;
    const bool wantY = id == 4231 || id == 4233;
    return sameX == wantX && sameY == wantY ? 1 : 0;
}

// The list is the beds' names in layer order, followed by the add and delete entries. OnSelectBed
// relies on these last two positions. With no selected bed, the index is -1 and the shown text is
// empty.
void LayplanView::OnUpdateBedList() {
    const KMLayer* layer = GetMaker().GetLayer();
    if (!layer || !m_viewHost || !m_viewHost->HasCombo(kBedCombo)) return;
    std::vector<std::string> items;
    items.reserve(static_cast<size_t>(layer->GetCount()) + 2);
    for (int i = 0; i < layer->GetCount(); ++i) items.push_back(layer->GetAt(i)->GetBedInfo().GetName());
    items.emplace_back(kAddBed);
    items.emplace_back(kDeleteBed);
    const int selected = layer->GetSelBedIndex();
    const std::string text = selected >= 0 ? items[static_cast<size_t>(selected)] : std::string();
    m_viewHost->FillCombo(kBedCombo, items, selected, text);
}

// Clears the selection, cancels any dragged group and exits the current tool, so nothing refers to
// the old bed once it changes or is removed.
void LayplanView::LeaveCurrentBed() {
    KMaker& maker = GetMaker();
    maker.RemoveSelectAll();
    if (maker.GetDraging()) maker.CancelMarkEnding(maker.TakeDraging());
    if (KTool* tool = GetToolCommands().GetCurrTool()) tool->Exit();
}

// With three beds the box holds five entries: indexes 0 to 2 select a bed, 3 adds one, 4 deletes
// the selected one. A new bed becomes the selected, last bed. Deleting is refused with one bed and
// otherwise selects bed 0. The pane, focus and repaint follow every path, including index -1.
void LayplanView::OnSelectBed() {
    KMLayer* layer = GetMaker().GetLayer();
    if (!layer || !m_viewHost || !m_viewHost->HasCombo(kBedCombo)) return;
    const int count = m_viewHost->GetComboCount(kBedCombo);
    const int selected = m_viewHost->GetComboIndex(kBedCombo);
    if (selected >= 0 && selected < count - 2) {
        LeaveCurrentBed();
        layer->SetSelBed(selected);
        OnUpdateBedList();
    } else if (selected >= 0 && selected == count - 2) {
        LeaveCurrentBed();
        TakeSnapshot();
        GetMaker().AddBEDSETTING();
        layer->SetSelBed(layer->GetCount() - 1);
        OnUpdateBedList();
    } else if (selected >= 0 && selected == count - 1) {
        LeaveCurrentBed();
        if (layer->GetCount() <= 1) {
            KPrompt::Message(kOnlyOneBed);
            OnUpdateBedList();
            return;
        }
        if (KPrompt::Ask("是否删除当前床", "删除")) {
            TakeSnapshot();
            layer->RemoveAt(layer->GetSelBedIndex());
            layer->SetSelBed(0);
        }
        OnUpdateBedList();
    }
    TellPane(kCmdPlacementsChanged);
    UpdateMarkInfo();
    m_viewHost->TakeFocus();
    Invalidate();
}

// A dragged group takes precedence and must hold exactly one piece. Otherwise exactly one
// selection must exist. Its first piece must accept a hem. *group is written only when a piece is
// returned.
KMMarkEnding* LayplanView::FoldTarget(KMArrange** group) const {
    KMaker& maker = GetMaker();
    KMLayer* layer = maker.GetLayer();
    if (!layer || !layer->GetSelBed()) return nullptr;
    KMArrange* target = maker.GetDraging();
    if (target) {
        if (target->GetCount() != 1) return nullptr;
    } else {
        if (maker.GetSelectCount() != 1) return nullptr;
        target = maker.GetSelectAt(0);
    }
    KMMarkEnding* piece = target && target->GetCount() > 0 ? target->GetAt(0) : nullptr;
    if (!piece || !piece->CanHem()) return nullptr;
    if (group) *group = target;
    return piece;
}

// The hem state is toggled first. The left-right turn applies only when the toggle left the piece
// unhemmed, and it needs at least two hem-line points. A dragged group is only repainted. A placed
// piece that ends unfolded refills the bed's suits, flags the document and announces changed
// placements.
void LayplanView::OnFold(bool leftRight) {
    KMArrange* group = nullptr;
    KMMarkEnding* piece = FoldTarget(&group);
    if (!piece) return;
    const bool dragged = group == GetMaker().GetDraging();
    group->ResetHemData(!piece->GetHemState());
    if (leftRight && !piece->GetHemState()) {
        // Turn so that the hem line stands upright left of the centre.
        double cx = 0;
        double cy = 0;
        if (dragged) {
            const KIPoint point = GetMaker().GetDragingPoint();
            cx = point.x;
            cy = point.y;
        } else {
            KMOutline& outline = piece->GetOuterOutline();
            outline._InitRect();
            // The sum of the edges is taken in 64 bits so that two large 32-bit coordinates cannot
            // overflow before halving.
            cx = static_cast<int32_t>((static_cast<int64_t>(outline.m_left) + outline.m_right) / 2);
            cy = static_cast<int32_t>((static_cast<int64_t>(outline.m_top) + outline.m_bottom) / 2);
        }
        const KMComline& hem = piece->GetHemLine();
        if (hem.GetPointCount() >= 2) {
            double fx = 0;
            double fy = 0;
            KMath::MapPoint(fx, fy, cx, cy, hem.x[0], hem.y[0], hem.x[1], hem.y[1]);
            const double d = KMath::Distance(cx, cy, fx, fy);
            // The angle is measured between the centre-to-(fx, fy) direction and a point d to the
            // left of the centre at the same height. The group is turned by that angle about the
            // centre.
            const double angle = KMath::Angle(cx, cy, fx, fy, cx - d, cy);
            const auto ix = static_cast<int32_t>(cx);
            const auto iy = static_cast<int32_t>(cy);
            const double rotation = group->GetLocalRotateA(ix, iy, angle);
            group->_Rotate(ix, iy, angle);
            group->UpdateStateRotate(rotation);
        }
    }
    const bool unfolded = !piece->GetHemState();
    if (dragged) {
        if (leftRight && unfolded) group->_InitRect();
        DelayEraseBkgnd(0);
        InvalidateAll();
        return;
    }
    if (unfolded) {
        if (KMBed* bed = GetSelBed()) bed->FillSuitN();
        MarkModified();
        KCommand::SendCommand(kCmdPlacementsChanged, 0);
    }
    DelayEraseBkgnd(1);
    InvalidateAll();
}

// Modes 0 to 2 ask for the spacing and whether to clear, and a cancelled dialog starts nothing.
// Mode 3 always clears and plays the chosen clever records. Any other index, a missing box or
// sink, or a run already playing starts nothing.
void LayplanView::OnAutoMarkStart() {
    if (!m_viewHost || !m_viewHost->HasCombo(kModeCombo) || !m_sink || IsPlaying()) return;
    KMaker& maker = GetMaker();
    const int mode = m_viewHost->GetComboIndex(kModeCombo);
    if (mode < 0 || mode > 3) return;
    bool clear = true;
    if (mode < 3) {
        double spacing = maker.GetSystemVar()->GetSpaceSize();
        if (!m_viewHost->RunMarkSpace(spacing, clear)) return;
        maker.GetSystemVar()->SetSpaceSize(spacing);
    }
    // One undo takes back the whole run, the clearing before it included:
    // the run itself records nothing.
    TakeSnapshot();
    if (clear) {
        maker.ClearMark();
        Invalidate();
        TellPane(kCmdPiecesChanged);
        UpdateMarkInfo();
    }
    if (mode < 3) {
        KMAPlayer::Install(std::make_unique<KMAPlayer_Insert>(*m_sink, maker, mode));
    } else {
        KMLayer::CleverData records;
        KMAMaker_Clever::ChooseRecords(records);
        KMAPlayer::Install(std::make_unique<KMAPlayer_Clever>(*m_sink, maker, std::move(records)));
    }
    KMAPlayer::Play();
    MarkModified();
}

// A selected bed whose rectangle has zero width or height has nothing placed. The given message is
// shown and false is returned. With no bed at all, false is returned silently.
bool LayplanView::HasBedPicture(const char* emptyMessage) const {
    const KMBed* bed = GetSelBed();
    if (!bed) return false;
    int32_t l = 0, t = 0, r = 0, b = 0;
    bed->_Rect(l, t, r, b);
    if (r == l || b == t) {
        KPrompt::Message(emptyMessage);
        return false;
    }
    return true;
}

bool LayplanView::PlottingUsable() const {
    if (GetMaker().IsPrintingUsable()) return true;
    KPrompt::Message(kNoPrinter);
    return false;
}

void LayplanView::OnSavePlt() {
    if (!PlottingUsable() || !HasBedPicture("没有排料图可以保存!")) return;
    KMaker& maker = GetMaker();
    std::string path;
    // A cancelled chooser returns without saving. The wait cursor lasts only for the save.
    if (!KFileChooser::Save(kPltFilter, {}, maker.GetSystemVar()->GetPltFilePath(), {}, path)) {
        return;
    }
    KWaitCursor wait;
    maker.SavePLTFile(path, 0);
}

void LayplanView::OnPlot() {
    if (!PlottingUsable() || !HasBedPicture("没有排料图可以输出!")) return;
    KWaitCursor wait;
    GetMaker().PrintPLTFile(0);
}

// The page count is 0 when plotting is not usable.
int LayplanView::BeginPrinting(long widthMm, long heightMm) {
    if (!PlottingUsable()) return 0;
    return GetMaker().GetPrintHPFilePageNum(0, widthMm, heightMm);
}

bool LayplanView::PrintPage(long hdc, long widthMm, long heightMm) {
    if (!PlottingUsable() || !GetSelBed()) return false;
    return GetMaker().PrintHPFile(hdc, widthMm, heightMm) != 0;
}

// The arrangement information is refilled first, because the right edge is replaced by the
// arrangement's length. Both values are held in thousandths, and each edge is truncated to
// millimetres: 1234567 gives 1234. The dialog starts at 0.1 for the small marker and 0.5 for the
// bitmap. A scale outside 0 to 1 is refused.
bool LayplanView::ExportScale(bool smallMarker, double& scale) {
    KMLayer* layer = GetMaker().GetLayer();
    KMBed* bed = layer ? layer->GetSelBed() : nullptr;
    if (!bed || !m_viewHost) return false;
    bed->FillArrangeInfo();
    int32_t l = 0, t = 0, r = 0, b = 0;
    bed->_Rect(l, t, r, b);
    r = Thousandths(bed->GetArrangeInfo().GetLenA());
    if (r == l || b == t) {
        KPrompt::Message(kNoPicture);
        return false;
    }
    KMarkerScalePresenter presenter(smallMarker ? 0.1 : 0.5);
    const auto mm = [](int32_t thousandths) { return static_cast<int>(thousandths * 0.001); };
    presenter.SetRect(mm(l), mm(t), mm(r), mm(b));
    if (!m_viewHost->RunScaleDialog(smallMarker, presenter)) return false;
    scale = presenter.GetScale();
    return scale >= 0 && scale <= 1;
}

// The old files are removed first, so a failed write cannot leave an earlier file for the program
// to read. The information data is released whatever the outcome, and the polyline file is written
// only after the information file succeeds.
void LayplanView::OnExportSmallMarker() {
    double scale = 0;
    if (!ExportScale(true, scale)) return;
    const std::filesystem::path folder = m_viewHost->GetExportFolder();
    const std::filesystem::path info = folder / kExcelInfoFile;
    const std::filesystem::path polylines = folder / kExcelPolylineFile;
    std::error_code ignored;
    std::filesystem::remove(info, ignored);
    std::filesystem::remove(polylines, ignored);
    // Both files whole and closed before the program starts, or nothing.
    KMExcelData data;
    KFile file;
    bool written = GetMaker().GetLayer()->CreateExcelDataINFO(data) &&
                   KMLayer::SaveEXCELINFO(&file, data) && file.SaveAs(info);
    KMLayer::DestoryExcelDataINFO(data);
    written = written && GetMaker().SaveTEMPFile(polylines.string(), 0, scale) != 0;
    if (!written) {
        KPrompt::Message(kWriteFailed);
        return;
    }
    if (!m_viewHost->StartExportProgram(folder)) KPrompt::Message(kNoExportProgram);
}

// The bitmap uses the chosen scale and a copy of the bed's output switches. The saver borrows the
// surface's image and detaches after the save, whatever the save's result. A failed save shows the
// write-failed message.
void LayplanView::OnExportBmp() {
    double scale = 0;
    if (!ExportScale(false, scale)) return;
    const KMBed* bed = GetSelBed();
    const KPutOutControl switches = bed->GetPutOutControl();
    std::unique_ptr<KSurface> picture = bed->_CreateBitmap(scale, true, switches);
    if (!picture) return;
    std::string path;
    if (!KFileChooser::Save(kBmpFilter, "BMP", std::string(), path)) return;
    KFileBitmap bitmap;
    bool saved = false;
    if (bitmap.Attach(picture->GetImage())) {
        saved = bitmap.Save(path, 0) != 0;
        bitmap.Detach();
    }
    if (!saved) KPrompt::Message(kWriteFailed);
}
