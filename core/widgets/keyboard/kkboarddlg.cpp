/*
 * An on-screen keypad built from a fixed key table. Hidden labels hold each key's rectangle and
 * text, and paintEvent draws the keys from them. Mouse moves update the highlighted key, and a
 * left click posts the key's press to the focused widget. The single instance lives in a
 * function-local static owner: CreateKeyBoard replaces it and places it beside an anchor, and
 * closing the window passes it to deleteLater. changeEvent hands activation back to the window
 * that was active when the keypad was made, so typing keeps going there.
 */
#include "core/widgets/keyboard/kkboarddlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

namespace {

// One key: the control id of its label, the text drawn, its rectangle in dialog units, and the
// character it types.
struct Key {
    int id;
    const char* label;
    QRect units;  // dialog units
    int character;
};

// Characters that PressKey maps to Qt key codes instead of typing them as text.
constexpr int kBackspace = 8;
constexpr int kEnter = 13;

// In the order of hit testing and drawing.
constexpr Key kKeys[KKBoardDlg::kKeyCount] = {
    {4323, "0", {72, 19, 20, 16}, '0'},   {4307, "1", {6, 1, 20, 16}, '1'},
    {4308, "2", {28, 1, 20, 16}, '2'},    {4309, "3", {50, 1, 20, 16}, '3'},
    {4310, "4", {72, 1, 20, 16}, '4'},    {4311, "5", {94, 1, 20, 16}, '5'},
    {4312, "6", {115, 1, 20, 16}, '6'},   {4313, "7", {6, 19, 20, 16}, '7'},
    {4314, "8", {28, 19, 20, 16}, '8'},   {4315, "9", {50, 19, 20, 16}, '9'},
    {4321, "(", {93, 37, 20, 16}, '('},   {4322, ")", {115, 37, 20, 16}, ')'},
    {4317, "+", {6, 37, 20, 16}, '+'},    {4318, "-", {27, 37, 20, 16}, '-'},
    {4319, "*", {49, 37, 20, 16}, '*'},   {4320, "/", {71, 37, 20, 16}, '/'},
    {4324, ".", {93, 19, 20, 16}, '.'},   {4325, "DEL", {115, 19, 20, 16}, kBackspace},
    {4326, "ENTER", {6, 56, 129, 14}, kEnter},
};

// Fill for ordinary keys and fill for the key under the mouse.
const QColor kKeyFill(210, 210, 225);
const QColor kHighlightFill(210, 192, 192);

// The single keypad. Any non-null value means a keypad is open.
std::unique_ptr<KKBoardDlg>& Keyboard() {
    static std::unique_ptr<KKBoardDlg> keyboard;
    return keyboard;
}

// Only stored and returned; nothing in the keypad reads it.
int g_openedState = 0;

}  // namespace

