/*
 * Runs the design view's commands. Tool commands make a registered tool current through
 * KToolCommands, and the tools are built once from the row table on the first initial update that
 * has the tool-installed flag set. The view's own commands are listed in kCommands. OnCommand
 * sends each one to a handler that reads the bar controls (m_controls) and changes the selected
 * objects, the current tool, the top layer or the global system setting. Most handlers take a
 * KUndoManage snapshot before they change the document, and then repaint. GetCommandState works
 * out enabled and checked from the same sources. Seam changes are reported to the panes through
 * m_paneSink, and grading all is drawn by a KGradeAllWnd over this view.
 */
#include "apps/draftor/view/draftorview.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_set>
#include <vector>

#include "apps/draftor/app/draftordessetting.h"
#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/view/draftorbarcontrols.h"
#include "apps/draftor/view/kgradeallwnd.h"
#include "core/draw/kdc.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/base/kobject.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/tools/ktool.h"
#include "core/model/tools/ktoolcommand.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdatastringfinder.h"
#include "core/model/values/klenunit.h"
#include "core/model/values/ksimpledata.h"
#include "core/view/kviewhost.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/ui/kprompt.h"

namespace {
// The tool command that shows the grading of the viewer's piece.
constexpr unsigned kShowGrading = 13;
// SelectedTexts takes an object as a text only when its object id equals this value, and only such
// objects are cast to KText.
constexpr int kTextObject = 11;
// Font sizes in twips the size combo may give.
constexpr int kLeastTwips = 20;
constexpr int kMostTwips = 32760;
// Sentinels the size combo may report instead of a size: OnFontName turns an empty field into
// kDefaultTwips and a bad one back into the previous size.
constexpr int kEmptyTwips = -1;
constexpr int kBadTwips = -2;
constexpr int kDefaultTwips = 400;

// IsViewCommand and Commands read this table. An id missing here is refused by OnCommand before
// its switch, and checkable marks the toggles whose button shows a checked state.
constexpr DraftorViewCommand kCommands[] = {
    {DraftorView::kCmdCopy, "复制", false},
    {DraftorView::kCmdPaste, "粘贴", false},
    {DraftorView::kCmdGradeType, "放码类型", false},
    {DraftorView::kCmdGrade, "放码", true},
    {DraftorView::kCmdRefreshData, "刷新数据", false},
    {DraftorView::kCmdLineType, "线类型", false},
    {DraftorView::kCmdLineColor, "线颜色", false},
    {DraftorView::kCmdFontName, "字体", false},
    {DraftorView::kCmdFontSize, "字体", false},
    {DraftorView::kCmdTextColor, "文字颜色", false},
    {DraftorView::kCmdDeleteSeam, "删除放缝", false},
    {DraftorView::kCmdDeleteAllSeams, "删除所有放缝", false},
    {DraftorView::kCmdSeamAll, "放缝全部", false},
    {DraftorView::kCmdSeamCurrent, "放缝当前", false},
    {DraftorView::kCmdGradeAll, "放码全部", false},
    {DraftorView::kCmdSymbolType, "符号类型", false},
    {DraftorView::kCmdSymbolSize, "符号尺寸", false},
    {DraftorView::kCmdDrawMode, "视图用增强线条显示", true},
    {DraftorView::kCmdCutType, "切割类型", false},
    {DraftorView::kCmdMultiSize, "多码显示", true},
    {DraftorView::kCmdSelectMode, "扩展选择方式", true},
    {DraftorView::kCmdShowCleanSeam, "显示净缝", true},
    {DraftorView::kCmdAutoArrange, "自动排列", false},
    {DraftorView::kCmdFillByGroup, "填充颜色", true},
    {DraftorView::kCmdTimelyMark, "及时标记", true},
};

// The switch of the system setting a toggle command flips; null for others.
int32_t* SettingSwitch(unsigned id) {
    KSystemSetting* setting = KGlobalData::GetSystemSetting();
    // Without a system setting the four toggles neither flip nor show as checked.
    if (!setting) {
        return nullptr;
    }
    // Returning the field's address lets OnCommand flip it and GetCommandState read it through the
    // same lookup.
    switch (id) {
    case DraftorView::kCmdMultiSize: return &setting->MultiSizeShow;
    case DraftorView::kCmdShowCleanSeam: return &setting->ShowCleanSeam;
    case DraftorView::kCmdFillByGroup: return &setting->FillByGroup;
    case DraftorView::kCmdTimelyMark: return &setting->TimelyMark;
    default: return nullptr;
    }
}

// The selected texts of the document, in selection order.
std::vector<KText*> SelectedTexts() {
    std::vector<KText*> texts;
    // Walks the document's selection by index; null entries and objects with any other id are
    // skipped.
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        KObject* object = KDocument::GetAtSelObject(i);
        if (object && object->GetObjectID() == kTextObject) {
            texts.push_back(static_cast<KText*>(object));
        }
    }
    return texts;
}

}  // namespace

