/*
 * Gives the scale dialog the id 177 and this caption, with the background flag off, so it paints
 * as a plain dialog.
 */
#pragma once

#include "apps/layplan/widgets/kmarkerscaledlg.h"

// The scale dialog of the picture export's (177, "输出BMP图像").
class KBmpOutputDlg : public KMarkerScaleDlg {
public:
    static constexpr unsigned kId = 177;
    static constexpr double kInitialScale = 0.5;
    static constexpr const char* kCaption = "输出BMP图像";

    explicit KBmpOutputDlg(KMarkerScalePresenter& presenter, QWidget* parent = nullptr)
        : KMarkerScaleDlg(kId, QString::fromUtf8(kCaption), presenter, false, parent) {}
};
