/*
 * Builds the digitizer settings window from labels, combos, check boxes and buttons placed in
 * dialog units, each tagged with a presenter control id so later code finds it by id. Every user
 * action runs one round: Pull copies the controls into the presenter's Controls, the presenter
 * acts on them and on the manager, and Push shows the result with signals blocked so that showing
 * does not fire the handlers again. LayOut switches between the compact and full forms by hiding
 * controls and moving the buttons. OK pulls before the presenter stores; Cancel has the presenter
 * read the files back.
 */
#include "digitizer/widgets/kdigitsettingdlg.h"

#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

namespace {

using P = KDigitSettingPresenter;

// The compact form is this much lower than the full one.
constexpr int kCompactShrink = 190;
// Buttons stand this far below the control above them.
constexpr int kButtonGap = 15;

// Controls hidden in the compact form. kIdUpLeft and kIdFormat are not listed; LayOut hides them
// by their position, since they lie below the compact edge.
constexpr int kAdvancedIds[] = {
    P::kIdWidth,       P::kIdLength,      P::kIdBaud,        P::kIdDataBits,   P::kIdParity,
    P::kIdStopBits,    P::kIdStep,        P::kIdFunction,    P::kIdKey,        P::kIdInch,
    P::kIdLengthLabel, P::kIdWidthLabel,  P::kIdBaudLabel,   P::kIdParityLabel,
    P::kIdDataBitsLabel, P::kIdStopBitsLabel, P::kIdStepLabel, P::kIdKeyLabel,
    P::kIdFunctionLabel,
};

// QString::fromStdString reads the bytes as UTF-8, and toStdString below writes UTF-8, so texts
// pass between the presenter and the widgets unchanged.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string Text(const QString& text) {
    return text.toStdString();
}

// Clearing first means a refill replaces the items instead of adding a second copy of them.
void Fill(QComboBox* combo, const std::vector<std::string>& items) {
    combo->clear();
    for (const std::string& item : items) combo->addItem(Text(item));
}

}  // namespace