DraftorView::DraftorView(std::span<const DraftorToolRow> rows) : m_rows(rows) {}

DraftorView::~DraftorView() = default;

void DraftorView::OnInitialUpdate() {
    KScrollView::OnInitialUpdate();
    SetScrollSizes({kScrollTotal, kScrollTotal});
    ScrollToPosition(kStartPosition);
    // The tool that was current gets Exit before the tools can be rebuilt and before the reset is
    // sent.
    if (KTool* tool = GetToolCommands().GetCurrTool()) {
        tool->Exit();
    }
    // SetToolInstalled(0) clears the flag right after the build, so the tools are built and the
    // start tool made current only once. Later updates keep the registered tools and whichever
    // tool is current.
    if (IsToolInstalled()) {
        BuildTools();
        GetToolCommands().SetCurrTool(kStartTool);
        SetToolInstalled(0);
    }
    // Sent on every initial update, after the start tool (if one was just made) is current.
    KCommand::SendCommand(KCommandEnum::DocumentReset);
}

void DraftorView::BuildTools() {
    KToolCommands& tools = GetToolCommands();
    for (const DraftorToolRow& row : m_rows) {
        // Rows whose class resolves to no factory register nothing. Each built tool gets this
        // view's document and the view itself.
        if (const DraftorToolRow::Factory factory = DraftorToolTable::Resolve(row)) {
            tools.AddTool(row.id, factory(GetDocument(), this), 0);
        }
    }
    // Link needs both ends registered, so the links wait for the last tool.
    for (const DraftorToolRow& row : m_rows) {
        if (row.forward != 0) {
            tools.Link(row.id, row.forward);
        }
    }
}

bool DraftorView::IsToolCommand(unsigned id) {
    // Both ends of the range count, so 5000 and 5200 are tool commands. 5302 and 5303 are not,
    // although OnGrade makes them current through MakeCurrent.
    return (id >= kFirstToolCommand && id <= kLastToolCommand) || id == kGradeViewer ||
           id == kGradeModify;
}

bool DraftorView::OnToolCommand(unsigned id) {
    // SetCurrTool fails when no tool is registered under the id; then the view neither repaints
    // nor claims the command.
    if (!IsToolCommand(id) || !GetToolCommands().SetCurrTool(id)) {
        return false;
    }
    Repaint();
    // After becoming current, the grading viewer also receives kShowGrading so that it shows the
    // piece's grading at once.
    if (id == kGradeViewer) {
        if (KTool* tool = GetToolCommands().GetCurrTool()) {
            tool->Command(kShowGrading, 0, 0);
        }
    }
    return true;
}

bool DraftorView::IsToolChecked(unsigned id) const {
    KToolCommands& tools = const_cast<DraftorView*>(this)->GetToolCommands();
    // Looks up the registry entry of the current tool and compares its id. With no current tool,
    // or no entry, no button is checked.
    const KToolCommand* entry = tools.FindTool(tools.GetCurrTool());
    return entry && entry->GetID() == id;
}

