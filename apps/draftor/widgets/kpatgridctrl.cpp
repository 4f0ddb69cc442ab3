/*
 * Draws a spreadsheet-like grid kept in a KGridModel and handles its input. The model holds the
 * cells, their geometry, the scroll offsets and the current cell; this widget draws the model into
 * an image and turns mouse, wheel and scroll-bar input into model calls. It lays one editor over
 * the current cell: a line edit (with spin buttons for type 1) or a combo box for type 4. Every
 * move of the current cell by mouse or key commits the open editor first, then moves, then
 * PlaceEditor repositions the editor. When column resizing is on, a border drag shows a dotted
 * line and the release resizes the column and resets the scroll.
 */
#include "apps/draftor/widgets/kpatgridctrl.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include "apps/draftor/widgets/csetcolordlg.h"
#include "apps/draftor/widgets/kgridcombobox.h"
#include "apps/draftor/widgets/kgridedit.h"
#include "core/draw/bitmap/kfilebitmap.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
QColor ToQColor(KColorRef color) {
    return {KRedOf(color), KGreenOf(color), KBlueOf(color)};
}

// KDeviceRect edges are exclusive and QRect edges inclusive, so {0, 0, 10, 10} becomes a 10 by 10
// QRect from 0 to 9.
QRect ToQRect(const KDeviceRect& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

// The check box is 12 pixels, its mark 6 pixels centred inside (3-pixel margin), and the text
// starts 18 pixels in.
constexpr int kCheckBox = 12;
constexpr int kCheckMark = 6;
constexpr int kCheckText = 18;
constexpr int kSwatchInset = 4;
const QColor kCheckColor(128, 0, 0);
}  // namespace

KPATGridCtrl::KPATGridCtrl(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("KPATGridCtrl"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    // The lambda reads m_handler at each call, so the handler can be set or cleared at any time.
    m_model.SetNotifier([this](int code, const KGridCell& record) {
        if (m_handler) {
            m_handler(code, record);
        }
    }, this);

    // The editors are viewport children, so they use the same coordinates as the model's cell
    // rectangles.
    m_edit = new KGridEdit(viewport());
    m_edit->SetHooks({[this] { OnEditCommit(); }, [this](int key) { return OnEditMove(key); }});
    m_combo = new KGridComboBox(viewport());
    m_combo->SetCommit([this] { OnComboCommit(); });
    m_spinUp = new QToolButton(viewport());
    m_spinUp->setObjectName(QStringLiteral("3"));
    // The spin buttons never take focus and stay hidden until a type 1 cell is current.
    m_spinUp->setText(QStringLiteral("△"));
    m_spinDown = new QToolButton(viewport());
    m_spinDown->setObjectName(QStringLiteral("4"));
    m_spinDown->setText(QStringLiteral("▽"));
    for (QToolButton* spin : {m_spinUp, m_spinDown}) {
        spin->setAutoRaise(true);
        spin->setFocusPolicy(Qt::NoFocus);
        spin->hide();
    }
    connect(m_spinUp, &QToolButton::clicked, this, [this] { OnSpin(1); });
    connect(m_spinDown, &QToolButton::clicked, this, [this] { OnSpin(-1); });

    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(kLine);
        bar->setPageStep(kPage);
        // Both bars have an empty range until UpdateScroll sets one.
        bar->setRange(0, 0);
        // Top and bottom step by a little, as the grid always did.
        connect(bar, &QScrollBar::actionTriggered, this, [bar](int action) {
            if (action == QAbstractSlider::SliderToMinimum) {
                bar->setSliderPosition(bar->value() - kTopBottom);
            } else if (action == QAbstractSlider::SliderToMaximum) {
                bar->setSliderPosition(bar->value() + kTopBottom);
            }
        });
        // Any value change pushes both bar values to the model and re-places the editor without
        // focus.
        connect(bar, &QScrollBar::valueChanged, this, [this] { OnScrolled(true); });
    }
}

// Pending editor text is committed while the model is still alive, and the handler is cleared so
// no later notification reaches the owner.
KPATGridCtrl::~KPATGridCtrl() {
    CommitEditor();
    m_handler = nullptr;
    // The editors die after this part of the grid: they must not call back.
    m_edit->SetHooks({});
    m_combo->SetCommit({});
}

void KPATGridCtrl::SetNotifyHandler(std::function<void(int, const KGridCell&)> handler) {
    m_handler = std::move(handler);
}

