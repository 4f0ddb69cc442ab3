/*
 * Builds the measurement table dialog: a toolbar with save and print above a report list, with OK
 * and Cancel to its right. DoModal sets the caption, has the presenter fill its data and loads its
 * columns and rows into the list. Save is handled by the presenter, and print sends the header
 * followed by the rows as a text table.
 */
#include "drafttools/widgets/kmeasuretabledlg.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "drafttools/widgets/kmeasurelist.h"
#include "drafttools/widgets/ktableprint.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KMeasureTablePresenter;

KMeasureTableDlg::KMeasureTableDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    resize(640, 380);
    auto* toolBar = new QToolBar(this);
    SetControlId(toolBar, P::kIdToolBar);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(16, 15));
    const struct {
        int id;
        const char* text;
    } buttons[] = {{P::kIdSave, P::kSaveText}, {P::kIdPrint, P::kPrintText}};
    for (const auto& entry : buttons) {
        QAction* action = toolBar->addAction(QString::fromUtf8(entry.text));
        // Both the action and its toolbar button carry the id; the action carries it through its
        // object name.
        action->setObjectName(QString::number(entry.id));
        QWidget* button = toolBar->widgetForAction(action);
        SetControlId(button, entry.id);
        button->setMinimumSize(60, 38);
        if (entry.id == P::kIdSave) {
            connect(action, &QAction::triggered, this, [this] { m_presenter.OnMeasuretableSaveas(); });
        } else {
            connect(action, &QAction::triggered, this, [this] { OnPrint(); });
        }
    }
    toolBar->setGeometry(0, 0, 640, toolBar->sizeHint().height());
    // Controls below the toolbar.
    const int top = toolBar->sizeHint().height() + 4;
    m_list = MakeMeasureList(this, P::kIdList);
    // The list fills the height left under the toolbar, less 44. For a toolbar 40 high, top is 44
    // and the list is 292 high.
    m_list->setGeometry(8, top, 520, 380 - top - 44);
    AddOkCancel(*this, 538, top);
}

int KMeasureTableDlg::DoModal() {
    setWindowTitle(QString::fromStdString(m_presenter.GetCaption()));
    // FillData runs before the columns and rows are read.
    m_presenter.FillData();
    FillMeasureList(*m_list, m_presenter.GetColumns(), m_presenter.GetRows(), P::kColumnWidth);
    return KDialogRunner::Exec(*this);
}

void KMeasureTableDlg::OnPrint() {
    std::vector<std::vector<std::string>> rows{m_presenter.GetHeader()};
    rows.insert(rows.end(), m_presenter.GetRows().begin(), m_presenter.GetRows().end());
    PrintTextTable("测量表:", rows);
}
