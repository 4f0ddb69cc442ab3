/*
 * Holds the marker rectangle, the mode and the scale for the picture-scale dialog. The width and
 * height edits each derive the other size from the rectangle's proportions through Follow. OK
 * turns the chosen ratio, or the typed width over the rectangle width, into a scale that must lie
 * in (0, 1]. Call SetRect first: with a zero-sized rectangle Follow returns nothing, and OK by
 * size gets a scale of 0 and fails.
 */
#include "apps/layplan/view/kmarkerscalepresenter.h"

#include "core/draw/integer/kipoint.h"
#include "core/model/base/kstring.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kprompt.h"

const std::vector<std::string>& KMarkerScalePresenter::Ratios() {
    static const std::vector<std::string> ratios = {"10%", "15%", "20%", "25%",
                                                    "30%", "35%", "40%"};
    return ratios;
}

void KMarkerScalePresenter::SetRect(int left, int top, int right, int bottom) {
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

std::optional<std::string> KMarkerScalePresenter::Follow(const std::string& text, int from, int to) {
    // Writing the computed text into the other edit fires that edit's change handler. The flag
    // makes that one echoed call return nothing, which stops the two edits from updating each
    // other endlessly.
    if (m_reentry) {
        m_reentry = 0;
        return std::nullopt;
    }
    if (from == 0) return std::nullopt;
    // The +0.5 and truncation round to the nearest whole number. For example, with a 2000 by 1000
    // rectangle, a width of "400" gives 400/2000*1000+0.5 = 200.5, so the height text is "200".
    const double value = KNumberText::ParseDouble(text) / from * to + 0.5;
    m_reentry = 1;
    // Truncated, and held within int for a typed size past any picture.
    return std::to_string(KIPoint::Trunc(value));
}

std::optional<std::string> KMarkerScalePresenter::OnWidthChanged(const std::string& width) {
    return Follow(width, m_right - m_left, m_bottom - m_top);
}

std::optional<std::string> KMarkerScalePresenter::OnHeightChanged(const std::string& height) {
    return Follow(height, m_bottom - m_top, m_right - m_left);
}

bool KMarkerScalePresenter::OnOk(const std::string& ratio, const std::string& width) {
    double scale = 0;
    if (m_mode == 1) {
        scale = KString::GetStringValue(ratio);
    } else if (m_right != m_left) {
        // For example, a typed width of 400 on a rectangle 2000 wide gives a scale of 0.2.
        scale = KNumberText::ParseDouble(width) / (m_right - m_left);
    }
    // The scale is stored even when it is then rejected.
    m_scale = scale;
    if (!(scale > 0) || scale > 1) {
        KPrompt::Message(kOutOfRange);
        return false;
    }
    return true;
}