// Unlike mouse and key moves, this does not commit text still pending in the editor.
void KPATGridCtrl::SetCurrentCell(int row, int column, bool focus) {
    m_model.SetCurrentCell(row, column);
    PlaceEditor(focus);
    viewport()->update();
}

QSize KPATGridCtrl::ClientSize() const {
    const QRect inside = contentsRect();
    // Both scroll bars are always shown, so their hinted sizes are always taken off the client
    // area.
    return {std::max(0, inside.width() - verticalScrollBar()->sizeHint().width()),
            std::max(0, inside.height() - horizontalScrollBar()->sizeHint().height())};
}

void KPATGridCtrl::UpdateScroll() {
    const QSize client = ClientSize();
    m_model.UpdateScroll(client.width(), client.height());
    // The blockers keep the range and value changes from calling OnScrolled; both bars are shown
    // back at 0.
    const QSignalBlocker quietX(horizontalScrollBar());
    const QSignalBlocker quietY(verticalScrollBar());
    horizontalScrollBar()->setRange(0, m_model.GetScrollMaxX());
    verticalScrollBar()->setRange(0, m_model.GetScrollMaxY());
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    PlaceEditor(false);
    viewport()->update();
}

void KPATGridCtrl::OnScrolled(bool focus) {
    m_model.SetScroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    PlaceEditor(focus);
    viewport()->update();
}

// m_placing makes OnEditCommit and OnComboCommit ignore commits raised while editors are hidden or
// refilled. Every editor is hidden first and at most one is shown again; with no current cell,
// nothing is shown.
void KPATGridCtrl::PlaceEditor(bool focus) {
    m_placing = true;
    m_edit->hide();
    m_combo->hide();
    m_spinUp->hide();
    m_spinDown->hide();
    int row = -1;
    int column = -1;
    m_model.GetCurrentCell(row, column);
    const KGridCell* cell = m_model.GetCell(row, column);
    if (!cell) {
        m_placing = false;
        return;
    }
    // The editor area is the cell rectangle inset by kEditorInset on every side.
    const QRect area = ToQRect(m_model.GetCellRect(row, column))
                           .adjusted(kEditorInset, kEditorInset, -kEditorInset, -kEditorInset);
    switch (cell->type) {
    case 1:
    case 2:
    case 3: {
        QRect editArea = area;
        // The edit is narrowed by 14 pixels and the spin column starts 15 pixels from the right
        // edge; the height is split with the odd pixel going down, so 21 gives 10 and 11.
        if (cell->type == 1) {
            editArea.setWidth(area.width() - 14);
            const int left = area.right() + 1 - 15;
            const int half = area.height() / 2;
            m_spinUp->setGeometry(left, area.top(), kSpinWidth, half);
            m_spinDown->setGeometry(left, area.top() + half, kSpinWidth, area.height() - half);
            m_spinUp->show();
            m_spinDown->show();
        }
        m_edit->SetKind(cell->type);
        // Only type 1 gets limits; other kinds get -1 for both.
        m_edit->SetLimits(cell->type == 1 ? cell->minimum : -1, cell->type == 1 ? cell->maximum : -1);
        // Only type 3 cells can use a phrase list.
        m_edit->SetPhraseList(cell->type == 3 && cell->phraseList, cell->type == 3 ? cell->phraseFile : std::string());
        m_edit->setGeometry(editArea);
        m_edit->setText(QString::fromStdString(cell->text));
        m_edit->show();
        if (focus) {
            m_edit->setFocus();
            // Selecting all lets typing replace the old value.
            m_edit->selectAll();
        }
        break;
    }
    case 4: {
        m_combo->clear();
        for (const std::string& choice : cell->choices) {
            m_combo->addItem(QString::fromStdString(choice));
        }
        m_combo->setEditText(QString::fromStdString(cell->text));
        m_combo->setGeometry(area);
        // Visible items are kComboDrop divided by the combo's hinted height, never fewer than 1.
        m_combo->setMaxVisibleItems(std::max(1, kComboDrop / std::max(1, m_combo->sizeHint().height())));
        m_combo->show();
        break;
    }
    default: break;
    }
    m_placing = false;
}

void KPATGridCtrl::OnEditCommit() {
    // Ignored while placing or when the edit is hidden; the model decides whether the text changes
    // the cell, and only then is the grid repainted.
    if (m_placing || m_edit->isHidden()) {
        return;
    }
    if (m_model.CommitEdit(m_edit->text().toStdString())) {
        viewport()->update();
    }
}