// Order matters: controls are placed, the fixed lists filled, then Open loads the presenter so the
// profile names exist before that list is filled. Push and LayOut follow, and the signals are
// connected only after that first showing.
KDigitSettingDlg::KDigitSettingDlg(KDigitManager* manager, QWidget* parent)
    : QDialog(parent), m_presenter(manager) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(QStringLiteral("数字化仪控制(单位:毫米)"));
    const QFont font = KDialogFont::Song();
    setFont(font);
    // Converts a rectangle in dialog units to pixels with the dialog's font, so the layout scales
    // with that font.
    auto place = [&font](QWidget* control, const QRect& units) { KDialogFont::Place(control, font, units); };
    // Id 0 leaves a label untagged, so FindControl cannot reach it. LayOut's position rule hides
    // such labels when they lie below the compact edge, and leaves the ones above it visible.
    auto label = [&](const char* text, int id, const QRect& units) {
        auto* control = new QLabel(QString::fromUtf8(text), this);
        if (id) SetControlId(control, id);
        place(control, units);
    };
    // Editable combos (scale, length, width, baud, step) take free text and are read back as text
    // in Pull; the others are read as indexes.
    auto combo = [&](int id, bool editable, const QRect& units) {
        auto* control = new QComboBox(this);
        SetControlId(control, id);
        control->setEditable(editable);
        place(control, units);
        return control;
    };
    // Row by row, in dialog units.
    label("数字化仪", 0, {7, 9, 40, 10});
    QComboBox* profile = combo(P::kIdProfile, false, {50, 7, 195, 12});
    label("接口类型", 0, {7, 29, 40, 10});
    combo(P::kIdPort, false, {50, 27, 70, 12});
    label("输入比例", 0, {130, 29, 40, 10});
    combo(P::kIdScale, true, {175, 27, 70, 12});
    label("页面长度", P::kIdLengthLabel, {7, 49, 40, 10});
    combo(P::kIdLength, true, {50, 47, 70, 12});
    label("页面宽度", P::kIdWidthLabel, {130, 49, 40, 10});
    combo(P::kIdWidth, true, {175, 47, 70, 12});
    label("波特率", P::kIdBaudLabel, {7, 69, 40, 10});
    combo(P::kIdBaud, true, {50, 67, 70, 12});
    label("奇偶校验", P::kIdParityLabel, {130, 69, 40, 10});
    combo(P::kIdParity, false, {175, 67, 70, 12});
    label("数据位", P::kIdDataBitsLabel, {7, 89, 40, 10});
    combo(P::kIdDataBits, false, {50, 87, 70, 12});
    label(" 停止位", P::kIdStopBitsLabel, {130, 89, 40, 10});
    combo(P::kIdStopBits, false, {175, 87, 70, 12});
    label("分辨率", P::kIdStepLabel, {7, 109, 40, 10});
    combo(P::kIdStep, true, {50, 107, 50, 12});
    label("线", 0, {103, 109, 12, 10});
    auto* inch = new QCheckBox(QStringLiteral("英寸制"), this);
    SetControlId(inch, P::kIdInch);
    place(inch, {130, 108, 45, 10});
    auto* upLeft = new QCheckBox(QStringLiteral("左上角坐标"), this);
    SetControlId(upLeft, P::kIdUpLeft);
    place(upLeft, {180, 108, 65, 10});
    label("功 能", P::kIdFunctionLabel, {7, 129, 40, 10});
    QComboBox* function = combo(P::kIdFunction, false, {50, 127, 70, 12});
    label("输入键", P::kIdKeyLabel, {130, 129, 40, 10});
    QComboBox* key = combo(P::kIdKey, false, {175, 127, 70, 12});
    label("数据格式", 0, {7, 149, 40, 10});
    auto* format = new QLineEdit(this);
    SetControlId(format, P::kIdFormat);
    format->setReadOnly(true);
    place(format, {50, 147, 195, 14});
    // With autoDefault off, a focused button does not become the default in OK's place, so Enter
    // still presses OK.
    auto button = [&](int id, const char* text, const QRect& units) {
        auto* control = new QPushButton(QString::fromUtf8(text), this);
        SetControlId(control, id);
        control->setAutoDefault(false);
        place(control, units);
        return control;
    };
    QPushButton* advanced = button(P::kIdAdvanced, "高级...", {7, 168, 50, 14});
    QPushButton* ok = button(P::kIdOk, "确定", {140, 168, 50, 14});
    QPushButton* cancel = button(P::kIdCancel, "取消", {195, 168, 50, 14});
    ok->setDefault(true);
    // The full form's size in pixels. LayOut uses this width in both forms and subtracts
    // kCompactShrink pixels from the height for the compact form.
    m_fullSize = KDialogFont::ToPixels(font, QSize(252, 189));

    // These lists are filled before Push runs, so the indexes Push selects land on items that
    // already exist.
    Fill(FindControl<QComboBox>(this, P::kIdScale), P::Scales());
    Fill(FindControl<QComboBox>(this, P::kIdStep), {"10", "20", "50", "100"});
    Fill(FindControl<QComboBox>(this, P::kIdWidth), P::Widths());
    Fill(FindControl<QComboBox>(this, P::kIdLength), P::Lengths());
    Fill(FindControl<QComboBox>(this, P::kIdPort), P::Ports());
    Fill(FindControl<QComboBox>(this, P::kIdBaud), P::Bauds());
    Fill(FindControl<QComboBox>(this, P::kIdParity), P::Parities());
    Fill(FindControl<QComboBox>(this, P::kIdDataBits), P::DataBits());
    Fill(FindControl<QComboBox>(this, P::kIdStopBits), P::StopBits());
    Fill(key, P::Keys());
    Fill(function, P::Functions());

    // Open resets the controls and reads the current profile. Fill needs its profile names, and
    // Push needs its values.
    m_presenter.Open();
    Fill(profile, m_presenter.GetControls().profileNames);
    Push();
    LayOut();

    // activated fires only on a user's choice. Pull runs before SelectProfile, so the old profile
    // stores what the controls show (see the comment in Pull).
    connect(profile, &QComboBox::activated, this, [this](int index) {
        Pull();
        m_presenter.SelectProfile(index);
        Push();
    });
    // currentIndexChanged also fires when the index is set in code. Push blocks it while showing,
    // so SelectFunction does not re-enter during a Push.
    connect(function, &QComboBox::currentIndexChanged, this, [this](int index) {
        Pull();
        m_presenter.SelectFunction(index);
        Push();
    });
    connect(key, &QComboBox::activated, this, [this](int index) {
        Pull();
        m_presenter.SelectKey(index);
        Push();
    });
    // No Pull is needed here because the controls are only shown or hidden; their values stay in
    // the widgets.
    connect(advanced, &QPushButton::clicked, this, [this] {
        m_presenter.ToggleAdvanced();
        LayOut();
    });
    // These go to the overridden accept and reject, which involve the presenter before closing.
    connect(ok, &QPushButton::clicked, this, &KDigitSettingDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &KDigitSettingDlg::reject);
}

