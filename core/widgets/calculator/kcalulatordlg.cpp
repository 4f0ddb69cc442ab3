/*
 * Builds the calculator dialog from tables of controls placed in dialog units of the Song font,
 * and wires every button and radio button to OnCommand with its control id. OnCommand passes the
 * value field's text through the presenter and writes the result back, so the presenter holds the
 * state between commands. An event filter on the dialog and on each child swallows Enter, so it
 * never reaches a default button; it computes instead when the value field has the focus.
 */
#include "core/widgets/calculator/kcalulatordlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

namespace {
using CalculatorP = KCalulatorPresenter;

// One radio button: its control id, its caption and its rectangle in dialog units.
struct Radio {
    int id;
    const char* text;
    QRect units;
};

// Positions in dialog units.
constexpr Radio kLengthRadios[] = {
    {CalculatorP::kIdMm, "毫米", {14, 58, 34, 10}},  {CalculatorP::kIdCm, "厘米", {50, 58, 34, 10}},
    {CalculatorP::kIdM, "米", {86, 58, 34, 10}},     {CalculatorP::kIdInch, "英寸", {122, 58, 34, 10}},
    {CalculatorP::kIdFoot, "英尺", {158, 58, 34, 10}},
};
constexpr Radio kAngleRadios[] = {
    {CalculatorP::kIdDegree, "度", {14, 92, 34, 10}},
    {CalculatorP::kIdRadian, "弧度", {50, 92, 34, 10}},
};

// True for a key press of either the main Return key or the keypad Enter key; any other event, key
// releases included, gives false.
bool IsEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

KCalulatorDlg::KCalulatorDlg(QWidget* parent) : QDialog(parent) {
    SetControlId(this, CalculatorP::kIdDialog);
    setWindowTitle(QStringLiteral("计算器"));
    const QFont font = KDialogFont::Song();
    setFont(font);
    auto place = [&font](QWidget* control, const QRect& units) { KDialogFont::Place(control, font, units); };
    // The client area is 207 by 128 dialog units, converted with the same font as every control so
    // the layout scales with it.
    setFixedSize(KDialogFont::ToPixels(font, QSize(207, 128)));

    place(new QLabel(QStringLiteral("数值"), this), {7, 9, 25, 10});
    m_value = new QLineEdit(this);
    SetControlId(m_value, CalculatorP::kIdValue);
    place(m_value, {35, 7, 165, 14});

    auto addButton = [&](int id, const char* text, const QRect& units) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        SetControlId(button, id);
        button->setFlat(true);
        // Not auto-default, so no button becomes a default that Enter would press.
        button->setAutoDefault(false);
        place(button, units);
        return button;
    };
    connect(addButton(CalculatorP::kIdCompute, "计算", {35, 25, 50, 14}), &QPushButton::clicked, this,
            [this] { OnCommand(CalculatorP::kIdCompute); });
    connect(addButton(CalculatorP::kIdClear, "清除", {90, 25, 50, 14}), &QPushButton::clicked, this,
            [this] { OnCommand(CalculatorP::kIdClear); });
    connect(addButton(kIdOk, "确定", {150, 109, 50, 14}),
            &QPushButton::clicked, this, &KCalulatorDlg::accept);

    // The group box only frames its radios. The QButtonGroup, keyed by control id, keeps them
    // exclusive, and each click converts the value to that unit.
    auto addGroup = [&](const char* title, const QRect& units, const auto& radios) {
        place(new QGroupBox(QString::fromUtf8(title), this), units);
        auto* group = new QButtonGroup(this);
        for (const Radio& radio : radios) {
            auto* button = new QRadioButton(QString::fromUtf8(radio.text), this);
            SetControlId(button, radio.id);
            place(button, radio.units);
            group->addButton(button, radio.id);
            connect(button, &QRadioButton::clicked, this, [this, id = radio.id] { OnCommand(id); });
        }
    };
    addGroup("长度", {7, 46, 193, 28}, kLengthRadios);
    addGroup("角度", {7, 80, 193, 26}, kAngleRadios);

    // Starts at centimetres and degrees.
    FindControl<QRadioButton>(this, CalculatorP::kIdCm)->setChecked(true);
    FindControl<QRadioButton>(this, CalculatorP::kIdDegree)->setChecked(true);

    // Enter goes nowhere near the dialog's default-button handling.
    for (QWidget* child : findChildren<QWidget*>()) {
        // Only the children that exist now are filtered, so this must run after every control has
        // been made.
        child->installEventFilter(this);
    }
    installEventFilter(this);
}

void KCalulatorDlg::OnCommand(int id) {
    // The field is read before every command, so text typed since the last command is what the
    // presenter converts or computes.
    m_presenter.SetValueText(m_value->text().toStdString());
    m_presenter.OnCommand(id);
    m_value->setText(QString::fromStdString(m_presenter.GetValueText()));
}

void KCalulatorDlg::accept() {
    // Copies the field into the presenter before closing, so GetValueText returns what was typed
    // even without Compute.
    m_presenter.SetValueText(m_value->text().toStdString());
    QDialog::accept();
}

bool KCalulatorDlg::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnter(event)) {
        if (focusWidget() == m_value) {
            OnCommand(CalculatorP::kIdCompute);
        }
        // Enter is consumed wherever it arrives, even when nothing is computed, so QDialog never
        // accepts on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
