/*
 * Builds the stripe dialog with four numeric edits two to a row, a grid below them, and OK and
 * Cancel buttons. The presenter is loaded once in the constructor: its values fill the edits only
 * when Load succeeds, and it fills the grid model either way. On OK the four texts go to the
 * presenter to be checked first. Only when they are accepted is the grid edit ended, the model
 * stored and the dialog closed.
 */
#include "marker/widgets/kpatsubtripdlg.h"

#include <QLabel>
#include <QLineEdit>

#include "marker/widgets/kmdialogparts.h"
#include "marker/widgets/kpatgridctrl.h"
#include "platform/text/knumbertext.h"
#include "platform/widgets/kcontrolid.h"

using P = KPATSubtripPresenter;
namespace parts = kmdialogparts;

namespace {
constexpr int kWidth = 560;
constexpr int kGridTop = 80;
constexpr int kGridHeight = 330;
constexpr int kMargin = 12;
}  // namespace

KPATSubtripDlg::KPATSubtripDlg(KPATSubtripPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setWindowTitle(parts::Text(P::kCaption));
    // The height is 80 + 330 + 50 = 460, which leaves room for the buttons placed at y 422.
    resize(kWidth, kGridTop + kGridHeight + 50);
    struct Field {
        int id;
        const char* label;
        double value;
    };
    // Load runs before the field table is built, because the table copies the four presenter
    // values when it is built.
    const bool loaded = m_presenter.Load();
    const Field fields[4] = {{P::kIdMarginX, P::kMarginXLabel, m_presenter.m_dMarginX},
                             {P::kIdMarginY, P::kMarginYLabel, m_presenter.m_dMarginY},
                             {P::kIdStripX, P::kStripXLabel, m_presenter.m_dStripX},
                             {P::kIdStripY, P::kStripYLabel, m_presenter.m_dStripY}};
    const std::string unit = m_presenter.UnitName();
    for (int i = 0; i < 4; ++i) {
        // Field i goes to column i % 2 and row i / 2, so field 3 sits at (12 + 280, 12 + 30) =
        // (292, 42).
        const int x = kMargin + (i % 2) * (kWidth / 2);
        const int y = kMargin + (i / 2) * 30;
        parts::Label(this, 0, fields[i].label, x, y, 90);
        m_edits[i] = parts::Edit(this, fields[i].id, x + 92, y, 100);
        // Unit label ids run on from kIdFirstUnit, one per field.
        parts::Label(this, P::kIdFirstUnit + i, unit.c_str(), x + 198, y, 60);
        // When Load fails, the edits are left empty.
        if (loaded) m_edits[i]->setText(QString::fromStdString(KNumberText::FormatTrimmed(fields[i].value)));
    }
    // The grid takes the place of a hidden list control.
    auto* place = new QWidget(this);
    SetControlId(place, P::kIdGridPlace);
    place->setGeometry(kMargin, kGridTop, kWidth - 2 * kMargin, kGridHeight);
    place->hide();
    m_grid = new KPATGridCtrl(this);
    SetControlId(m_grid, P::kIdGrid);
    m_grid->setFont(font());
    // The grid covers the placeholder's rectangle: 536 by 330 at (12, 80).
    m_grid->setGeometry(place->geometry());
    m_presenter.FillGrid(m_grid->Model(), m_grid->ClientSize().width());
    m_grid->UpdateScroll(true);
    parts::OkCancel(this, kGridTop + kGridHeight + 12);
}

void KPATSubtripDlg::accept() {
    if (!m_presenter.TakeValues(m_edits[0]->text().toStdString(), m_edits[1]->text().toStdString(),
                                m_edits[2]->text().toStdString(), m_edits[3]->text().toStdString())) {
        // When the presenter rejects the texts, the dialog stays open and the grid model is not
        // stored.
        return;
    }
    // Ending the edit before Store puts a cell still being edited into the model that is written.
    m_grid->EndEdit();
    m_presenter.Store(m_grid->Model());
    KMBaseDialog::accept();
}
