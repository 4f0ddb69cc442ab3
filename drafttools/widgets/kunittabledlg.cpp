/*
 * Shows the length units and the angle units in two tables, filled from KUnitTablePresenter and
 * rebuilt after every change. DoModal calls OnInitDialog before filling both tables. In each row,
 * the first cell carries a drawn picture that marks the current unit. Presses and double clicks on
 * either table's viewport reach eventFilter. A left press on the picture calls OnClickIcon, and a
 * double click elsewhere in the first column opens KUnitAddDlg in edit mode. The Add button opens
 * the same dialog in add mode. Only after that dialog is accepted is the presenter changed and the
 * affected table refilled.
 */
#include "drafttools/widgets/kunittabledlg.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include "drafttools/widgets/kunitadddlg.h"
#include "core/model/registry/kglobaldata.h"
#include "core/widgets/controls/kbasestatic.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"
#include "platform/widgets/kreportlist.h"

using P = KUnitTablePresenter;

namespace {
// Side of each square picture in pixels. With the 6 added in kPictureEnd, a press less than 22
// pixels right of the first column's left edge counts as a press on the picture.
constexpr int kPictureSize = 16;
// Where a row's picture ends, from the left of its first column.
constexpr int kPictureEnd = kPictureSize + 6;

// Image 0 an ordinary unit (a hollow ring), image 1 the current one (a
// filled dot).
QIcon Picture(int image) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The filled dot spans 2.5 to 13.5 and the ring 3.5 to 12.5 of the 16-pixel square. The
    // half-pixel offsets centre the one-pixel pen on whole pixels.
    if (image == 1) {
        painter.setPen(QPen(QColor(0, 110, 0), 1));
        painter.setBrush(QColor(40, 170, 40));
        painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    } else {
        painter.setPen(QPen(QColor(128, 128, 128), 1));
        painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    }
    return QIcon(pixmap);
}

QTableWidget* MakeList(QWidget* parent, int id, const QRect& place) {
    QTableWidget* list =
        MakeReportList(parent, id, {QString::fromUtf8(P::kNameColumn), QString::fromUtf8(P::kRatioColumn)});
    list->setGeometry(place);
    list->setIconSize(QSize(kPictureSize, kPictureSize));
    list->horizontalHeader()->setStretchLastSection(false);
    // Both columns share the inner width equally. For the 210-pixel place and a frame of 1 pixel,
    // each column is (210 - 2) / 2 = 104 pixels.
    const int half = (place.width() - 2 * list->frameWidth()) / 2;
    list->setColumnWidth(0, half);
    list->setColumnWidth(1, half);
    // Mouse events land on the viewport, not on the table itself, so the filter goes there. The
    // parent must be the dialog whose eventFilter handles them.
    list->viewport()->installEventFilter(parent);
    return list;
}
}  // namespace

KUnitTableDlg::KUnitTableDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    setFixedSize(460, 300);
    auto* lengthLabel = new KBaseStatic(QString::fromUtf8(P::kLengthText), this);
    SetControlId(lengthLabel, P::kIdLengthLabel);
    lengthLabel->setGeometry(10, 8, 200, 20);
    auto* angleLabel = new KBaseStatic(QString::fromUtf8(P::kAngleText), this);
    SetControlId(angleLabel, P::kIdAngleLabel);
    angleLabel->setGeometry(240, 8, 200, 20);
    m_lengths = MakeList(this, P::kIdLengthList, QRect(10, 30, 210, 220));
    m_angles = MakeList(this, P::kIdAngleList, QRect(240, 30, 210, 220));
    auto* add = new QPushButton(QString::fromUtf8(P::kAddText), this);
    SetControlId(add, P::kIdAdd);
    add->setAutoDefault(false);
    add->setGeometry(240, 260, 100, 28);
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    SetControlId(ok, 1);
    ok->setGeometry(350, 260, 100, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

int KUnitTableDlg::DoModal() {
    m_presenter.OnInitDialog();
    Fill(P::kLength);
    Fill(P::kAngle);
    return KDialogRunner::Exec(*this);
}

void KUnitTableDlg::Fill(int kind) {
    QTableWidget* list = List(kind);
    const std::vector<P::Row> rows = m_presenter.GetRows(kind);
    // The table is rebuilt from GetRows each time, and the row count follows the rows, so a
    // shorter list drops any surplus rows.
    list->clearContents();
    list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < list->rowCount(); ++r) {
        const P::Row& row = rows[static_cast<size_t>(r)];
        list->setItem(r, 0, new QTableWidgetItem(Picture(row.image), QString::fromStdString(row.name)));
        list->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.ratio)));
    }
}

bool KUnitTableDlg::eventFilter(QObject* watched, QEvent* event) {
    // Maps the watched viewport to its kind. Any other object, or any event but a press or double
    // click, goes to the base filter.
    const int kind = watched == m_lengths->viewport() ? P::kLength
                     : watched == m_angles->viewport() ? P::kAngle
                                                       : -1;
    if (kind < 0 || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)) {
        return KBaseDialog::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    QTableWidget* list = List(kind);
    const QPoint at = mouse->position().toPoint();
    const QTableWidgetItem* item = list->itemAt(at);
    // Right clicks, clicks on empty space and clicks in the ratio column pass on unhandled.
    if (!item || mouse->button() != Qt::LeftButton || list->columnAt(at.x()) != 0) {
        return false;
    }
    const int row = item->row();
    // sectionViewportPosition follows horizontal scrolling. For example, after scrolling the
    // column starts at -30, so a click at x 0 gives 30, which is past 22 and so off the picture.
    const bool onPicture = at.x() - list->horizontalHeader()->sectionViewportPosition(0) < kPictureEnd;
    // Only a press on the picture and a double click off it are consumed. A press on the name, or
    // a double click on the picture, returns false.
    if (event->type() == QEvent::MouseButtonPress && onPicture) {
        m_presenter.OnClickIcon(kind, row);
        Fill(kind);
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && !onPicture) {
        OnEdit(kind, row);
        return true;
    }
    return false;
}

// If GetUnit refuses the row, the dialog is never shown. Mode 1 locks the name and kind, and
// SetUnit then receives the form's name and ratio.
void KUnitTableDlg::OnEdit(int kind, int row) {
    KUnitAddDlg dialog(this);
    KUnitAddPresenter& form = dialog.GetPresenter();
    if (!m_presenter.GetUnit(kind, row, form.m_strName, form.m_dRatio)) {
        return;
    }
    form.m_nMode = 1;
    form.m_nKind = kind;
    form.m_pLenTable = KGlobalData::GetSysLenUnitTable();
    form.m_pAngTable = KGlobalData::GetSysAngleUnitTable();
    if (dialog.DoModal() == QDialog::Accepted) {
        m_presenter.SetUnit(kind, row, form.m_strName, form.m_dRatio);
        Fill(kind);
    }
}

// The kind is read from the form after OK, so the table refilled is the one the new unit joined.
void KUnitTableDlg::OnAdd() {
    KUnitAddDlg dialog(this);
    KUnitAddPresenter& form = dialog.GetPresenter();
    form.m_nMode = 0;
    form.m_pLenTable = KGlobalData::GetSysLenUnitTable();
    form.m_pAngTable = KGlobalData::GetSysAngleUnitTable();
    if (dialog.DoModal() == QDialog::Accepted) {
        m_presenter.AddUnit(form.m_nKind, form.m_strName, form.m_dRatio);
        Fill(form.m_nKind);
    }
}
