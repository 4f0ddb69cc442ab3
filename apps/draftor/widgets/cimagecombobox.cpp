/*
 * A QComboBox whose items draw pictures instead of text, through a delegate for the open list and
 * paintEvent for the closed field. Each item holds a placeholder text, and the picture is looked
 * up by row in m_pictures, so the item count and the picture count must stay equal. When the
 * parent is a toolbar, FollowBar tracks its orientation and ShowPlain switches between the combo
 * look and a plain tool button showing the name, saving and restoring the combo's width limits.
 * event and keyPressEvent change Tab, Esc, Up and Down handling.
 */
#include "apps/draftor/widgets/cimagecombobox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QToolBar>

namespace {
// Pictures on white, which stays the background colour of the list.
QPixmap LinePicture(int width, Qt::PenStyle style, const QColor& color) {
    // The picture's height is the item height, so every list row is exactly one picture tall.
    QPixmap picture(width, CImageComboBox::kItemHeight);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(color, 1, style));
    const int y = CImageComboBox::kItemHeight / 2;
    // The line is inset by 2 pixels on the left and 3 on the right; for a 64-pixel picture it runs
    // from x 2 to x 61 across the middle row.
    painter.drawLine(2, y, width - 3, y);
    return picture;
}

std::vector<QPixmap> LinePictures() {
    std::vector<QPixmap> pictures;
    // The order of the styles fixes the item indices: solid 0, dash 1, dot 2, dash-dot 3.
    for (const Qt::PenStyle style : {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine}) {
        pictures.push_back(LinePicture(64, style, Qt::black));
    }
    return pictures;
}

std::vector<QPixmap> CutPictures() {
    // Index 0 is the black line and index 1 the red one.
    return {LinePicture(24, Qt::SolidLine, Qt::black), LinePicture(24, Qt::SolidLine, Qt::red)};
}

// The list's items: the selection fill and focus frame, then the picture at
// the item's top-left; the text is never drawn.
class PictureDelegate : public QStyledItemDelegate {
public:
    explicit PictureDelegate(CImageComboBox& combo) : QStyledItemDelegate(&combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Rows outside the combo's items draw nothing.
        if (index.row() < 0 || index.row() >= m_combo.count()) {
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        // The fill covers the whole row before the picture goes on top, so a picture narrower than
        // the row leaves the fill showing to its right.
        painter->fillRect(option.rect, selected ? CImageComboBox::kSelectedFill : option.palette.base().color());
        painter->drawPixmap(option.rect.topLeft(), m_combo.Picture(index.row()));
        if (selected) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.state = option.state | QStyle::State_KeyboardFocusChange;
            focus.backgroundColor = CImageComboBox::kSelectedFill;
            m_combo.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, &m_combo);
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        // A row is as wide as its picture and always kItemHeight tall.
        return {m_combo.Picture(index.row()).width(), CImageComboBox::kItemHeight};
    }

private:
    CImageComboBox& m_combo;
};
}  // namespace

CImageComboBox::CImageComboBox(std::vector<QPixmap> pictures, const QString& name, QWidget* parent)
    : QComboBox(parent), m_pictures(std::move(pictures)), m_name(name) {
    // The delegate is parented to the combo, which deletes it.
    setItemDelegate(new PictureDelegate(*this));
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        // One placeholder item per picture keeps count() equal to the number of pictures, which
        // Picture(row) relies on.
        addItem(QStringLiteral(" "));
    }
    // With no pictures there are no items and the current index stays -1.
    if (count() > 0) {
        setCurrentIndex(0);
    }
}

void CImageComboBox::InitPlainButton(QStyleOptionToolButton& option) const {
    // The same look a toolbar gives its tool buttons: auto-raised, with a raised frame only while
    // the enabled button is under the mouse.
    option.initFrom(this);
    option.rect = rect();
    option.text = m_name;
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    option.subControls = QStyle::SC_ToolButton;
    option.state |= QStyle::State_AutoRaise;
    if (underMouse() && isEnabled()) {
        option.state |= QStyle::State_Raised;
    }
}

