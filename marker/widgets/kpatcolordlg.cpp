/*
 * Shows a Qt colour picker embedded as a child widget above OK and Cancel, seeded from the
 * presenter's colour. Accepting copies the picker's red, green and blue back into the presenter,
 * and Cancel leaves it untouched.
 */
#include "marker/widgets/kpatcolordlg.h"

#include <QColorDialog>
#include <QKeyEvent>

#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"

using P = KPATColorPresenter;

namespace {
// The dialog is 440 pixels tall. The picker runs from 8 to 390, and the OK and Cancel row is
// placed at 400.
constexpr int kWidth = 560;
constexpr int kPickerHeight = 390;
constexpr int kMargin = 8;

// The picker as a part of the dialog: Escape and Enter go on to the dialog
// instead of closing the picker alone.
class EmbeddedPicker : public QColorDialog {
public:
    explicit EmbeddedPicker(QWidget* parent) : QColorDialog(parent) {
        // Qt::Widget makes the picker a child inside the dialog instead of a window of its own.
        // NoButtons removes its own buttons, and the non-native widgets are the ones that can be
        // embedded.
        setWindowFlags(Qt::Widget);
        setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QColorDialog::keyPressEvent(event);
    }
};
}  // namespace

KPATColorDlg::KPATColorDlg(KPATColorPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(kmdialogparts::Text(P::kCaption));
    resize(kWidth, kPickerHeight + 50);
    m_picker = new EmbeddedPicker(this);
    SetControlId(m_picker, P::kIdPicker);
    m_picker->setGeometry(kMargin, kMargin, kWidth - 2 * kMargin, kPickerHeight - kMargin);
    // The presenter's colour is split into red, green and blue; KPATColorDlg::accept joins them
    // back with KRgb, so only these three channels travel.
    const KColorRef color = m_presenter.m_color;
    m_picker->setCurrentColor(QColor(KRedOf(color), KGreenOf(color), KBlueOf(color)));
    kmdialogparts::OkCancel(this, kPickerHeight + 10);
}

void KPATColorDlg::accept() {
    const QColor chosen = m_picker->currentColor();
    m_presenter.m_color = KRgb(chosen.red(), chosen.green(), chosen.blue());
    KMBaseDialog::accept();
}