void KPATGridCtrl::OnComboCommit() {
    if (m_placing || m_combo->isHidden()) {
        return;
    }
    if (m_model.CommitCombo(m_combo->currentText().toStdString())) {
        viewport()->update();
    }
}

void KPATGridCtrl::CommitEditor() {
    // Both are tried; only the visible editor passes its own check.
    OnEditCommit();
    OnComboCommit();
}

bool KPATGridCtrl::OnEditMove(int key) {
    int row = -1;
    int column = -1;
    m_model.GetCurrentCell(row, column);
    // Up and Down step rows, Left and Right step columns, and any other key gives a step of 0, 0.
    const int rowStep = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    const int columnStep = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    int toRow = -1;
    int toColumn = -1;
    if (!m_model.FindEditable(row, column, rowStep, columnStep, toRow, toColumn)) {
        // When the model finds no editable cell in that direction, the key is reported as not
        // handled and the editor stays where it is.
        return false;
    }
    // Commits first, so the text goes to the cell being left.
    CommitEditor();
    m_model.MoveTo(toRow, toColumn, KGridModel::kByKey);
    PlaceEditor(true);
    viewport()->update();
    return true;
}

void KPATGridCtrl::OnSpin(int step) {
    // The rules turn the current text, kind and limits into the stepped value, which is committed
    // at once.
    m_edit->setText(QString::fromStdString(KGridRules::Spin(m_edit->text().toStdString(), m_edit->GetKind(),
                                                            m_edit->GetMinimum(), m_edit->GetMaximum(), step)));
    OnEditCommit();
}

void KPATGridCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A right press only notifies the model; buttons other than left and right do nothing.
    if (event->button() == Qt::RightButton) {
        m_model.Notify(KGridModel::kRightPress);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A left press on a column border starts a drag and neither moves the current cell nor
    // notifies the model.
    if (m_resizeColumns) {
        const int column = m_model.HitBorder(at.x(), at.y());
        if (column >= 0) {
            m_dragging = true;
            m_dragColumn = column;
            m_dragStart = at;
            m_dragPoint = at;
            return;
        }
    }
    int row = -1;
    int column = -1;
    if (m_model.HitCell(at.x(), at.y(), row, column)) {
        CommitEditor();
        m_model.MoveTo(row, column, KGridModel::kByClick);
        PlaceEditor(true);
        viewport()->update();
    }
    // The left press is notified whether or not a cell was hit.
    m_model.Notify(KGridModel::kLeftPress);
}

void KPATGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (m_resizeColumns) {
        viewport()->setCursor(m_model.HitBorder(at.x(), at.y()) >= 0 || m_dragging ? Qt::SizeHorCursor
                                                                                     : Qt::ArrowCursor);
    }
    // The drag line follows only while the pointer is right of the column's title left edge.
    if (m_dragging && at.x() > m_model.GetTitleRect(m_dragColumn).left) {
        m_dragPoint = at;
        viewport()->update();
    }
    // Every move notifies the model, dragging or not.
    m_model.Notify(KGridModel::kMouseMove);
}

void KPATGridCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) {
        return;
    }
    m_dragging = false;
    // The width changes by the drag distance, e.g. start x 120 and end x 150 gives +30;
    // UpdateScroll then resets scrolling and re-places the editor.
    m_model.ResizeColumn(m_dragColumn, m_dragPoint.x() - m_dragStart.x());
    m_dragColumn = -1;
    UpdateScroll();
}

void KPATGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    int row = -1;
    int column = -1;
    if (m_model.HitCell(at.x(), at.y(), row, column)) {
        CommitEditor();
        m_model.MoveTo(row, column, KGridModel::kByDoubleClick);
        PlaceEditor(true);
        // The model gets a colour picker that runs CSetColorDlg modally and returns the chosen
        // colour, or nothing when the dialog is not accepted.
        m_model.DoubleClickCell(row, column, [this](KColorRef color) -> std::optional<KColorRef> {
            CSetColorDlg dialog(this);
            dialog.SetColor(ToQColor(color));
            if (KDialogRunner::Exec(dialog) != QDialog::Accepted) {
                return std::nullopt;
            }
            const QColor chosen = dialog.GetColor();
            return KRgb(chosen.red(), chosen.green(), chosen.blue());
        });
        // Placed again because the double click may have changed the cell.
        PlaceEditor(true);
        viewport()->update();
    }
    m_model.Notify(KGridModel::kDoubleClick);
}