void CImageComboBox::FollowBar() {
    // Drops the connection to any former parent bar, so a combo moved between bars follows only
    // the bar it is in now.
    disconnect(m_orientation);
    auto* bar = qobject_cast<QToolBar*>(parentWidget());
    if (bar) {
        m_orientation = connect(bar, &QToolBar::orientationChanged, this,
                                [this](Qt::Orientation orientation) { ShowPlain(orientation == Qt::Vertical); });
    }
    // A parent that is not a toolbar, or a horizontal bar, gives the combo look.
    ShowPlain(bar && bar->orientation() == Qt::Vertical);
}

void CImageComboBox::ShowPlain(bool plain) {
    // Repeated calls with the same state change nothing, so the width saved below is not
    // overwritten by the plain button's fixed size.
    if (plain == m_plain) {
        return;
    }
    m_plain = plain;
    if (plain) {
        // The combo's maximum width is saved so that leaving plain mode can restore it.
        m_comboWidth = maximumWidth();
        QStyleOptionToolButton option;
        InitPlainButton(option);
        const QSize text = fontMetrics().size(Qt::TextShowMnemonic, m_name);
        // The widget is fixed to the size a tool button needs for the name's text.
        setFixedSize(style()->sizeFromContents(QStyle::CT_ToolButton, &option, text, this));
    } else {
        // Undoes the fixed size: the minimum goes back to zero and the maximum to the saved width.
        setMinimumSize(0, 0);
        setMaximumSize(m_comboWidth, QWIDGETSIZE_MAX);
        // A bounded saved width becomes the minimum too, so the combo is fixed at it again; for
        // example a saved 120 gives a width of exactly 120, while an unbounded one leaves the
        // width free.
        if (m_comboWidth < QWIDGETSIZE_MAX) {
            setMinimumWidth(m_comboWidth);
        }
    }
    update();
}

void CImageComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    if (m_plain) {
        QStyleOptionToolButton button;
        InitPlainButton(button);
        painter.drawComplexControl(QStyle::CC_ToolButton, button);
        return;
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing the text keeps the style from drawing the placeholder item text in the field.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The edit field is filled again so the picture goes onto the base colour, or the button
    // colour when disabled.
    painter.fillRect(field, isEnabled() ? palette().base() : palette().button());
    if (currentIndex() >= 0) {
        painter.setClipRect(field);
        const QPixmap& picture = Picture(currentIndex());
        // The picture is clipped to the field and centred vertically: a 20-pixel field and a
        // 16-pixel picture put it 2 pixels below the field's top.
        painter.drawPixmap(field.left(), field.top() + (field.height() - picture.height()) / 2, picture);
    }
}

// Tab reaches the widget's event() before keyPressEvent().
bool CImageComboBox::event(QEvent* event) {
    // Reparenting, for example onto a toolbar or off it, decides again between the combo and the
    // plain button.
    if (event->type() == QEvent::ParentChange) {
        FollowBar();
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && parentWidget()) {
            // Walks the focus chain after the combo until it comes round to the combo again,
            // taking the first widget inside the same parent that accepts Tab focus, is visible
            // and is enabled.
            for (QWidget* next = nextInFocusChain(); next && next != this; next = next->nextInFocusChain()) {
                if (parentWidget()->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) &&
                    next->isVisibleTo(parentWidget()) && next->isEnabled()) {
                    next->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            // The Tab is consumed even when no such widget exists, so QComboBox never handles it.
            return true;
        }
    }
    return QComboBox::event(event);
}

void CImageComboBox::keyPressEvent(QKeyEvent* event) {
    const bool altOrCtrl = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Escape:
        // Esc takes the focus away from the combo to its window without changing the choice.
        window()->setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!altOrCtrl) {
            // Up and Down open the list instead of changing the current item; an open list keeps
            // the key for itself.
            if (!view()->isVisible()) {
                showPopup();
            }
            return;
        }
        // With Alt or Ctrl held, QComboBox handles Up and Down as usual.
        break;
    default: break;
    }
    QComboBox::keyPressEvent(event);
}

// The line-type combo gets the four 64-pixel line pictures.
CLineComboBox::CLineComboBox(QWidget* parent) : CImageComboBox(LinePictures(), QStringLiteral("线类型"), parent) {}

// The cut-type combo gets the black and the red 24-pixel line pictures.
CCutComboBox::CCutComboBox(QWidget* parent) : CImageComboBox(CutPictures(), QStringLiteral("切割类型"), parent) {}