void DraftorView::Repaint() {
    // The whole host area is invalidated; without a host only the delayed erase is requested.
    DelayEraseBkgnd(1);
    if (KViewHost* host = GetHost()) {
        host->InvalidateAll();
    }
}

std::span<const DraftorViewCommand> DraftorView::Commands() {
    return kCommands;
}

bool DraftorView::IsViewCommand(unsigned id) {
    // Linear search over the table, so only ids listed in kCommands count as view commands.
    return std::ranges::any_of(kCommands, [id](const DraftorViewCommand& c) { return c.id == id; });
}

unsigned DraftorView::CurrentToolId() {
    KToolCommands& tools = GetToolCommands();
    const KToolCommand* entry = tools.FindTool(tools.GetCurrTool());
    // 0 stands for "no current tool". Every tool id lies at 5000 or above, so 0 never matches one.
    return entry ? entry->GetID() : 0;
}

void DraftorView::MakeCurrent(unsigned id) {
    GetToolCommands().SetCurrTool(id);
}

std::optional<int> DraftorView::ComboIndex(unsigned id) const {
    // Without controls every combo or button query gives nothing, and the handlers that need a
    // value return early.
    return m_controls ? m_controls->GetComboIndex(id) : std::nullopt;
}

std::optional<KColorRef> DraftorView::ButtonColor(unsigned id) const {
    return m_controls ? m_controls->GetButtonColor(id) : std::nullopt;
}

void DraftorView::FocusView() {
    if (m_controls) {
        m_controls->FocusView();
    }
}

void DraftorView::RefreshToolFromDocument() {
    if (KTool* tool = GetToolCommands().GetCurrTool()) {
        tool->Command(kToolRefresh, 0, 0);
    }
}

void DraftorView::PassNoticeToTool(KCommandEnum notice) {
    // Only these: the others a tool raises itself in the middle of its own
    // gestures (a click that switches the piece, a seam it built), and it
    // already knows of them.
    if (notice != DocumentReset && notice != LayerReplaced && notice != ObjectDeleted &&
        notice != PatternsAdded) {
        return;
    }
    if (KTool* tool = GetToolCommands().GetCurrTool()) {
        // The notice's enum value is passed to the tool as its command id.
        tool->Command(static_cast<unsigned>(notice), 0, 0);
    }
}

bool DraftorView::OnCommand(unsigned id) {
    // Ids outside the table return false even when the switch below has a case for them.
    if (!IsViewCommand(id)) {
        return false;
    }
    // Read once for Copy and Paste. It may be null, and then both do nothing.
    KTool* tool = GetToolCommands().GetCurrTool();
    switch (id) {
    case kCmdCopy:
        if (tool) {
            tool->Copy();
        }
        break;
    case kCmdPaste:
        if (tool) {
            tool->Paste();
        }
        break;
    case kCmdGrade: OnGrade(); break;
    case kCmdGradeType: OnGradeType(); break;
    case kCmdRefreshData: OnRefreshData(); break;
    case kCmdLineType: OnLineType(); break;
    case kCmdCutType: OnCutType(); break;
    case kCmdLineColor: OnLineColor(); break;
    case kCmdTextColor: OnTextColor(); break;
    case kCmdFontName: OnFontName(); break;
    case kCmdFontSize: OnFontSize(); break;
    case kCmdSymbolType: OnSymbolType(); break;
    case kCmdSymbolSize: OnSymbolSize(); break;
    case kCmdDeleteSeam:
    case kCmdDeleteAllSeams:
    case kCmdSeamAll:
    case kCmdSeamCurrent: OnSeamCommand(id); break;
    case kCmdGradeAll: OnGradeAll(); break;
    case kCmdDrawMode: {
        KDC* dc = GetKDC();
        // Any nonzero mode becomes 0 and 0 becomes 1.
        dc->SetDrawMode(dc->GetDrawMode() ? 0 : 1);
        Repaint();
        break;
    }
    // Only the frame's selection mode flips; nothing is repainted.
    case kCmdSelectMode: KFrame::SetViewSelectMode(KFrame::GetViewSelectMode() ? 0 : 1); break;
    case kCmdAutoArrange:
        // Without a top layer the command does nothing, not even a repaint.
        if (KLayer* layer = KDocument::GetTopLayer()) {
            layer->AutoArrange();
            ZoomFull();
            Repaint();
        }
        break;
    default:
        // Every other table id has its own case, so only the four ids of SettingSwitch reach here.
        // Each one flips between 0 and 1.
        if (int32_t* on = SettingSwitch(id)) {
            *on = *on ? 0 : 1;
            // These two are kept at once; the display switches with the next save.
            if (id == kCmdFillByGroup || id == kCmdTimelyMark) {
                SaveDesSetting(*KGlobalData::GetSystemSetting());
            }
            Repaint();
        }
        break;
    }
    // True for every table id, even when its handler found nothing to act on.
    return true;
}

