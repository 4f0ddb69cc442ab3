/*
 * Edits the size table through KSizeTablePresenter, which holds the grid's cells, the editor's
 * place and text, and the current size. Toolbar commands, grid mouse events and the editor's Enter
 * and arrow keys go to the presenter, and Sync then rebuilds the grid and places the editor from
 * the presenter's state. The editor's text is copied into the presenter on every change. Printing
 * and the unit table are handled here, and a click on a size's header waits out the double-click
 * interval on a timer. OK and the close box both need the presenter's OnOK to succeed.
 */
#include "drafttools/widgets/ksizetabledlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "core/widgets/controls/ktoolbargripper.h"
#include "core/widgets/phrase/kwisewordedit.h"
#include "drafttools/widgets/ktableprint.h"
#include "drafttools/widgets/kunittabledlg.h"
#include "platform/system/kprogramfolder.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KSizeTablePresenter;

namespace {
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}
}  // namespace

KSizeTableDlg::KSizeTableDlg(QWidget* parent) : KBaseDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QString::fromUtf8(P::kCaption));
    setFont(KDialogFont::Song());
    resize(760, 470);
    BuildToolBar();

    // Controls below the toolbar.
    const int top = m_toolBar->sizeHint().height() + 4;
    // The grid stops 48 pixels above the bottom to leave room for OK: with a toolbar 50 high, top
    // is 54, the grid spans 54..422 and OK sits at 432..460.
    m_grid = new QTableWidget(this);
    SetControlId(m_grid, P::kIdGrid);
    m_grid->setGeometry(8, top, 744, 470 - top - 48);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // The grid only displays; typing goes through m_edit, and without focus the grid leaves keys
    // to the editor and the dialog.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    // OnGridMouse takes the viewport's mouse events; mouse tracking sends moves with no button
    // down, which set the drag cursor.
    m_grid->viewport()->installEventFilter(this);
    m_grid->viewport()->setMouseTracking(true);

    // As a child of the viewport, the editor shares the coordinates of visualRect, so Sync can
    // give it a cell's rectangle directly.
    m_edit = new KWiseWordEdit(m_grid->viewport());
    SetControlId(m_edit, P::kIdEdit);
    m_edit->SetFileName((KProgramFolder::Get() / "SysData" / "pword.txt").string());
    m_edit->hide();
    m_edit->installEventFilter(this);
    // When the timer fires, the header click that ClickCell stored is delivered to the presenter.
    m_headerClick = new QTimer(this);
    m_headerClick->setSingleShot(true);
    connect(m_headerClick, &QTimer::timeout, this, [this] {
        m_presenter.OnClickGrid(m_clickRow, m_clickCol);
        Sync();
    });
    // Sync's own setText also passes through here, writing the presenter's text back unchanged.
    connect(m_edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_presenter.m_editText = text.toStdString(); });

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    SetControlId(ok, 1);
    // With autoDefault off, Enter does not press OK; keyPressEvent gives Enter to the presenter
    // instead.
    ok->setAutoDefault(false);
    ok->setGeometry(660, 470 - 38, 88, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

KSizeTableDlg::~KSizeTableDlg() = default;

void KSizeTableDlg::BuildToolBar() {
    m_toolBar = new QToolBar(this);
    SetControlId(m_toolBar, P::kIdToolBar);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setMovable(false);
    // The toolbar cannot be moved, but a KToolBarGripper is attached to it.
    new KToolBarGripper(m_toolBar);
    for (const P::ToolButton& entry : P::kToolButtons) {
        QAction* action = m_toolBar->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QString::number(entry.id));
        connect(action, &QAction::triggered, this, [this, id = entry.id] { OnCommand(id); });
        QWidget* button = m_toolBar->widgetForAction(action);
        SetControlId(button, entry.id);
        button->setMinimumSize(60, 38);
        // The unit button gets a mode menu in MenuButtonPopup style: its main part sends kIdUnit
        // to OnCommand, and its arrow opens the menu.
        if (entry.id == P::kIdUnit) {
            m_modeMenu = new QMenu(QString::fromUtf8(P::kUnitMenuCaption), this);
            SetControlId(m_modeMenu, P::kIdUnitMenu);
            for (size_t i = 0; i < P::kModeTexts.size(); ++i) {
                QAction* item = m_modeMenu->addAction(QString::fromUtf8(P::kModeTexts[i]));
                // Mode items take consecutive ids from kIdModeCommon, so item i sends
                // kIdModeCommon + i.
                const int id = P::kIdModeCommon + static_cast<int>(i);
                item->setObjectName(QString::number(id));
                item->setCheckable(true);
                connect(item, &QAction::triggered, this, [this, id] { OnCommand(id); });
            }
            // The current mode is checked as the menu opens.
            connect(m_modeMenu, &QMenu::aboutToShow, this, [this] {
                const QList<QAction*> items = m_modeMenu->actions();
                for (qsizetype i = 0; i < items.size(); ++i) {
                    // Menu items are matched to kModes by position, so kModes needs at least as
                    // many entries as kModeTexts, in the same order.
                    items[i]->setChecked(P::kModes[static_cast<size_t>(i)] == m_presenter.GetHexMode());
                }
            });
            // A QToolBar shows an action added with addAction as a QToolButton, which makes this
            // cast hold.
            auto* tool = static_cast<QToolButton*>(button);
            tool->setMenu(m_modeMenu);
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    m_toolBar->setGeometry(0, 0, 760, m_toolBar->sizeHint().height());
}

int KSizeTableDlg::DoModal() {
    // The presenter is initialised before the first Sync so the grid is built from its starting
    // state.
    m_presenter.OnInitDialog();
    Sync();
    return KDialogRunner::Exec(*this);
}

// Printing and the unit table need widgets, so they are handled here; all other ids go to the
// presenter, followed by a Sync.
void KSizeTableDlg::OnCommand(int id) {
    if (id == P::kIdPrint) {
        OnPrint();
        return;
    }
    if (id == P::kIdUnit) {
        OnUnit();
        return;
    }
    m_presenter.OnCommand(id);
    Sync();
}

// The unit dialog's result is passed on even after Cancel, with the accepted flag, whether it was
// edited and its starting units, and the presenter decides what to keep.
void KSizeTableDlg::OnUnit() {
    if (!m_presenter.CanChangeUnits()) {
        return;
    }
    KUnitTableDlg units(nullptr);
    const int result = units.DoModal();
    m_presenter.OnUnitTableClosed(result == QDialog::Accepted, units.GetPresenter().IsEdited(),
                                  units.GetStartLenUnit(), units.GetStartAngUnit());
    Sync();
}

// Every cell, the header row and column included, is copied out row by row; whether printing could
// start is not checked here.
void KSizeTableDlg::OnPrint() {
    std::vector<std::vector<std::string>> rows(static_cast<size_t>(m_presenter.GetRows()));
    for (int r = 0; r < m_presenter.GetRows(); ++r) {
        for (int c = 0; c < m_presenter.GetCols(); ++c) {
            rows[static_cast<size_t>(r)].push_back(m_presenter.GetCell(r, c));
        }
    }
    PrintTextTable("尺寸表:", rows);
}

// clearContents drops the old items and new ones are created for every cell. Row 0 and column 0
// take the button colour as headers, and the current size is marked by colour, in bold as well on
// its header.
void KSizeTableDlg::Sync() {
    const int rows = m_presenter.GetRows();
    const int cols = m_presenter.GetCols();
    m_grid->clearContents();
    m_grid->setRowCount(rows);
    m_grid->setColumnCount(cols);
    const QColor current(P::kCurrentSizeRgb[0], P::kCurrentSizeRgb[1], P::kCurrentSizeRgb[2]);
    for (int r = 0; r < rows; ++r) {
        m_grid->setRowHeight(r, m_presenter.m_rowHeight);
        for (int c = 0; c < cols; ++c) {
            auto* item = new QTableWidgetItem(Text(m_presenter.GetCell(r, c)));
            if (r == 0 || c == 0) {
                item->setBackground(palette().button());
                if (m_presenter.IsCurrentSizeHeader(r, c)) {
                    item->setBackground(current);
                    QFont bold = item->font();
                    bold.setBold(true);
                    item->setFont(bold);
                }
            } else if (m_presenter.IsCurrentSizeCell(r, c)) {
                item->setBackground(current);
            }
            m_grid->setItem(r, c, item);
        }
    }
    for (int c = 0; c < cols; ++c) {
        m_grid->setColumnWidth(c, m_presenter.m_colWidth);
    }

    const bool visible = m_presenter.m_editVisible;
    // moved is true when the editor has just appeared or changed cells, e.g. (2,3) to (3,3). Only
    // then is its text reloaded, focused and selected; otherwise it keeps the user's typing and
    // caret.
    const bool moved = visible && (!m_shownEditVisible || m_shownEditRow != m_presenter.m_editRow ||
                                   m_shownEditCol != m_presenter.m_editCol);
    if (visible) {
        const QRect cell = m_grid->visualRect(m_grid->model()->index(
            static_cast<int>(m_presenter.m_editRow), static_cast<int>(m_presenter.m_editCol)));
        m_edit->setGeometry(cell);
        if (moved) {
            m_edit->setText(Text(m_presenter.m_editText));
        }
        m_edit->show();
        // Raising keeps the editor drawn above the grid after the items are rebuilt.
        m_edit->raise();
        if (moved) {
            m_edit->setFocus();
            m_edit->selectAll();
        }
    } else {
        m_edit->hide();
    }
    // What the editor showed is kept so the next Sync can tell a move from a redraw.
    m_shownEditVisible = visible;
    m_shownEditRow = m_presenter.m_editRow;
    m_shownEditCol = m_presenter.m_editCol;
}

bool KSizeTableDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        return OnEditorKey(static_cast<QKeyEvent*>(event));
    }
    // Every viewport event goes to OnGridMouse, which returns false for anything other than a
    // mouse event, so painting and the like go on.
    if (watched == m_grid->viewport()) {
        return OnGridMouse(event);
    }
    return KBaseDialog::eventFilter(watched, event);
}

