/*
 * On OK, turns the checked X and Y buttons into one packed mode word and the angle text, in
 * degrees, into radians.
 */
#include "drafttools/dialogs/kpointmarkcopypresenter.h"

#include "core/model/geometry/kmath.h"
#include "platform/text/knumbertext.h"

namespace {

// An id that matches no button of the group, such as 0, gives mode 0, which clears.
template <size_t N>
uint32_t ModeOf(const KPointMarkCopyPresenter::Button (&buttons)[N], int checked) {
    for (const auto& button : buttons) {
        if (button.id == checked) {
            return button.mode;
        }
    }
    return 0;
}

}  // namespace

void KPointMarkCopyPresenter::OnOK(int checkedX, int checkedY, const std::string& angleText) {
    // Example: Y copied reversed (2) and X kept (4) give 0x20004.
    m_options = (ModeOf(kYButtons, checkedY) << 16) | ModeOf(kXButtons, checkedX);
    m_angle = KMath::Radian(KNumberText::ParseDouble(angleText));
}