DraftorCommandState DraftorView::GetCommandState(unsigned id) {
    // Starts enabled and unchecked, so ids the switch does not list, such as refresh data or auto
    // arrange, stay enabled.
    DraftorCommandState state;
    KTool* tool = GetToolCommands().GetCurrTool();
    KLayer* layer = KDocument::GetTopLayer();
    KFrame* selected = layer ? layer->GetSelFrame() : nullptr;
    // The selected frame counts as a piece only when its frame id is 1; only then is it cast to
    // KPattern.
    auto* piece = selected && selected->GetFrameID() == 1 ? static_cast<KPattern*>(selected)
                                                          : nullptr;
    // anyPiece(true) asks whether some piece has a coarse outline, anyPiece(false) whether some
    // piece has none. For a layer with piece A (outline) and piece B (none), both delete-all and
    // seam-all are enabled.
    const auto anyPiece = [layer](bool withCoarse) {
        for (int i = 0; layer && i < layer->GetPatternCount(); ++i) {
            const KPattern* p = layer->GetAtPattern(i);
            if (p && (p->GetCoarseOutline() != nullptr) == withCoarse) {
                return true;
            }
        }
        return false;
    };
    switch (id) {
    // The controls' commands wait for their controls.
    case kCmdGradeType:
    case kCmdLineType:
    case kCmdCutType:
    case kCmdLineColor:
    case kCmdTextColor:
    case kCmdFontName:
    case kCmdFontSize:
    case kCmdSymbolType:
    // These depend only on whether controls are attached, not on the selection.
    case kCmdSymbolSize: state.enabled = m_controls != nullptr; break;
    case kCmdCopy: state.enabled = tool && tool->CanCopy(); break;
    case kCmdPaste: state.enabled = tool && tool->CanPaste(); break;
    case kCmdGrade:
        // Method 0 disables the button. It shows checked while point or line grading is the
        // current tool.
        state.enabled = layer && layer->GetMarkMethod() > 0;
        state.checked = CurrentToolId() == kGradePoint || CurrentToolId() == kGradeLine;
        break;
    // Deleting the seam needs a selected piece that already has a coarse outline.
    case kCmdDeleteSeam: state.enabled = piece && piece->GetCoarseOutline(); break;
    case kCmdDeleteAllSeams: state.enabled = anyPiece(true); break;
    case kCmdSeamAll: state.enabled = anyPiece(false); break;
    case kCmdSeamCurrent: state.enabled = piece != nullptr; break;
    case kCmdDrawMode: state.checked = GetKDC()->GetDrawMode() != 0; break;
    case kCmdSelectMode: state.checked = KFrame::GetViewSelectMode() != 0; break;
    default:
        if (const int32_t* on = SettingSwitch(id)) {
            state.checked = *on != 0;
        }
        break;
    }
    return state;
}

void DraftorView::OnGrade() {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    // Methods 1 and 4 both use point grading. Any method not listed changes no tool and skips the
    // repaint.
    switch (layer->GetMarkMethod()) {
    case 0: MakeCurrent(kGradeViewer); break;
    case 1:
    case 4: MakeCurrent(kGradePoint); break;
    case 2: MakeCurrent(kGradeLine); break;
    default: return;
    }
    Repaint();
}

