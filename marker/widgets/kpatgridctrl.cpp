/*
 * Draws and drives the marker grid. KPATGridModel holds the cells, layout, scroll offsets, edit
 * and column drags; this control turns scroll bars, mouse and wheel into model calls, then
 * repaints by drawing a freshly rendered image. One edit box with two spin buttons lives on the
 * viewport and is placed over the edited cell by PlaceEditor; each scroll or reset hides it.
 * Scroll ranges come from the model after it measures the client area.
 */
#include "marker/widgets/kpatgridctrl.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/model/grid/kgridrules.h"
#include "marker/dialogs/kpatcolorpresenter.h"
#include "marker/widgets/kgridspinedit.h"
#include "marker/widgets/kpatcolordlg.h"
#include "platform/surface/ksurface.h"
#include "platform/ui/kprompt.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
// Control ids of the two spin buttons, attached through SetControlId.
constexpr int kIdUp = 3;
constexpr int kIdDown = 4;

QColor ToQColor(KColorRef color) { return {KRedOf(color), KGreenOf(color), KBlueOf(color)}; }

// KDeviceRect's right and bottom are exclusive while QRect's corners are inclusive, so a rect from
// 0 to 10 becomes a QRect from 0 to 9, still 10 pixels wide.
QRect ToQRect(const KDeviceRect& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// drawRect with a one-pixel pen reaches one pixel past the right and bottom, so the rect is shrunk
// by one to keep the frame inside it.
void Frame(QPainter& painter, const QRect& rect) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// Maps Qt's slider actions onto the grid rules' actions; any other action, such as SliderNoAction,
// gives nullopt and is ignored.
std::optional<KGridRules::ScrollAction> ToScrollAction(int action) {
    using A = KGridRules::ScrollAction;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return A::kLineDown;
    case QAbstractSlider::SliderSingleStepSub: return A::kLineUp;
    case QAbstractSlider::SliderPageStepAdd: return A::kPageDown;
    case QAbstractSlider::SliderPageStepSub: return A::kPageUp;
    case QAbstractSlider::SliderToMinimum: return A::kTop;
    case QAbstractSlider::SliderToMaximum: return A::kBottom;
    case QAbstractSlider::SliderMove: return A::kThumb;
    default: return std::nullopt;
    }
}
}  // namespace

KPATGridCtrl::KPATGridCtrl(QWidget* parent) : QAbstractScrollArea(parent) {
    // Both bars are always present, so ClientSize's subtraction of their size hints matches the
    // real viewport.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tracking delivers move events with no button held, so the cursor can change over column
    // borders.
    viewport()->setMouseTracking(true);

    m_edit = new KGridSpinEdit(viewport());
    m_edit->SetOnEnter([this] { OnEndEditMessage(); });
    m_up = new QPushButton(QStringLiteral("△"), viewport());
    SetControlId(m_up, kIdUp);
    m_down = new QPushButton(QStringLiteral("▽"), viewport());
    SetControlId(m_down, kIdDown);
    // With no focus the buttons leave focus in the edit box when clicked, and with auto-default
    // off they never take Enter.
    for (QPushButton* button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        QFont small = button->font();
        small.setPixelSize(8);
        button->setFont(small);
    }
    connect(m_up, &QPushButton::clicked, this, [this] { OnSpin(1); });
    connect(m_down, &QPushButton::clicked, this, [this] { OnSpin(-1); });
    HideEditor();

    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // The ranges stay empty until UpdateScroll asks the model for the content size.
        bar->setRange(0, 0);
        bar->setSingleStep(KGridRules::kLine);
        bar->setPageStep(KGridRules::kPage);
        // actionTriggered arrives before the bar moves, so OnScrollAction can replace the slider
        // position with the grid rules' one; valueChanged then carries the new value to the model.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int action) { OnScrollAction(bar, action); });
        connect(bar, &QScrollBar::valueChanged, this, [this] { OnScrolled(); });
    }
}

// Clearing the Enter handler keeps the edit box, a child destroyed after this body, from calling
// back into the control.
KPATGridCtrl::~KPATGridCtrl() {
    EndEdit();
    m_model.SetNotifier(nullptr);
    m_edit->SetOnEnter(nullptr);
}

QSize KPATGridCtrl::ClientSize() const {
    const QRect inside = contentsRect();
    // Clamped to zero, so a control smaller than its bars gives an empty area rather than a
    // negative one.
    return {std::max(0, inside.width() - verticalScrollBar()->sizeHint().width()),
            std::max(0, inside.height() - horizontalScrollBar()->sizeHint().height())};
}

