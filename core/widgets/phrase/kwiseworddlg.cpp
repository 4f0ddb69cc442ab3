/*
 * A phrase picker that draws the current group's phrases as a grid of equal cells below a toolbar
 * and scrolls them with a vertical scroll bar. The presenter holds the file, the groups, the
 * selected phrase and the layout arithmetic; the dialog gives it pixel sizes and positions, then
 * repaints. Data is reloaded when the dialog is shown from code and after a successful add, delete
 * or sort, which refills the combo box. ResizeSize must follow any change to the grid rectangle or
 * group so the scroll range matches the rows.
 */
#include "core/widgets/phrase/kwiseworddlg.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>

#include "core/widgets/controls/ktoolbargripper.h"
#include "core/widgets/phrase/knewworddlg.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
using P = KWiseWordPresenter;

// Colours of the cells.
const QColor kFrameTopLeft(0x80, 0x80, 0x80);
// Cells have darker top and left edges and green bottom and right edges; the selected phrase gets
// red text on a green fill.
const QColor kFrameBottomRight(127, 192, 127);
const QColor kCurrentText(255, 0, 0);
const QColor kCurrentFill(192, 230, 203);
// The combo list height is in pixels. Divided by the line height it gives the visible count: for
// example, a 16-pixel line shows 12 items.
constexpr int kComboWidth = 80;
constexpr int kComboListHeight = 200;
}  // namespace

KWiseWordDlg::KWiseWordDlg(QWidget* parent) : QDialog(parent) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QStringLiteral("智能词汇"));
    const QFont font = KDialogFont::Song();
    setFont(font);
    // resize rather than a fixed size, so the user can change it, and resizeEvent lays the dialog
    // out again.
    resize(KDialogFont::ToPixels(font, QSize(215, 184)));

    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 15));
    new KToolBarGripper(m_toolBar);
    // Each command is an action owned by the dialog and carries its control id. An action kept off
    // the bar is added to the dialog, so it exists without a button.
    auto makeAction = [this](int id, const char* text, void (KWiseWordDlg::*handler)(), bool onBar) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        SetControlId(action, id);
        connect(action, &QAction::triggered, this, handler);
        if (onBar) {
            m_toolBar->addAction(action);
        } else {
            this->addAction(action);
        }
    };
    makeAction(P::kIdNew, "新词", &KWiseWordDlg::OnWordNew, true);
    makeAction(P::kIdDelete, "删词", &KWiseWordDlg::OnWordDel, true);
    makeAction(P::kIdSort, "排序", &KWiseWordDlg::OnWordSort, false);  // no button carries it

    m_combo = new QComboBox(m_toolBar);
    SetControlId(m_combo, P::kIdGroupCombo);
    m_combo->setFont(font);
    m_combo->setFixedWidth(kComboWidth);
    // max keeps at least one visible item when a line is taller than the list height.
    m_combo->setMaxVisibleItems(std::max(1, kComboListHeight / QFontMetrics(font).height()));
    m_toolBar->addWidget(m_combo);
    // The bar shows no tooltips; a button would otherwise show its text as one.
    for (QWidget* control : m_toolBar->findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
    // activated fires only on a user's choice, not when LoadData sets the index from code.
    connect(m_combo, &QComboBox::activated, this, &KWiseWordDlg::OnSelendokCombo);

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->hide();
    // Each slider action maps to a presenter scroll code, and anything unlisted becomes EndScroll.
    // The presenter computes the final position from the value, the dragged slider position and
    // the maximum, and the grid is then repainted.
    connect(m_scroll, &QScrollBar::actionTriggered, this, [this](int action) {
        P::ScrollEnum code = P::EndScroll;
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = P::LineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: code = P::LineDown; break;
        case QAbstractSlider::SliderPageStepSub: code = P::PageUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = P::PageDown; break;
        case QAbstractSlider::SliderMove: code = P::ThumbTrack; break;
        case QAbstractSlider::SliderToMinimum: code = P::Top; break;
        case QAbstractSlider::SliderToMaximum: code = P::Bottom; break;
        default: break;
        }
        const int position = m_presenter.ScrollTo(code, m_scroll->value(), m_scroll->sliderPosition(),
                                                  m_scroll->maximum());
        m_scroll->setSliderPosition(position);
        update(GetGridRect());
    });

    const QFontMetrics metrics(font);
    // The presenter receives the width of 'A' and the line height in pixels.
    m_presenter.SetLetterSize(metrics.horizontalAdvance(QLatin1Char('A')), metrics.height());
}

bool KWiseWordDlg::eventFilter(QObject* watched, QEvent* event) {
    // Tooltip events for the bar's descendants are swallowed. qobject_cast gives null for a
    // non-widget, and isAncestorOf(nullptr) is false, so those events pass on.
    if (event->type() == QEvent::ToolTip && m_toolBar->isAncestorOf(qobject_cast<QWidget*>(watched))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int KWiseWordDlg::GetToolBarHeight() const { return m_toolBar->height(); }

QRect KWiseWordDlg::GetGridRect() const {
    QRect grid = rect();
    grid.setTop(GetToolBarHeight());
    // The scroll bar's width is taken from its size hint even while it is hidden, so the grid
    // width does not change when the bar appears.
    grid.setRight(grid.right() - m_scroll->sizeHint().width());
    return grid;
}

QSize KWiseWordDlg::GetCellSize() const {
    const P::Size cell = m_presenter.GetWordMaxSize();
    return {cell.width, cell.height};
}

// A hidden bar counts as offset 0.
int KWiseWordDlg::GetScrollPos() const { return m_scroll->isVisible() ? m_scroll->value() : 0; }

void KWiseWordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as a restore by the window system, does not reload; a show from
    // code does.
    if (!event->spontaneous()) {
        LoadData();
    }
}

void KWiseWordDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The toolbar spans the top. grid.right() is the last grid pixel, so for example a width of
    // 400 with a 16-pixel hint puts the bar at x 384 with width 16.
    m_toolBar->setGeometry(0, 0, width(), m_toolBar->sizeHint().height());
    const QRect grid = GetGridRect();
    m_scroll->setGeometry(grid.right() + 1, grid.top(), width() - grid.right() - 1, grid.height());
    // This also resets the scroll to the top.
    ResizeSize();
}