void DraftorView::OnGradeType() {
    const std::optional<int> index = ComboIndex(kCmdGradeType);
    KLayer* layer = KDocument::GetTopLayer();
    if (!index || *index < 0 || !layer) {
        return;
    }
    // Maps the combo index to a mark method: 0, 1 and 2 keep their value, 3 gives 4, and any index
    // of 4 or more gives 0.
    static constexpr int kMethods[] = {0, 1, 2, 4};
    const int method = *index < 4 ? kMethods[*index] : 0;
    layer->SetMarkMethod(method);
    // Every piece's mark data gets the same method as the layer.
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        if (KPattern* piece = layer->GetAtPattern(i)) {
            piece->GetMarkData().SetMarkMethod(method);
        }
    }
    // Afterwards the grading viewer is current and refreshes from the document under the new
    // method.
    MakeCurrent(kGradeViewer);
    RefreshToolFromDocument();
    FocusView();
    Repaint();
}

void DraftorView::OnRefreshData() {
    KLayer* layer = KDocument::GetTopLayer();
    KFrame* data = layer ? layer->GetDataFrame() : nullptr;
    if (!data) {
        return;
    }
    // The data are cleaned and rebuilt, and the view repainted, before the names are checked, so
    // the prompt appears over the updated drawing.
    layer->CleanData();
    layer->CreateAll(nullptr);
    Repaint();
    // Collects the names of the global simple data. A name used by a value of the data frame but
    // absent from this set is reported once, in the order it is first met.
    std::unordered_set<std::string> known;
    if (const std::vector<KSimpleData*>* list = KGlobalData::GetSimpleDataList()) {
        for (const KSimpleData* entry : *list) {
            if (entry) {
                known.insert(entry->GetDataName());
            }
        }
    }
    std::vector<std::string> missing;
    std::unordered_set<std::string> reported;
    for (int i = 0; i < data->GetDataCount(); ++i) {
        const KData* value = data->GetAtData(i);
        if (!value) {
            continue;
        }
        KDataStringFinder finder(value->GetData());
        // The finder signals the end with an empty name.
        for (std::string name = finder.FindFirstKeyString(); !name.empty();
             name = finder.FindNextString()) {
            if (!known.contains(name) && reported.insert(name).second) {
                missing.push_back(name);
            }
        }
    }
    if (missing.empty()) {
        return;
    }
    std::string names;
    for (const std::string& name : missing) {
        // For missing names a and b this builds "'a'  'b'  ".
        names += "'" + name + "'  ";
    }
    KPrompt::Message("变量 " + names + " 没找到!", DraftorTitles::kAppTitle);
}

void DraftorView::OnLineType() {
    const std::optional<int> index = ComboIndex(kCmdLineType);
    if (!index) {
        return;
    }
    // The snapshot is taken even when nothing is selected.
    KUndoManage::AddTail();
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        if (KObject* object = KDocument::GetAtSelObject(i)) {
            object->SetLineType(*index);
        }
    }
    // The current tool gets the same index as well as the selected objects.
    if (KTool* tool = GetToolCommands().GetCurrTool()) {
        tool->SetLType(*index);
    }
    FocusView();
    Repaint();
}

void DraftorView::OnCutType() {
    const std::optional<int> index = ComboIndex(kCmdCutType);
    if (!index) {
        return;
    }
    KUndoManage::AddTail();
    if (KTool* tool = GetToolCommands().GetCurrTool()) {
        // Cut index 1 is sent as 2, and other indices pass through: 0 gives 0, 1 gives 2, 2 gives
        // 2.
        tool->SetLCut(*index == 1 ? 2 : *index);
    }
    FocusView();
    Repaint();
}

