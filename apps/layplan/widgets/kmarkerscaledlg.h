#pragma once

#include <QDialog>

class KMarkerScalePresenter;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The picture-scale dialog over its presenter: the ratio list (1070), the
// radios "按比例输出" (1072) and "按大小输出" (1073), the width (1044) and
// height (1074) edits, OK (1) and Cancel (2); every control carries its id
// as object name. KBmpOutputDlg and KSmallMarkerDlg are its two faces.
class KMarkerScaleDlg : public QDialog {
public:
    // The presenter is not owned and outlives the dialog.
    KMarkerScaleDlg(unsigned id, const QString& caption, KMarkerScalePresenter& presenter,
                    QWidget* parent = nullptr);

    void accept() override;

private:
    void OnMode();

    KMarkerScalePresenter& m_presenter;
    QComboBox* m_ratio;
    QRadioButton* m_byRatio;
    QRadioButton* m_bySize;
    QLineEdit* m_width;
    QLineEdit* m_height;
};
