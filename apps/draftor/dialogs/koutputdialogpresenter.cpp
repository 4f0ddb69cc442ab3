/*
 * Drives the output dialog by sending toolbar commands and F1 to F9 turns to the layout window and
 * the layout, and runs the size and selection dialogs through injected runners. Open must run
 * first so that the window holds the layout. A command that changes which items exist calls
 * CreateItems and then Rebuilt, so the window rereads the items, arranges them again and fits the
 * view. If no runner has been set, the size and select commands return without doing anything.
 */
#include "apps/draftor/dialogs/koutputdialogpresenter.h"

#include "apps/draftor/dialogs/koutputselectpresenter.h"
#include "apps/draftor/dialogs/koutputsizepresenter.h"
#include "apps/draftor/output/koutputlayout.h"
#include "apps/draftor/output/koutputwndcore.h"
#include "apps/draftor/view/draftoroutputcommands.h"
#include "core/model/geometry/kmath.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "frame/document/kdocument.h"

namespace {
// Step for the toolbar turns: left turns by +30 degrees and right by -30. The value is converted
// to radians before the turn.
constexpr double kTurnDegrees = 30;
}  // namespace

KOutputDialogPresenter::KOutputDialogPresenter(KOutputLayout& layout, KOutputWndCore& window)
    : m_layout(layout), m_window(window) {}

void KOutputDialogPresenter::Open() {
    // A layout that was never built, or that has no items, gets default settings and fresh items
    // and is arranged automatically. Otherwise its existing items are only checked, and
    // AutoArrange is not called.
    if (!m_layout.IsBuilt() || m_layout.IsEmpty()) {
        m_layout.InitDefault();
        m_layout.CreateItems();
        m_layout.SetBuilt(true);
        // SetLayout comes before AutoArrange so the arrangement works on this layout's items.
        m_window.SetLayout(&m_layout);
        m_window.AutoArrange();
    } else {
        m_layout.CheckItems();
        m_window.SetLayout(&m_layout);
    }
    m_window.ZoomFull();
}

void KOutputDialogPresenter::Rebuilt() {
    // The order matters: the window rereads the items, then arranges them, then fits the view.
    m_window.ItemsChanged();
    m_window.AutoArrange();
    m_window.ZoomFull();
}

void KOutputDialogPresenter::OnCommand(unsigned id) {
    switch (id) {
    case kCmdArrange:
        m_window.SetMode(KOutputWndCore::kArrangeMode);
        break;
    case kCmdZoom:
        m_window.SetMode(KOutputWndCore::kZoomMode);
        break;
    case kCmdTurnLeft:
        m_window.RotateSelected(KMath::Radian(kTurnDegrees));
        break;
    case kCmdTurnRight:
        m_window.RotateSelected(KMath::Radian(-kTurnDegrees));
        break;
    case kCmdOverlay:
        // The items are recreated after the overlay toggle and then rebuilt in the window, and the
        // mode returns to arranging.
        m_window.SetOverlay(!m_window.GetOverlay());
        m_layout.CreateItems();
        Rebuilt();
        m_window.SetMode(KOutputWndCore::kArrangeMode);
        break;
    case kCmdClean:
        m_window.SetShowClean(!m_window.GetShowClean());
        m_window.SetMode(m_window.GetMode());  // repaints
        break;
    case kCmdSize:
        OnSize();
        break;
    case kCmdSelect:
        OnSelect();
        break;
    case kCmdAutoArrange:
        m_window.AutoArrange();
        m_window.ZoomFull();
        break;
    case kCmdWritePLT:
        OnWritePLT();
        break;
    default:
        break;
    }
}

void KOutputDialogPresenter::OnSize() {
    KOutputSizePresenter size(m_layout.GetWidth(), m_layout.GetLength());
    // A missing runner or a cancelled dialog leaves the width and length as they were. On OK, the
    // whole-number values are stored, the view is refitted and the setting is saved.
    if (!m_runSize || !m_runSize(size)) {
        return;
    }
    m_layout.SetWidth(static_cast<double>(size.GetWidth()));
    m_layout.SetLength(static_cast<double>(size.GetLength()));
    m_window.ZoomFull();
    m_layout.SaveSetting();
}

void KOutputDialogPresenter::OnSelect() {
    std::vector<KSizeCol*> cols;
    std::vector<KPatternGroup*> groups;
    std::vector<KPattern*> pieces;
    m_layout.GetSelectSizeCols(cols);
    m_layout.GetSelectGroups(groups);
    m_layout.GetSelectPatterns(pieces);
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    // Without a system size table the size list stays empty. The presenter starts with its ticks
    // taken from the layout's current selection.
    KOutputSelectPresenter select(table ? table->GetCurrGroup() : nullptr, KDocument::GetTopLayer(),
                                  cols, groups, pieces);
    if (!m_runSelect || !m_runSelect(select)) {
        return;
    }
    // Sizes and pieces are handed back to the layout by name, and then the items are recreated
    // from them.
    m_layout.SetSizeNames(select.GetCols());
    m_layout.SetPatternNames(select.GetPieces());
    m_layout.CreateItems();
    Rebuilt();
}

void KOutputDialogPresenter::OnWritePLT() {
    DraftorOutputCommands::WritePLTAsked(m_layout);
}

double KOutputDialogPresenter::FunctionKeyDegrees(int number) {
    // Indexed by number-1: F1 is +1, F2 is -1, F3 is +5 and so on, up to F9 at 180. Any number
    // outside 1 to 9 gives 0.
    static constexpr double kDegrees[] = {1, -1, 5, -5, 45, -45, 90, -90, 180};
    return number >= 1 && number <= 9 ? kDegrees[number - 1] : 0;
}

bool KOutputDialogPresenter::OnFunctionKey(int number) {
    // Keys outside 1 to 9 are reported as not handled, so the caller can deal with them. For
    // example, 7 turns the selected pieces by 90 degrees.
    if (number < 1 || number > 9) {
        return false;
    }
    m_window.RotateSelected(KMath::Radian(FunctionKeyDegrees(number)));
    return true;
}