void DraftorView::OnLineColor() {
    const std::optional<KColorRef> color = ButtonColor(kCmdLineColor);
    if (!color) {
        return;
    }
    KUndoManage::AddTail();
    // The same int32 value goes to every selected object and to the current tool.
    const auto value = static_cast<int32_t>(*color);
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        if (KObject* object = KDocument::GetAtSelObject(i)) {
            object->SetLineColor(value);
        }
    }
    if (KTool* tool = GetToolCommands().GetCurrTool()) {
        tool->SetLColor(value);
    }
    Repaint();
}

void DraftorView::OnTextColor() {
    const std::optional<KColorRef> color = ButtonColor(kCmdTextColor);
    const std::vector<KText*> texts = SelectedTexts();
    // No undo snapshot is taken unless there is a color and at least one selected text.
    if (!color || texts.empty()) {
        return;
    }
    KUndoManage::AddTail();
    for (KText* text : texts) {
        text->SetTxtColor(static_cast<int32_t>(*color));
    }
    Repaint();
}

void DraftorView::OnFontName() {
    if (!m_controls) {
        return;
    }
    const std::optional<std::string> face = m_controls->GetComboText(kCmdFontName);
    // The combo's text must also select as an entry; otherwise nothing changes.
    if (!face || !m_controls->SelectComboText(kCmdFontName, *face)) {
        return;
    }
    const std::optional<DraftorBarControls::Font> font = m_controls->GetFont(kCmdFontName);
    if (!font) {
        return;
    }
    if (const std::optional<DraftorBarControls::FontSize> size =
            m_controls->GetFontSize(kCmdFontSize)) {
        int twips = size->twips;
        // Rules for the size field's value: 10 (below 20), -2 or 40000 fall back to the previous
        // size, -1 becomes 400, and 240 is kept. The size list is then rebuilt for the new face
        // with that size.
        if (twips == kBadTwips || (twips >= 0 && twips < kLeastTwips) || twips > kMostTwips) {
            twips = size->previous;
        } else if (twips == kEmptyTwips) {
            twips = kDefaultTwips;
        }
        m_controls->SetFontSizes(kCmdFontSize, font->faceName, twips);
    }
    const std::vector<KText*> texts = SelectedTexts();
    if (!texts.empty()) {
        KUndoManage::AddTail();
        for (KText* text : texts) {
            // Only face, character set and pitch-and-family are replaced; every other field of the
            // text's font is kept.
            KLogFont record = *text->GetFont();
            record.SetFaceName(font->faceName);
            record.charSet = static_cast<uint8_t>(font->charSet);
            record.pitchAndFamily = static_cast<uint8_t>(font->pitchAndFamily);
            text->SetFont(record);
        }
        FocusView();
        Repaint();
        return;
    }
    FocusView();
}

void DraftorView::OnFontSize() {
    const std::optional<DraftorBarControls::FontSize> size =
        m_controls ? m_controls->GetFontSize(kCmdFontSize) : std::nullopt;
    // Sizes outside 20 to 32760 twips are ignored, and that range also excludes the sentinels -1
    // and -2.
    if (!size || size->twips < kLeastTwips || size->twips > kMostTwips) {
        return;
    }
    const std::vector<KText*> texts = SelectedTexts();
    if (!texts.empty()) {
        KUndoManage::AddTail();
        for (KText* text : texts) {
            KLogFont record = *text->GetFont();
            record.width = 0;
            // Twips go to points by dividing by 20: 240 twips gives height 12. Integer division
            // drops any remainder, so 250 also gives 12.
            record.height = size->twips / 20;
            text->SetFont(record);
        }
        FocusView();
        Repaint();
        return;
    }
    // The view takes focus in both branches, but repaints only when texts changed.
    FocusView();
}

void DraftorView::OnSymbolType() {
    const std::optional<int> index = ComboIndex(kCmdSymbolType);
    KShapeTable* shapes = KGlobalData::GetShapeTable();
    // With no shape table, or no index from the controls, the symbol is left as it was.
    if (!index || !shapes) {
        return;
    }
    shapes->SetCurSel(*index);
    FocusView();
}

