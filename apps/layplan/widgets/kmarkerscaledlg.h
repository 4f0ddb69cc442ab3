#pragma once

#include <string>

#include "apps/layplan/widgets/kbackgrounddialog.h"

class KMarkerScalePresenter;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The picture-scale dialog over its presenter: the ratio list (1070), the
// radios "按比例输出" (1072) and "按大小输出" (1073), the width (1044) and
// height (1074) edits, OK (1) and Cancel (2); every control carries its id
// as object name. KBmpOutputDlg and KSmallMarkerDlg are its two faces; the
// second shows the program's background picture.
class KMarkerScaleDlg : public KBackgroundDialog {
public:
    // The presenter is not owned and outlives the dialog.
    KMarkerScaleDlg(unsigned id, const QString& caption, KMarkerScalePresenter& presenter,
                    bool background, QWidget* parent = nullptr);

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnMode();
    // The other size's edit takes the text the presenter answered.
    void Follow(QLineEdit* edit, const std::string& text);

    KMarkerScalePresenter& m_presenter;
    bool m_background;
    QComboBox* m_ratio;
    QRadioButton* m_byRatio;
    QRadioButton* m_bySize;
    QLineEdit* m_width;
    QLineEdit* m_height;
};