// Without a parent it is a top-level tool window that stays on top, refuses focus and shows
// without activating, so clicking it leaves the typing widget focused.
KKBoardDlg::KKBoardDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    SetControlId(this, kIdDialog);
    setWindowTitle(QStringLiteral("软键盘"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    const QFont font = KDialogFont::Song();
    setFont(font);
    // The keypad's fixed size is 140 by 75 dialog units, converted to pixels for the Song font.
    setFixedSize(KDialogFont::ToPixels(font, QSize(140, 75)));
    // Hidden labels mark the keys' rectangles and carry their labels.
    for (const Key& key : kKeys) {
        auto* label = new QLabel(QString::fromLatin1(key.label), this);
        SetControlId(label, key.id);
        label->setGeometry(KDialogFont::ToPixels(font, key.units));
        label->setAlignment(Qt::AlignCenter);
        label->hide();
    }
}

void KKBoardDlg::CreateKeyBoard(QWidget* anchor, int placement) {
    // Destroying the old keypad first keeps at most one in existence.
    DestoryKeyBoard();
    Keyboard() = std::make_unique<KKBoardDlg>();
    KKBoardDlg* keyboard = Keyboard().get();
    // This is read before show, so it is the window the user was typing in rather than the keypad.
    keyboard->m_typingWindow = QApplication::activeWindow();
    keyboard->show();
    if (!anchor) {
        return;
    }
    QPoint corner;
    // The keypad's frame size is read after show. Example: an anchor frame at (100,200) of 50x20,
    // a 140x75 keypad and placement 2 give (150, (200+220-75)/2 = 172).
    if (Placement(anchor->frameGeometry(), keyboard->frameGeometry().size(), placement, corner)) {
        keyboard->move(corner);
    }
    // Clears any highlight so the keypad first paints with no key lit.
    keyboard->m_highlight = -1;
    keyboard->update();
}

void KKBoardDlg::DestoryKeyBoard() { Keyboard().reset(); }

int KKBoardDlg::IsOpened() { return Keyboard() ? 1 : 0; }

KKBoardDlg* KKBoardDlg::GetKeyBoard() { return Keyboard().get(); }

void KKBoardDlg::SetOpenedState(int state) { g_openedState = state; }

int KKBoardDlg::GetOpenedState() { return g_openedState; }

// Each placement centres the keypad along the anchor's side and sets it just outside that side;
// the right and bottom edges are computed as left+width and top+height.
bool KKBoardDlg::Placement(const QRect& anchor, const QSize& size, int placement, QPoint& corner) {
    // Window rectangles with exclusive right and bottom edges; / truncates
    // toward zero as the placement was defined.
    const int left = anchor.left();
    const int top = anchor.top();
    const int right = anchor.left() + anchor.width();
    const int bottom = anchor.top() + anchor.height();
    switch (placement) {
    case 0:
        corner = {left - size.width(), (top + bottom - size.height()) / 2};
        return true;
    case 1:
        corner = {(left + right - size.width()) / 2, top - size.height()};
        return true;
    case 2:
        corner = {right, (top + bottom - size.height()) / 2};
        return true;
    case 3:
        corner = {(left + right - size.width()) / 2, bottom};
        return true;
    default:
        return false;
    }
}

int KKBoardDlg::HitTestKey(const QPoint& point) const {
    for (int i = 0; i < kKeyCount; ++i) {
        // Keys are looked up by control id on every call, and the first key in table order that
        // contains the point wins.
        const QWidget* key = FindControl<QLabel>(this, kKeys[i].id);
        if (key && key->geometry().contains(point)) {
            return i;
        }
    }
    return -1;
}

void KKBoardDlg::PressKey(int index) const {
    // If no widget has the focus, or the keypad itself does, nothing is typed.
    QWidget* target = QApplication::focusWidget();
    if (!target || target == this) {
        return;
    }
    const int character = kKeys[index].character;
    int key = character;
    // The text is the character itself; Backspace keeps its control character, while Enter sends a
    // carriage return with Qt::Key_Return.
    QString text(QChar(static_cast<char16_t>(character)));
    if (character == kBackspace) {
        key = Qt::Key_Backspace;
    } else if (character == kEnter) {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    }
    // The event loop owns a posted event.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

void KKBoardDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Client coordinates, the same space as the labels' geometry.
        const int index = HitTestKey(event->position().toPoint());
        if (index >= 0) {
            PressKey(index);
        }
    }
    event->accept();  // swallowed, between keys too
}

void KKBoardDlg::mouseMoveEvent(QMouseEvent* event) {
    const int index = HitTestKey(event->position().toPoint());
    // Mouse tracking delivers moves without a button. The keypad repaints only when the key under
    // the mouse changes, and -1 between keys clears the highlight.
    if (index != m_highlight) {
        m_highlight = index;
        update();
    }
    event->accept();
}

void KKBoardDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Key text uses the application font, not the dialog's Song font.
    painter.setFont(QApplication::font());
    for (int i = 0; i < kKeyCount; ++i) {
        const QLabel* key = FindControl<QLabel>(this, kKeys[i].id);
        if (!key) {
            continue;
        }
        const QRect box = key->geometry();
        const bool lit = i == m_highlight;
        painter.fillRect(box, lit ? kHighlightFill : kKeyFill);
        painter.setPen(lit ? QColor(255, 0, 0) : QColor(0, 0, 0));
        // Shrunk by one pixel so the outline stays inside the key's box; a lit key gets a red
        // outline.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, key->text());
    }
}

void KKBoardDlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Window systems that activate it anyway (a click, or showing it) get the
    // activation handed back, so the focus stays where the user types.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Activation is passed back only to a visible window other than the keypad that still
        // exists.
        if (m_typingWindow && m_typingWindow != this && m_typingWindow->isVisible()) {
            m_typingWindow->activateWindow();
        }
    }
}

void KKBoardDlg::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // The keypad goes once this event is over.
    if (Keyboard().get() == this) {
        // release comes first so the static owner gives up the keypad without deleting it, and
        // IsOpened reports 0 at once.
        Keyboard().release()->deleteLater();
    }
}