void DraftorView::OnSymbolSize() {
    const std::optional<std::string> text = m_controls ? m_controls->GetComboText(kCmdSymbolSize)
                                                       : std::nullopt;
    if (!text || text->empty()) {
        return;
    }
    double size = 0;
    const char* begin = text->data();
    // std::from_chars does not skip leading whitespace, so spaces are stepped over first.
    while (begin < text->data() + text->size() && *begin == ' ') {
        ++begin;
    }
    std::from_chars(begin, text->data() + text->size(), size);
    if (const KLenUnit* unit = KGlobalData::GetSysCurrLenUnit()) {
        // The typed number is converted from the system's current length unit; without a unit it
        // is used as typed.
        size = unit->ConvertIn(size);
    }
    if (KShapeTable* shapes = KGlobalData::GetShapeTable()) {
        shapes->SetShapeSize(size);
    }
    FocusView();
}

void DraftorView::OnSeamCommand(unsigned id) {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    KFrame* selected = layer->GetSelFrame();
    // As in GetCommandState, frame id 1 marks the selected frame as a piece.
    auto* piece = selected && selected->GetFrameID() == 1 ? static_cast<KPattern*>(selected)
                                                          : nullptr;
    KPatternGroup* group = layer->GetSelGroup();
    // Each of these drops or builds seams and group membership: one undo
    // snapshot gives them back.
    switch (id) {
    case kCmdDeleteSeam:
        if (piece) {
            KUndoManage::AddTail();
            KSewCreate::DestorySewStructPAT(piece);
            // The piece leaves every group, not only the selected one.
            for (int i = 0; i < layer->GetPatternGroupCount(); ++i) {
                layer->GetAtPatternGroup(i)->RemovePattern(piece);
            }
        }
        break;
    case kCmdDeleteAllSeams:
        KUndoManage::AddTail();
        for (int i = 0; i < layer->GetPatternCount(); ++i) {
            if (KPattern* each = layer->GetAtPattern(i)) {
                KSewCreate::DestorySewStructPAT(each);
            }
        }
        // Once all sewing structures are gone, every group is emptied.
        for (int i = 0; i < layer->GetPatternGroupCount(); ++i) {
            layer->GetAtPatternGroup(i)->RemoveAllPattern();
        }
        break;
    case kCmdSeamCurrent:
        if (group && piece) {
            KUndoManage::AddTail();
            // Needs both a selected group and a piece. A piece already sewed only has its data
            // rebuilt and does not join the group again.
            if (KSewCreate::IsSewedPAT(piece)) {
                KSewCreate::CreateSewDataPAT(piece);
            } else {
                KSewCreate::CreateSewStructPAT(piece);
                group->AddPattern(piece);
            }
        }
        break;
    case kCmdSeamAll:
        KUndoManage::AddTail();
        for (int i = 0; i < layer->GetPatternCount(); ++i) {
            KPattern* each = layer->GetAtPattern(i);
            // Already sewed pieces are skipped. New structures join the selected group only when
            // one is selected.
            if (each && !KSewCreate::IsSewedPAT(each)) {
                KSewCreate::CreateSewStructPAT(each);
                if (group) {
                    group->AddPattern(each);
                }
            }
        }
        break;
    default: break;
    }
    // The panes hear of the change for every seam command, even when nothing was changed.
    if (m_paneSink) {
        m_paneSink(KCommand(KCommandEnum::SewStructChanged, this));
    }
    Repaint();
}

void DraftorView::OnGradeAll() {
    KToolCommands& tools = GetToolCommands();
    // CurrentToolId matched, so a current tool exists and GetCurrTool is not null here.
    if (CurrentToolId() == kGradeModify) {
        tools.GetCurrTool()->Enter();
        tools.GetCurrTool()->Exit();
    }
    if (KLayer* layer = KDocument::GetTopLayer()) {
        // The collector draws straight into this view's shown image; the repaint afterwards brings
        // back the normal drawing.
        KGradeAllWnd collector(*this);
        collector.Run(*layer);
    }
    Repaint();
}
