/*
 * Provides the shared keyboard handling of tools for the selected placements. Arrow keys move by
 * value units converted to millimetres, F9 and F10 flip, F12 turns by value scaled the same way
 * and read as degrees, and F1 to F8 and F11 turn by fixed angles. A handled key redraws the view,
 * marks it modified and announces that placements changed. Any other message or key, or a missing
 * bed or selection, changes nothing, and Command returns 1 in every case.
 */
#include "marker/tools/kmbasetool.h"

#include <array>

#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kmath.h"
#include "marker/engines/kmaplayer.h"
#include "marker/model/geometry/kmcoords.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "marker/view/kmscrollview.h"

namespace {
// F1 to F8, degrees.
constexpr std::array<double, 8> kFTurns{1, -1, 5, -5, 45, -45, 90, -90};
}  // namespace

KMBaseTool::~KMBaseTool() = default;

KMaker& KMBaseTool::Maker() const { return m_view.GetMaker(); }

KMBed* KMBaseTool::SelBed() const { return m_view.GetSelBed(); }

// A tool is unusable while KMAPlayer is playing.
int KMBaseTool::IsUsable() { return KMAPlayer::IsPlaying() ? 0 : 1; }

bool KMBaseTool::TurnOfKey(unsigned key, double& degrees) {
    // F1 to F8 index kFTurns by key - kKeyF1, so F4 gives -5.
    if (key >= kKeyF1 && key < kKeyF1 + kFTurns.size()) {
        degrees = kFTurns[key - kKeyF1];
        return true;
    }
    if (key == kKeyF11) {
        degrees = kHalfTurnDegrees;
        return true;
    }
    return false;
}

int KMBaseTool::Command(unsigned message, unsigned key, int32_t value) {
    if (message != kKeyDownMessage) return 1;
    if (!SelBed() || Maker().GetSelectCount() == 0) return 1;
    double degrees = 0;
    if (key == kKeyLeft) {
        // Left and up move by negative amounts.
        KMaker::MoveMarkEnding(-(value * kmcoords::kMillimetresPerUnit), 0);
    } else if (key == kKeyUp) {
        KMaker::MoveMarkEnding(0, -(value * kmcoords::kMillimetresPerUnit));
    } else if (key == kKeyRight) {
        KMaker::MoveMarkEnding(value * kmcoords::kMillimetresPerUnit, 0);
    } else if (key == kKeyDown) {
        KMaker::MoveMarkEnding(0, value * kmcoords::kMillimetresPerUnit);
    } else if (key == kKeyF9) {
        KMaker::RevUDMarkEnding();
    } else if (key == kKeyF10) {
        KMaker::RevLRMarkEnding();
    } else if (key == kKeyF12) {
        KMaker::RotateMarkEnding(KMath::Radian(value * kmcoords::kMillimetresPerUnit));
    } else if (TurnOfKey(key, degrees)) {
        KMaker::RotateMarkEnding(KMath::Radian(degrees));
    } else {
        return 1;
    }
    m_view.DelayEraseBkgnd(1);
    m_view.SetModified();
    KCommand::SendCommand(KMScrollView::kCmdPlacementsChanged, 0);
    return 1;
}

unsigned KMBaseTool::SetIconCursor(unsigned id) { return m_view.SetIconCursor(id); }