void KPATGridCtrl::UpdateScroll(bool reset) {
    if (reset) {
        const QSize client = ClientSize();
        // The model measures its content against the client area first, and its maxima then become
        // the bar ranges.
        m_model.UpdateScroll(client.width(), client.height());
        // Without the blockers, setRange and setValue could run OnScrolled mid-reset, with one bar
        // updated and the other not.
        const QSignalBlocker quietX(horizontalScrollBar());
        const QSignalBlocker quietY(verticalScrollBar());
        horizontalScrollBar()->setRange(0, m_model.GetScrollMaxX());
        verticalScrollBar()->setRange(0, m_model.GetScrollMaxY());
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        HideEditor();
    }
    viewport()->update();
}

void KPATGridCtrl::EndEdit() {
    // With no cell in edit this does nothing, which lets the destructor and mouse presses call it
    // unconditionally.
    if (m_model.GetEditedCell()) m_model.EndEdit(m_edit->text().toStdString());
}

void KPATGridCtrl::OnEndEditMessage() {
    EndEdit();
    viewport()->update();
}

void KPATGridCtrl::OnSpin(int step) {
    if (!m_model.GetEditedCell()) return;
    // The bounds come from the edit box, which PlaceEditor set from the cell, so the step stays
    // inside the cell's range.
    m_edit->setText(QString::fromStdString(KGridRules::Spin(m_edit->text().toStdString(), m_edit->GetType(),
                                                            m_edit->GetMinimum(), m_edit->GetMaximum(), step)));
    OnEndEditMessage();
}

void KPATGridCtrl::OnScrollAction(QScrollBar* bar, int action) {
    const std::optional<KGridRules::ScrollAction> scroll = ToScrollAction(action);
    if (!scroll) return;
    // The bar's own step is replaced by the grid rules' position, derived from the current value,
    // the action and the dragged position, capped at the maximum.
    bar->setSliderPosition(KGridRules::Scroll(bar->value(), *scroll, bar->sliderPosition(), bar->maximum()));
    // Any scroll ends the edit unsaved, also one that does not move.
    m_model.DropEdit();
    HideEditor();
    viewport()->update();
}

void KPATGridCtrl::OnScrolled() {
    // Both values are passed each time, so a change on one bar keeps the other axis where it was.
    m_model.ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Unlike OnScrollAction, this only hides the box and leaves the model's edit state alone.
    HideEditor();
    viewport()->update();
}

void KPATGridCtrl::HideEditor() {
    m_edit->hide();
    m_up->hide();
    m_down->hide();
}

void KPATGridCtrl::PlaceEditor() {
    const KPATGridCell* cell = m_model.GetEditedCell();
    if (!cell) {
        HideEditor();
        return;
    }
    const KPATGridModel::EditorPlace place = m_model.GetEditorPlace();
    m_edit->SetCell(cell->type, cell->minimum, cell->maximum);
    m_edit->setText(QString::fromStdString(cell->text));
    m_edit->setGeometry(ToQRect(place.edit));
    m_edit->show();
    // The spin buttons are shown and positioned only when the model's place asks for them.
    m_up->setVisible(place.buttons);
    m_down->setVisible(place.buttons);
    if (place.buttons) {
        m_up->setGeometry(ToQRect(place.up));
        m_down->setGeometry(ToQRect(place.down));
    }
    // Focus and a full selection let typing replace the cell's text at once.
    m_edit->setFocus();
    m_edit->selectAll();
}

void KPATGridCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Ranges depend on the client size, so each resize resets the scroll to top left and hides the
    // editor.
    UpdateScroll(true);
}

void KPATGridCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    int row = -1;
    int column = -1;
    const bool hit = m_model.HitCell(at.x(), at.y(), viewport()->height(), row, column);
    // A right click only reports the hit cell's row and column; it never starts an edit or a drag.
    if (event->button() == Qt::RightButton) {
        if (hit) KPrompt::Message(KPATGridModel::HitText(row, column));
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // When the model starts a column drag here, the press does nothing else.
    if (m_model.BeginDrag(at.x(), at.y())) {
        viewport()->update();
        return;
    }
    const KPATGridCell* cell = hit ? m_model.GetCell(row, column) : nullptr;
    // Only types from kWhole through kFree are edited. The current edit is committed before the
    // new one begins, so the owner hears it.
    if (cell && cell->type >= KPATGridCell::kWhole && cell->type <= KPATGridCell::kFree) {
        EndEdit();
        m_model.BeginEdit(row, column);
        PlaceEditor();
        viewport()->update();
    }
}

void KPATGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The cursor is managed only when columns are resizable; during a drag it stays the resize
    // cursor even off the border.
    if (m_model.IsResizable()) {
        const bool onEdge = m_model.IsDragging() || m_model.HitBorder(at.x(), at.y()) >= 0;
        viewport()->setCursor(onEdge ? Qt::SizeHorCursor : Qt::ArrowCursor);
    }
    if (m_model.IsDragging()) {
        m_model.DragTo(at.x());
        viewport()->update();
    }
}

void KPATGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // A finished drag changes column widths, so the ranges are rebuilt and the view returns to top
    // left.
    if (event->button() == Qt::LeftButton && m_model.EndDrag()) UpdateScroll(true);
}

void KPATGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    int row = -1;
    int column = -1;
    if (!m_model.HitCell(at.x(), at.y(), viewport()->height(), row, column)) return;
    // The callback the model may call runs the colour dialog modally, seeded with the current
    // colour. Cancel gives nullopt instead of a colour.
    m_model.DoubleClickCell(row, column, [this](KColorRef current) -> std::optional<KColorRef> {
        KPATColorPresenter presenter(current);
        KPATColorDlg dialog(presenter, this);
        if (KDialogRunner::Exec(dialog) != QDialog::Accepted) return std::nullopt;
        return presenter.m_color;
    });
    viewport()->update();
}

void KPATGridCtrl::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0) {
        // The wheel goes through the bar's action, so OnScrollAction applies the grid rules as an
        // arrow click would. Only the sign counts: any delta moves one line.
        verticalScrollBar()->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
    }
    // The event is accepted even with no vertical delta, so the wheel never passes to the parent.
    event->accept();
}

QImage KPATGridCtrl::Render() const {
    // Painted into an image the viewport's size, so Render also works outside a paint event.
    QImage image(viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    int rows = 0;
    int columns = 0;
    m_model.GetGridSize(rows, columns);
    const int headerHeight = m_model.GetHeaderHeight();
    const std::vector<KDeviceRect> rects = m_model.GetCellRects();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Cell rects are row-major: row 2, column 1 of a 4-column grid is index 9.
            const KDeviceRect& rect = rects[static_cast<size_t>(row * columns + column)];
            // Cells wholly under the header or below the image are skipped. The header is painted
            // afterwards, over any cell reaching up under it.
            if (rect.bottom > headerHeight && rect.top < image.height()) {
                DrawCell(painter, *m_model.GetCell(row, column), ToQRect(rect));
            }
        }
    }
    // Headers start at minus the horizontal offset and advance by each header's own width, so they
    // scroll sideways but never down.
    int left = -m_model.GetScrollX();
    for (int column = 0; column < columns; ++column) {
        const KPATGridCell& header = *m_model.GetHeaderCell(column);
        const QRect rect(left, 0, header.width, headerHeight);
        left += header.width;
        painter.fillRect(rect, kHeaderColor);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(header.text));
        Frame(painter, rect);
    }
    Frame(painter, image.rect());
    // The dotted drag line spans the full height at the model's drag x, drawn over everything
    // else.
    if (m_model.IsDragging()) {
        painter.setPen(QPen(kMarkColor, 1, Qt::DotLine));
        painter.drawLine(m_model.GetDragX(), 0, m_model.GetDragX(), image.height());
    }
    return image;
}

void KPATGridCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.drawImage(0, 0, Render());
}

void KPATGridCtrl::DrawCell(QPainter& painter, const KPATGridCell& cell, const QRect& rect) const {
    painter.setPen(Qt::black);
    const QString text = QString::fromStdString(cell.text);
    const int line = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (cell.type) {
    case KPATGridCell::kCheck: {
        // The box sits 2 pixels in and is centred vertically; a 12-pixel box with a 6-pixel mark
        // insets the mark by 3.
        const QRect box(rect.left() + 2, rect.top() + (rect.height() - kCheckBox) / 2, kCheckBox, kCheckBox);
        Frame(painter, box);
        if (cell.check) {
            const int inset = (kCheckBox - kCheckMark) / 2;
            painter.fillRect(QRect(box.left() + inset, box.top() + inset, kCheckMark, kCheckMark), kMarkColor);
        }
        painter.drawText(rect.adjusted(kCheckText, 0, 0, 0), line | Qt::AlignLeft, text);
        break;
    }
    case KPATGridCell::kPicture: {
        int pictureWidth = 0;
        if (cell.picture) {
            // The picture is drawn unscaled at the cell's top left, and the text is centred in the
            // space to its right.
            painter.drawImage(rect.topLeft(), cell.picture->GetImage());
            pictureWidth = cell.picture->GetWidth();
        }
        painter.drawText(rect.adjusted(pictureWidth + kPictureGap, 0, 0, 0), line | Qt::AlignHCenter, text);
        break;
    }
    case KPATGridCell::kColor: {
        // The swatch sits 4 pixels inside each side, so a 40 by 20 cell gives a 32 by 12 swatch.
        const QRect swatch = rect.adjusted(kColorInset, kColorInset, -kColorInset, -kColorInset);
        painter.fillRect(swatch, ToQColor(KPATGridModel::CellColor(cell)));
        Frame(painter, swatch);
        break;
    }
    default: painter.drawText(rect, line | Qt::AlignHCenter, text); break;
    }
    // The cell frame is drawn last, over the content of every type.
    Frame(painter, rect);
}