void KPATGridCtrl::wheelEvent(QWheelEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    // Each wheel event moves one line, down for a negative delta; the valueChanged connection
    // passes the new offset to the model.
    bar->setValue(bar->value() + (event->angleDelta().y() < 0 ? kLine : -kLine));
    event->accept();
}

QImage KPATGridCtrl::Render() const {
    QImage image(viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font());
    int rows = 0;
    int columns = 0;
    m_model.GetSize(rows, columns);
    // Walks every cell and dereferences each GetCell result, so the model must hold a cell for
    // every row and column in its size.
    const auto drawWhere = [&](auto wanted) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const KGridCell* cell = m_model.GetCell(row, column);
                if (wanted(*cell)) {
                    DrawCell(painter, row, column);
                }
            }
        }
    };
    // Draw order: all cells, then titles over them, then frozen-row cells, frozen-column cells and
    // finally cells frozen both ways, so the frozen corner lies above both frozen bands.
    drawWhere([](const KGridCell&) { return true; });
    for (int column = 0; column < columns; ++column) {
        DrawTitle(painter, column);
    }
    // Frozen cells on top of everything that scrolls.
    drawWhere([](const KGridCell& c) { return c.frozenRow && !c.frozenColumn; });
    drawWhere([](const KGridCell& c) { return !c.frozenRow && c.frozenColumn; });
    drawWhere([](const KGridCell& c) { return c.frozenRow && c.frozenColumn; });
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    if (m_dragging) {
        painter.setPen(QPen(kDragLine, 1, Qt::DotLine));
        painter.drawLine(m_dragPoint.x(), 0, m_dragPoint.x(), image.height());
    }
    return image;
}

void KPATGridCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.drawImage(0, 0, Render());
}

void KPATGridCtrl::DrawCell(QPainter& painter, int row, int column) const {
    const KGridCell& cell = *m_model.GetCell(row, column);
    const QRect rect = ToQRect(m_model.GetCellRect(row, column));
    // Only cells wholly above or below the viewport are skipped; there is no horizontal test.
    if (rect.bottom() < 0 || rect.top() >= viewport()->height()) {
        return;
    }
    painter.fillRect(rect, ToQColor(m_model.GetBackground(row, column)));
    painter.setPen(Qt::black);
    const QString text = QString::fromStdString(cell.text);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (cell.type) {
    case 5:
    case 8: {
        // The box is 2 pixels from the left and centred vertically; a 20-pixel-high cell puts it 4
        // pixels down.
        const QRect box(rect.left() + 2, rect.top() + (rect.height() - kCheckBox) / 2, kCheckBox, kCheckBox);
        painter.fillRect(box, Qt::white);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        if (cell.check) {
            painter.fillRect(QRect(box.left() + (kCheckBox - kCheckMark) / 2, box.top() + (kCheckBox - kCheckMark) / 2,
                                   kCheckMark, kCheckMark),
                             kCheckColor);
        }
        painter.drawText(rect.adjusted(kCheckText, 0, 0, 0), flags | Qt::AlignLeft, text);
        break;
    }
    case 6: {
        int pictureWidth = 0;
        // A valid picture sits at the top-left, and the text is centred in the width left after it
        // plus 2 pixels.
        if (cell.picture && cell.picture->IsValid()) {
            painter.drawImage(rect.topLeft(), cell.picture->GetImage());
            pictureWidth = cell.picture->Width();
        }
        painter.drawText(rect.adjusted(pictureWidth + 2, 0, 0, 0), flags | Qt::AlignHCenter, text);
        break;
    }
    case 7: {
        const QRect swatch = rect.adjusted(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset);
        // A colour swatch takes the cell's colour from the model and shows no text.
        painter.fillRect(swatch, ToQColor(KGridModel::TextColor(cell)));
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        break;
    }
    default: painter.drawText(rect, flags | Qt::AlignHCenter, text); break;
    }
    // Clears the brush so the frame does not fill over the content; each cell is framed one pixel
    // inside its rectangle.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void KPATGridCtrl::DrawTitle(QPainter& painter, int column) const {
    const KGridCell& title = *m_model.GetTitleCell(column);
    const QRect rect = ToQRect(m_model.GetTitleRect(column));
    // Each title is filled with its title cell's colour, with centred single-line text.
    painter.fillRect(rect, ToQColor(title.color));
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(title.text));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