// Keys other than Enter and the arrows return false and reach the editor as typing.
bool KSizeTableDlg::OnEditorKey(QKeyEvent* event) {
    P::KeyEnum key;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = P::KeyEnum::Enter;
        break;
    case Qt::Key_Up:
        key = P::KeyEnum::Up;
        break;
    case Qt::Key_Down:
        key = P::KeyEnum::Down;
        break;
    case Qt::Key_Left:
        key = P::KeyEnum::Left;
        break;
    case Qt::Key_Right:
        key = P::KeyEnum::Right;
        break;
    default:
        return false;
    }
    // The caret's ends let the presenter choose between moving the caret and leaving the cell: in
    // "12" with the caret at 2, atEnd is true, so Right can move on. An unconsumed key moves the
    // caret inside the editor.
    const bool atStart = m_edit->cursorPosition() == 0;
    const bool atEnd = m_edit->cursorPosition() == m_edit->text().size();
    const bool consumed = m_presenter.OnKey(key, m_edit->hasFocus(), atStart, atEnd);
    if (consumed) {
        Sync();
    }
    return consumed;
}

// For keys sent to the dialog itself the caret is reported at neither end, and keys not handled
// here, such as Escape, go to the base class.
void KSizeTableDlg::keyPressEvent(QKeyEvent* event) {
    // Enter never closes the dialog; Up and Down move the editor from
    // anywhere in it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_presenter.OnKey(P::KeyEnum::Enter, m_edit->hasFocus(), false, false);
        Sync();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        m_presenter.OnKey(event->key() == Qt::Key_Up ? P::KeyEnum::Up : P::KeyEnum::Down,
                          m_edit->hasFocus(), false, false);
        Sync();
        return;
    default:
        KBaseDialog::keyPressEvent(event);
    }
}

