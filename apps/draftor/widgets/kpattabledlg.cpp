/*
 * Builds the piece-table dialog: a style name edit, a group grid, a piece grid and an outline
 * picture, all filled and written back through KPATTablePresenter. The group grid drives the rest.
 * Before its current row changes, the old group's pieces are written. After it changes, the piece
 * grid and the picture are rebuilt for the new group. A row change in the piece grid only redraws
 * the picture. OK writes the current group's pieces, then the groups together with the style name.
 */
#include "apps/draftor/widgets/kpattabledlg.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "apps/draftor/widgets/coutlinepreviewwnd.h"
#include "apps/draftor/widgets/kpatgridctrl.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
using P = KPATTablePresenter;
// Where the grids and the picture go: the places of the template's hidden
// list controls.
const QRect kGroupPlace(10, 40, 460, 150);
const QRect kPiecePlace(10, 200, 460, 220);
const QRect kPicturePlace(480, 40, 220, 380);
}  // namespace

KPATTableDlg::KPATTableDlg(KLayer& layer, QWidget* parent) : QDialog(parent), m_presenter(layer) {
    setObjectName(QString::number(P::kTemplate));
    setWindowTitle(QString::fromUtf8(P::kTitle));
    resize(710, 470);
    auto* label = new QLabel(QStringLiteral("名称"), this);
    label->setGeometry(10, 12, 40, 20);
    m_styleName = new QLineEdit(this);
    m_styleName->setObjectName(QString::number(P::kIdStyleName));
    m_styleName->setGeometry(55, 10, 200, 22);
    // Hidden frames carry the place ids at the same rectangles that the two grids and the picture
    // take, and they are never shown.
    for (const auto& [id, place] : {std::pair{P::kIdGroupPlace, kGroupPlace}, std::pair{P::kIdPiecePlace, kPiecePlace},
                                    std::pair{P::kIdPicturePlace, kPicturePlace}}) {
        auto* marker = new QFrame(this);
        marker->setObjectName(QString::number(id));
        marker->setGeometry(place);
        marker->hide();
    }
    m_groups = new KPATGridCtrl(this);
    m_groups->setObjectName(QString::number(P::kIdGroupGrid));
    m_groups->setGeometry(kGroupPlace);
    m_pieces = new KPATGridCtrl(this);
    m_pieces->setObjectName(QString::number(P::kIdPieceGrid));
    m_pieces->setGeometry(kPiecePlace);
    // Only the piece grid lets the user resize its columns.
    m_pieces->SetColumnResize(true);
    m_picture = new COutlinePreviewWnd(this);
    m_picture->setObjectName(QString::number(P::kIdPicture));
    m_picture->setGeometry(kPicturePlace);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(520, 435, 80, 26);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(615, 435, 80, 26);
    connect(ok, &QPushButton::clicked, this, &KPATTableDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &KPATTableDlg::reject);

    // kRowChanging is handled while the group grid still reports the old row, so WritePieces
    // stores the pieces under the group they were built for.
    m_groups->SetNotifyHandler([this](int code, const KGridCell&) {
        if (code == KGridModel::kRowChanging) {
            WritePieces();
        } else if (code == KGridModel::kRowChanged) {
            BuildPieces();
            BuildPicture();
        }
    });
    m_pieces->SetNotifyHandler([this](int code, const KGridCell&) {
        if (code == KGridModel::kRowChanged) {
            BuildPicture();
        }
    });

    m_styleName->setText(QString::fromStdString(m_presenter.GetStyleName()));
    // ClientSize is valid before the first show, so the grid can be laid out to its real width
    // here.
    m_presenter.BuildGroupGrid(m_groups->Model(), m_groups->ClientSize().width());
    m_groups->SetCurrentCell(CurrentGroupRow(), 0, false);
    m_groups->UpdateScroll();
    // SetCurrentCell sends no notification, so the pieces and the picture for the starting group
    // have to be built here by hand.
    BuildPieces();
    BuildPicture();
}

int KPATTableDlg::DoModal() {
    return KDialogRunner::Exec(*this);
}

int KPATTableDlg::CurrentGroupRow() const {
    int row = -1;
    int column = -1;
    m_groups->GetCurrentCell(row, column);
    return row;
}

void KPATTableDlg::BuildPieces() {
    // Rebuilding replaces the piece grid's content. Its current cell is read back and set again so
    // the editor lands on it without focus, and the scroll ranges then start again at 0.
    m_presenter.BuildPieceGrid(m_pieces->Model(), CurrentGroupRow(), m_pieces->ClientSize().width());
    int row = -1;
    int column = -1;
    m_pieces->GetCurrentCell(row, column);
    m_pieces->SetCurrentCell(row, column, false);
    m_pieces->UpdateScroll();
}

void KPATTableDlg::BuildPicture() {
    KPATTablePresenter::Picture picture = m_presenter.BuildPicture(m_pieces->Model(), CurrentGroupRow());
    // The outline parts are moved into the preview, and update only queues the repaint.
    m_picture->SetOutlines(std::move(picture.clean), std::move(picture.coarse));
    m_picture->SetLine(std::move(picture.grain));
    m_picture->update();
}

void KPATTableDlg::WritePieces() {
    // Override cursors stack in Qt, so each set needs its matching restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_presenter.WritePieces(m_pieces->Model(), CurrentGroupRow());
    QApplication::restoreOverrideCursor();
}

void KPATTableDlg::accept() {
    // The current group's pieces are otherwise written only on a group row change, so they must be
    // written before the groups.
    WritePieces();
    m_presenter.WriteGroups(m_groups->Model(), m_styleName->text().toStdString());
    QDialog::accept();
}
