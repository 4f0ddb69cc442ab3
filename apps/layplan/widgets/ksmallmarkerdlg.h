/*
 * Fixes the id and caption that this scale dialog hands to KMarkerScaleDlg, passes true as the
 * base's fourth argument and passes the presenter through by reference.
 */
#pragma once

#include "apps/layplan/widgets/kmarkerscaledlg.h"

// The scale dialog of the spreadsheet export's (156, "小排料图设置").
class KSmallMarkerDlg : public KMarkerScaleDlg {
public:
    static constexpr unsigned kId = 156;
    static constexpr double kInitialScale = 0.1;
    static constexpr const char* kCaption = "小排料图设置";

    explicit KSmallMarkerDlg(KMarkerScalePresenter& presenter, QWidget* parent = nullptr)
        : KMarkerScaleDlg(kId, QString::fromUtf8(kCaption), presenter, true, parent) {}
};