// The four mouse event types are always consumed, so the table's own mouse handling never runs;
// outside any cell, row and col are -1.
bool KSizeTableDlg::OnGridMouse(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = m_grid->indexAt(mouse->position().toPoint());
    const long row = index.isValid() ? index.row() : -1;
    const long col = index.isValid() ? index.column() : -1;
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_presenter.OnMouseDownGrid(row, col);
        } else if (mouse->button() == Qt::RightButton && m_edit->isVisible() && m_edit->hasFocus()) {
            // The phrase picker of the editor.
            QMouseEvent press(QEvent::MouseButtonPress, m_edit->mapFromGlobal(mouse->globalPosition()),
                              mouse->globalPosition(), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
            QCoreApplication::sendEvent(m_edit, &press);
        }
        return true;
    case QEvent::MouseMove:
        m_grid->viewport()->setCursor(m_presenter.IsDragCursorAt(row, col) ? Qt::DragMoveCursor
                                                                           : Qt::ArrowCursor);
        return true;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            m_grid->viewport()->setCursor(Qt::ArrowCursor);
            m_presenter.OnMouseUpGrid(row, col);
            // Qt sends press, release, double click, release; the flag set on the double click
            // makes the last release skip ClickCell.
            if (m_releaseEndsDoubleClick) {
                m_releaseEndsDoubleClick = false;
            } else {
                ClickCell(row, col);
            }
            Sync();
        }
        return true;
    default:  // double click
        if (mouse->button() == Qt::LeftButton) {
            // Stopping the timer keeps the first click of a double click on a header from also
            // arriving as a single click.
            m_headerClick->stop();
            m_releaseEndsDoubleClick = true;
            m_presenter.OnDblClickGrid(row, col);
            Sync();
        }
        return true;
    }
}

// Each click first cancels a header click that is still waiting, so a body cell clicked within the
// interval drops it. A header click fires after QApplication::doubleClickInterval unless a second
// click stops the timer first.
void KSizeTableDlg::ClickCell(long row, long col) {
    m_headerClick->stop();
    if (!m_presenter.IsSizeHeader(row, col)) {
        m_presenter.OnClickGrid(row, col);
        return;
    }
    m_clickRow = row;
    m_clickCol = col;
    m_headerClick->start(QApplication::doubleClickInterval());
}

void KSizeTableDlg::accept() {
    // Sync runs even when OnOK fails, so the grid and editor show whatever state the presenter is
    // left in.
    const bool ok = m_presenter.OnOK();
    Sync();
    if (ok) {
        KBaseDialog::accept();
    }
}

// Cancel always closes once the presenter has been told.
void KSizeTableDlg::reject() {
    m_presenter.OnCancel();
    KBaseDialog::reject();
}

void KSizeTableDlg::closeEvent(QCloseEvent* event) {
    // The close box checks as OK does, yet answers IDCANCEL.
    const bool ok = m_presenter.OnOK();
    Sync();
    if (!ok) {
        event->ignore();
        return;
    }
    event->accept();
    // done(Rejected) does not go through the reject override, so OnCancel is not called here.
    done(QDialog::Rejected);
}