// Editable combos give currentText, so a typed value that is not in the list passes through as
// typed. List combos give currentIndex, which is -1 when nothing is selected.
void KDigitSettingDlg::Pull() {
    P::Controls& c = m_presenter.GetControls();
    auto index = [this](int id) { return FindControl<QComboBox>(this, id)->currentIndex(); };
    auto text = [this](int id) { return Text(FindControl<QComboBox>(this, id)->currentText()); };
    // The profile list's index stays the presenter's: when a profile is
    // chosen the list already shows the new one, and the old one must take
    // the controls.
    c.port = index(P::kIdPort);
    c.scale = text(P::kIdScale);
    c.length = text(P::kIdLength);
    c.width = text(P::kIdWidth);
    c.baud = text(P::kIdBaud);
    c.parity = index(P::kIdParity);
    c.dataBits = index(P::kIdDataBits);
    c.stopBits = index(P::kIdStopBits);
    c.step = text(P::kIdStep);
    c.inch = FindControl<QCheckBox>(this, P::kIdInch)->isChecked();
    c.upLeft = FindControl<QCheckBox>(this, P::kIdUpLeft)->isChecked();
    c.function = index(P::kIdFunction);
    c.key = index(P::kIdKey);
}

// Each combo is changed under a QSignalBlocker, so showing a value cannot start a handler that
// would Pull half-updated controls. This file connects no check box, so those are set without a
// blocker.
void KDigitSettingDlg::Push() {
    const P::Controls& c = m_presenter.GetControls();
    auto select = [this](int id, int index) {
        auto* combo = FindControl<QComboBox>(this, id);
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    };
    auto show = [this](int id, const std::string& text) {
        auto* combo = FindControl<QComboBox>(this, id);
        const QSignalBlocker blocker(combo);
        combo->setEditText(Text(text));
    };
    // An index of -1 from the presenter leaves the combo with no current item.
    select(P::kIdProfile, c.profile);
    select(P::kIdPort, c.port);
    show(P::kIdScale, c.scale);
    show(P::kIdLength, c.length);
    show(P::kIdWidth, c.width);
    show(P::kIdBaud, c.baud);
    select(P::kIdParity, c.parity);
    select(P::kIdDataBits, c.dataBits);
    select(P::kIdStopBits, c.stopBits);
    // setEditText shows the presenter's text even when it matches no list item, for example a step
    // of 30.
    show(P::kIdStep, c.step);
    FindControl<QCheckBox>(this, P::kIdInch)->setChecked(c.inch);
    FindControl<QCheckBox>(this, P::kIdUpLeft)->setChecked(c.upLeft);
    select(P::kIdFunction, c.function);
    select(P::kIdKey, c.key);
    // The format line is read-only. Pull never reads it back, so it only shows the profile's
    // value.
    FindControl<QLineEdit>(this, P::kIdFormat)->setText(Text(c.format));
}

// Hides or shows controls in two passes, first by id and then by position. It then sets a fixed
// size, so the window cannot be resized past the form.
void KDigitSettingDlg::LayOut() {
    const bool full = m_presenter.IsAdvanced();
    for (int id : kAdvancedIds) {
        if (QWidget* control = FindControl<QWidget>(this, id)) control->setVisible(full);
    }
    // geometry().bottom() is inclusive, so adding 1 gives the first pixel row below the control,
    // and kButtonGap adds the space before the buttons.
    const int above = full ? P::kIdFormat : P::kIdScale;
    const int top = FindControl<QWidget>(this, above)->geometry().bottom() + 1 + kButtonGap;
    std::vector<QWidget*> buttons;
    for (int id : {P::kIdOk, P::kIdCancel, P::kIdAdvanced}) {
        QWidget* control = FindControl<QWidget>(this, id);
        control->move(control->x(), top);
        buttons.push_back(control);
    }
    // The rest of the rows below the compact form's edge go with the full form.
    const int compactTop = FindControl<QWidget>(this, P::kIdScale)->geometry().bottom() + 1 + kButtonGap;
    // Only direct children are scanned, and children that are windows of their own are skipped.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && control->y() >= compactTop &&
            std::find(buttons.begin(), buttons.end(), control) == buttons.end()) {
            control->setVisible(full);
        }
    }
    // Width stays constant between the two forms; only the height changes.
    const QSize size(m_fullSize.width(), full ? m_fullSize.height()
                                              : m_fullSize.height() - kCompactShrink);
    setFixedSize(size);
}

// Pull comes first so the presenter stores what is on screen. When Ok refuses, after the presenter
// has shown its message, the dialog stays open for correction.
void KDigitSettingDlg::accept() {
    Pull();
    if (!m_presenter.Ok()) return;
    QDialog::accept();
}

// The presenter reads both files back, discarding what earlier actions wrote into the manager in
// memory: profiles stored on a switch, the current profile and key bindings.
void KDigitSettingDlg::reject() {
    m_presenter.Cancel();
    QDialog::reject();
}

// The dialog lives on the stack with no parent. It returns 1 when it was accepted and 0 for any
// other result.
int KDigitSettingDlg::EditDIGIT(KDigitManager& manager) {
    KDigitSettingDlg dialog(&manager);
    return KDialogRunner::Exec(dialog) == QDialog::Accepted ? 1 : 0;
}