void KWiseWordDlg::LoadData() {
    m_presenter.LoadData();
    m_combo->clear();
    for (const std::string& name : m_presenter.GetGroupNames()) {
        m_combo->addItem(QString::fromStdString(name));
    }
    // findText gives -1 when the remembered group is not listed, which leaves the combo box with
    // no selection.
    m_combo->setCurrentIndex(
        m_combo->findText(QString::fromStdString(P::CurrentGroupName()), Qt::MatchExactly));
    ResizeSize();
}

void KWiseWordDlg::ResizeSize() {
    const QRect grid = GetGridRect();
    // A range of 0 means every row fits, and the bar is hidden. One step scrolls one cell row.
    const int range = m_presenter.GetScrollRange(grid.width(), grid.height());
    m_scroll->setVisible(range > 0);
    m_scroll->setRange(0, range);
    m_scroll->setSingleStep(m_presenter.GetWordSize().height);
    m_scroll->setValue(0);
}

void KWiseWordDlg::OnSelendokCombo(int index) {
    // The shared current-group name is cleared first; with index -1 no group is selected and the
    // name stays empty.
    P::CurrentGroupName().clear();
    if (index >= 0) {
        m_presenter.SelectGroup(m_combo->itemText(index).toStdString());
        ResizeSize();
    }
    update();
}

std::string KWiseWordDlg::PickWord(const QPoint& point) const {
    const QRect grid = GetGridRect();
    return m_presenter.PickWord(point.x(), point.y(), grid.left(), grid.top(), grid.width(),
                                GetScrollPos());
}

void KWiseWordDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect grid = GetGridRect();
    const QSize cell = GetCellSize();
    // The column count comes from the grid width, and the row count from the column count.
    const int columns = m_presenter.GetColumns(grid.width());
    const int rows = m_presenter.GetRows(columns);
    const KWiseWordGroup* group = m_presenter.GetWordGroup();
    painter.setFont(QFont());
    painter.setClipRect(grid);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // For example, with a cell height of 20, a toolbar of 30 and a scroll of 40, row 3
            // starts at y = 60 + 30 - 40 = 50.
            const QRect box(c * cell.width(), r * cell.height() + GetToolBarHeight() - GetScrollPos(),
                            cell.width(), cell.height());
            // Rows wholly outside the grid are skipped; the clip rectangle trims partly visible
            // ones.
            if (box.bottom() < grid.top() || box.top() > grid.bottom()) {
                continue;
            }
            painter.setPen(kFrameTopLeft);
            painter.drawLine(box.topLeft(), box.topRight());
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.setPen(kFrameBottomRight);
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomRight());
            // Cells are indexed row by row, r*columns + c. Without a group every cell is empty but
            // still framed.
            const std::string word = group ? group->GetAtWord(r * columns + c) : std::string();
            if (word.empty()) {
                continue;
            }
            // Cells are matched by text, so equal phrases in a group are all shown as selected.
            if (word == m_presenter.GetWord()) {
                painter.fillRect(box.adjusted(1, 1, -1, -1), kCurrentFill);
                painter.setPen(kCurrentText);
            } else {
                painter.setPen(palette().color(QPalette::WindowText));
            }
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(word));
        }
    }
    painter.setClipping(false);
    painter.setPen(palette().color(QPalette::WindowText));
    // Clipping is off so the outline of the whole grid is drawn in full.
    painter.drawRect(grid.adjusted(0, 0, -1, -1));
}

void KWiseWordDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const std::string word = PickWord(event->position().toPoint());
        // It repaints only when the picked phrase differs from the current one.
        if (word != m_presenter.GetWord()) {
            m_presenter.SetWord(word);
            update();
        }
    } else if (event->button() == Qt::RightButton) {
        // The selection is cleared before reject so a caller reading GetWord gets nothing.
        m_presenter.SetWord({});
        reject();
    }
    QDialog::mousePressEvent(event);
}

void KWiseWordDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_presenter.SetWord(PickWord(event->position().toPoint()));
        // A double click that picks no phrase leaves the dialog open.
        if (!m_presenter.GetWord().empty()) {
            accept();
        }
    }
    QDialog::mouseDoubleClickEvent(event);
}

void KWiseWordDlg::OnWordNew() {
    // With no current group there is nowhere to add a phrase, so the new-phrase dialog is not
    // shown.
    if (!m_presenter.GetWordGroup()) {
        return;
    }
    KNewWordDlg dialog(this);
    // AddWord runs only after OK, and the reload happens only when it reports success; LoadData
    // also refreshes the combo box and scroll range.
    if (KDialogRunner::Exec(dialog) == QDialog::Accepted && m_presenter.AddWord(dialog.GetWord())) {
        LoadData();
        update();
    }
}

void KWiseWordDlg::OnWordDel() {
    // The view is reloaded only when the presenter reports that something was deleted.
    if (m_presenter.DeleteWord()) {
        LoadData();
        update();
    }
}

void KWiseWordDlg::OnWordSort() {
    // The view is reloaded only when the presenter reports that sorting succeeded.
    if (m_presenter.SortWord()) {
        LoadData();
        update();
    }
}
