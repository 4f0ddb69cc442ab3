/*
 * Lays out the nesting result dialog at fixed positions and wires each control to its presenter.
 * Typed time-limit text, start, pause, continue and stop go to the presenter's handlers, and exit
 * rejects the dialog. Rows the presenter already holds are shown at construction, and later ones
 * arrive through the callback registered last. The destructor clears that callback, so the
 * presenter does not call into a destroyed dialog.
 */
#include "marker/widgets/knestresultdlg.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

using P = KNestResultPresenter;
namespace parts = kmdialogparts;

namespace {

// Every button is 75 by 26 pixels. Auto-default is off, so focusing a button does not make it the
// one that Enter presses.
QPushButton* Button(QWidget* parent, int id, const char* text, int x, int y) {
    auto* button = new QPushButton(parts::Text(text), parent);
    SetControlId(button, id);
    button->setAutoDefault(false);
    button->setGeometry(x, y, 75, 26);
    return button;
}

}  // namespace

KNestResultDlg::KNestResultDlg(KNestResultPresenter& presenter, QWidget* parent)
    : KMBaseDialog(P::kIdDialog, parent), m_presenter(presenter) {
    setFont(KDialogFont::Song());
    setWindowTitle(parts::Text(P::kCaption));
    resize(420, 330);
    parts::Label(this, 0, P::kTimeLimitText, 16, 18, 100);
    QLineEdit* limit = parts::Edit(this, P::kIdTimeLimit, 120, 14, 60);
    limit->setText(QString::number(m_presenter.m_nTimeLimit));
    parts::Label(this, 0, P::kMinutesText, 186, 18, 40);
    m_list = new QTreeWidget(this);
    SetControlId(m_list, P::kIdList);
    m_list->setColumnCount(3);
    m_list->header()->hide();
    m_list->setRootIsDecorated(false);
    m_list->setGeometry(16, 48, 300, 266);
    QPushButton* start = Button(this, P::kIdStart, P::kStartText, 330, 48);
    QPushButton* pause = Button(this, P::kIdPause, P::kPauseText, 330, 84);
    QPushButton* resume = Button(this, P::kIdContinue, P::kContinueText, 330, 120);
    QPushButton* stop = Button(this, P::kIdStop, P::kStopText, 330, 156);
    QPushButton* exit = Button(this, P::kIdExit, P::kExitText, 330, 288);
    // Pause and continue are created with their ids but start hidden, and nothing here shows them.
    pause->hide();
    resume->hide();
    connect(limit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_presenter.OnTimeLimitChanged(text.toStdString()); });
    connect(start, &QPushButton::clicked, this, [this] { m_presenter.OnStart(); });
    connect(pause, &QPushButton::clicked, this, [this] { m_presenter.OnPause(); });
    connect(resume, &QPushButton::clicked, this, [this] { m_presenter.OnContinue(); });
    connect(stop, &QPushButton::clicked, this, [this] { m_presenter.OnStop(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // The rows so far are added before the callback is set; any row added afterwards comes only
    // through the callback.
    for (const P::Row& row : m_presenter.GetRows()) AddRow(row);
    m_presenter.OnRowAdded([this](const P::Row& row) { AddRow(row); });
}

KNestResultDlg::~KNestResultDlg() { m_presenter.OnRowAdded({}); }

// Each row becomes one item with its number, length and utilisation in columns 0 to 2, matching
// the three columns set up in the constructor.
void KNestResultDlg::AddRow(const KNestResultPresenter::Row& row) {
    auto* item = new QTreeWidgetItem(m_list);
    item->setText(0, parts::Text(row.number.c_str()));
    item->setText(1, parts::Text(row.length.c_str()));
    item->setText(2, parts::Text(row.utilisation.c_str()));
}
