/*
 * Builds the plotter setup dialog with every control of the full form. For the short form it hides
 * the advanced rows and the text-size row and moves the buttons up under the last shown row.
 * ReadControls and WriteControls move values between the controls and the presenter's Controls.
 * The constructor opens the presenter and writes, OK reads and asks the presenter to accept, and a
 * plotter change reads the old plotter's edits before switching and writing the new ones.
 * m_writing keeps WriteControls' own index changes from counting as a plotter change.
 */
#include "plotserver/widgets/poltsetupdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "plotserver/devices/poltsetuppresenter.h"
#include "plotserver/settings/poltobjectarray.h"

namespace {

using P = PoltSetupPresenter;
// Pixels between the last shown list and the buttons, and the height the
// short form leaves out.
constexpr int kButtonGap = 15;
// Unlike the dialog units given to Place, these and kButtonGap are pixels: the short form's height
// is the full height less kShortFormCut.
constexpr int kShortFormCut = 160;

// Controls and labels of the full form only.
constexpr int kAdvancedIds[] = {P::kIdPageLength, P::kIdPageWidth, P::kIdBaud,  P::kIdParity,
                                P::kIdDataBits,   P::kIdStopBits,  P::kIdResolutionX,
                                P::kIdResolutionY, P::kIdHandshake};
// These are the ids of the labels given ids in the constructor, in the same rows as kAdvancedIds.
// ShowForm hides both lists together.
constexpr int kAdvancedLabelIds[] = {3014, 3015, 3016, 3017, 3018, 3019, 3032, 3034, 3036};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// An out-of-range index, such as 5 in a three-item box or any negative number, clears the
// selection as -1 instead of going to Qt.
void SetIndex(QComboBox* box, int index) {
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

}  // namespace

PoltSetupDlg::PoltSetupDlg(PoltSetupPresenter& presenter, QWidget* parent)
    : QDialog(parent), m_presenter(presenter) {
    SetControlId(this, P::kIdDialog);
    setWindowTitle(Text(P::kTitle));
    const QFont font = KDialogFont::Song();
    setFont(font);
    auto place = [&font](QWidget* control, const QRect& units) { KDialogFont::Place(control, font, units); };
    auto label = [&](const char* text, const QRect& units, int id = 0) {
        auto* shown = new QLabel(QString::fromUtf8(text), this);
        if (id) SetControlId(shown, id);
        place(shown, units);
        return shown;
    };
    // The boxes are editable, but NoInsert keeps typed text out of the item list, so currentText
    // can hold a value that is not in the list. Sorting is by string, so "10" would come before
    // "5".
    auto combo = [&](int id, const std::vector<std::string>& items, const QRect& units, bool sorted) {
        auto* box = new QComboBox(this);
        SetControlId(box, id);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        QStringList list;
        for (const std::string& item : items) list << Text(item);
        if (sorted) list.sort();
        box->addItems(list);
        place(box, units);
        return box;
    };

    // Left: the plot; right: the port. The full form adds the rows below.
    label("绘图机类型", {7, 9, 45, 10});
    // The plotter names come from the presenter object. The other lists come from static item
    // lists of the presenter class.
    auto* plotter = combo(P::kIdPlotter, presenter.PlotterNames(), {55, 7, 90, 100}, false);
    label("接口类型", {155, 9, 40, 10});
    combo(P::kIdPort, P::PortItems(), {200, 7, 60, 100}, false);
    label("输出比例", {7, 27, 45, 10});
    combo(P::kIdScale, P::ScaleItems(), {55, 25, 90, 100}, false);
    label("页顶边距", {155, 27, 40, 10});
    combo(P::kIdTopMargin, P::MarginItems(), {200, 25, 60, 100}, true);
    label("页左边距", {155, 45, 40, 10});
    combo(P::kIdLeftMargin, P::MarginItems(), {200, 43, 60, 100}, true);

    label("页面长度", {7, 63, 45, 10}, 3014);
    combo(P::kIdPageLength, P::PageLengthItems(), {55, 61, 90, 100}, false);
    label("页面宽度", {155, 63, 40, 10}, 3015);
    combo(P::kIdPageWidth, P::PageWidthItems(), {200, 61, 60, 100}, false);
    label("波特率", {7, 81, 45, 10}, 3016);
    combo(P::kIdBaud, P::BaudItems(), {55, 79, 90, 100}, false);
    label("奇偶校验", {155, 81, 40, 10}, 3017);
    combo(P::kIdParity, P::ParityItems(), {200, 79, 60, 100}, false);
    label("数据位", {7, 99, 45, 10}, 3018);
    combo(P::kIdDataBits, P::DataBitItems(), {55, 97, 90, 100}, false);
    label(" 停止位", {155, 99, 40, 10}, 3019);
    combo(P::kIdStopBits, P::StopBitItems(), {200, 97, 60, 100}, false);
    label("分辨率X", {7, 117, 45, 10}, 3032);
    auto* resolutionX = new QLineEdit(this);
    SetControlId(resolutionX, P::kIdResolutionX);
    place(resolutionX, {55, 115, 90, 13});
    label("分辨率Y", {155, 117, 40, 10}, 3034);
    auto* resolutionY = new QLineEdit(this);
    SetControlId(resolutionY, P::kIdResolutionY);
    place(resolutionY, {200, 115, 60, 13});
    label("协议", {7, 135, 45, 10}, 3036);
    combo(P::kIdHandshake, P::HandshakeItems(), {55, 133, 90, 100}, false);
    // The text-size label has no id, so the row is kept by pointer in m_fontRow for ShowForm.
    QLabel* fontLabel = label("字  体", {155, 135, 40, 10});
    QComboBox* textSize = combo(P::kIdFont, P::FontItems(), {200, 133, 35, 100}, false);
    auto* fixed = new QCheckBox(QStringLiteral("固定"), this);
    SetControlId(fixed, P::kIdFixed);
    place(fixed, {238, 134, 30, 10});
    m_fontRow = {fontLabel, textSize, fixed};

    auto button = [&](int id, const char* text, const QRect& units) {
        auto* shown = new QPushButton(QString::fromUtf8(text), this);
        SetControlId(shown, id);
        shown->setAutoDefault(false);
        place(shown, units);
        return shown;
    };
    auto* ok = button(kIdOk, "确定", {100, 155, 50, 14});
    ok->setDefault(true);
    auto* cancel = button(kIdCancel, "取消", {155, 155, 50, 14});
    auto* advanced = button(P::kIdAdvanced, "高级...", {210, 155, 50, 14});
    connect(ok, &QPushButton::clicked, this, &PoltSetupDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &PoltSetupDlg::reject);
    connect(advanced, &QPushButton::clicked, this, [this] {
        m_presenter.ToggleForm();
        ShowForm(m_presenter.IsFullForm());
    });

    // The full size is given in dialog units of this font. The width stays fixed, and ShowForm
    // sets the height for each form.
    const QSize full = KDialogFont::ToPixels(font, QSize(268, 176));
    m_fullHeight = full.height();
    setFixedWidth(full.width());
    resize(full);

    // Open must come before WriteControls, which copies the presenter's values. The plotter signal
    // is connected only after that first write.
    m_presenter.Open();
    WriteControls();
    connect(plotter, &QComboBox::currentIndexChanged, this, &PoltSetupDlg::OnPlotterChanged);
    ShowForm(m_presenter.IsFullForm());
}

void PoltSetupDlg::ShowForm(bool full) {
    for (int id : kAdvancedIds) FindControl<QWidget>(this, id)->setVisible(full);
    for (int id : kAdvancedLabelIds) FindControl<QWidget>(this, id)->setVisible(full);
    for (QWidget* control : m_fontRow) control->setVisible(full);
    // The buttons go under the font row in the full form and under the left margin row in the
    // short one. For example, a bottom edge at 200 pixels moves them to y 216.
    const int under = full ? P::kIdFont : P::kIdLeftMargin;
    const int top = FindControl<QWidget>(this, under)->geometry().bottom() + 1 + kButtonGap;
    for (int id : {kIdOk, kIdCancel, P::kIdAdvanced}) {
        QWidget* shown = FindControl<QWidget>(this, id);
        shown->move(shown->x(), top);
    }
    setFixedHeight(full ? m_fullHeight : m_fullHeight - kShortFormCut);
}

void PoltSetupDlg::ReadControls() {
    P::Controls& c = m_presenter.GetControls();
    // Controls that are not found as combo boxes are read as line edits, so one helper serves both
    // the resolution edits and the editable boxes.
    auto text = [this](int id) {
        if (auto* box = FindControl<QComboBox>(this, id)) return box->currentText().toStdString();
        return FindControl<QLineEdit>(this, id)->text().toStdString();
    };
    auto index = [this](int id) { return FindControl<QComboBox>(this, id)->currentIndex(); };
    // Fixed lists are read as indexes. Baud, sizes, margins, scale and font are read as text
    // because the user may type a value that is not in the list.
    c.plotter = index(P::kIdPlotter);
    c.port = index(P::kIdPort);
    c.baud = text(P::kIdBaud);
    c.parity = index(P::kIdParity);
    c.dataBits = index(P::kIdDataBits);
    c.stopBits = index(P::kIdStopBits);
    c.pageLength = text(P::kIdPageLength);
    c.pageWidth = text(P::kIdPageWidth);
    c.scale = text(P::kIdScale);
    c.leftMargin = text(P::kIdLeftMargin);
    c.topMargin = text(P::kIdTopMargin);
    c.font = text(P::kIdFont);
    c.handshake = index(P::kIdHandshake);
    c.resolutionX = text(P::kIdResolutionX);
    c.resolutionY = text(P::kIdResolutionY);
    c.fixed = FindControl<QCheckBox>(this, P::kIdFixed)->isChecked();
}

void PoltSetupDlg::WriteControls() {
    // Without this guard, the index and text changes below would run OnPlotterChanged and store
    // the controls under the wrong plotter.
    m_writing = true;
    const P::Controls& c = m_presenter.GetControls();
    auto setText = [this](int id, const std::string& value) {
        if (auto* box = FindControl<QComboBox>(this, id)) {
            box->setEditText(Text(value));
        } else {
            FindControl<QLineEdit>(this, id)->setText(Text(value));
        }
    };
    auto setIndex = [this](int id, int value) { SetIndex(FindControl<QComboBox>(this, id), value); };
    setIndex(P::kIdPlotter, c.plotter);
    setIndex(P::kIdPort, c.port);
    setIndex(P::kIdParity, c.parity);
    setIndex(P::kIdDataBits, c.dataBits);
    setIndex(P::kIdStopBits, c.stopBits);
    setIndex(P::kIdHandshake, c.handshake);
    setText(P::kIdBaud, c.baud);
    setText(P::kIdPageLength, c.pageLength);
    setText(P::kIdPageWidth, c.pageWidth);
    setText(P::kIdScale, c.scale);
    setText(P::kIdLeftMargin, c.leftMargin);
    setText(P::kIdTopMargin, c.topMargin);
    setText(P::kIdFont, c.font);
    setText(P::kIdResolutionX, c.resolutionX);
    setText(P::kIdResolutionY, c.resolutionY);
    FindControl<QCheckBox>(this, P::kIdFixed)->setChecked(c.fixed);
    m_writing = false;
}

void PoltSetupDlg::OnPlotterChanged(int index) {
    if (m_writing) return;
    // The edits as they stood under the old plotter go into it first.
    const int chosen = index;
    ReadControls();
    // The combo box already shows the new plotter, so the index just read is replaced by the
    // list's current one. That way the Controls name the old plotter when ChangePlotter gets the
    // new index.
    m_presenter.GetControls().plotter = m_presenter.List ? m_presenter.List->GetCurrent() : -1;
    m_presenter.ChangePlotter(chosen);
    WriteControls();
}

void PoltSetupDlg::accept() {
    ReadControls();
    // When Ok refuses, the dialog stays open.
    if (!m_presenter.Ok()) {
        // The refused edit may lie in the hidden part of the short form.
        if (!m_presenter.IsFullForm()) {
            m_presenter.ToggleForm();
            ShowForm(true);
        }
        // Focus and selection let the user retype the refused value at once.
        auto* refused = FindControl<QLineEdit>(this, m_presenter.RefusedControl());
        refused->setFocus();
        refused->selectAll();
        return;
    }
    QDialog::accept();
}

void PoltSetupDlg::keyPressEvent(QKeyEvent* event) {
    // Ctrl+P is consumed only when the presenter reports that it showed the name. Otherwise the
    // key goes on to QDialog.
    if (event->key() == Qt::Key_P && (event->modifiers() & Qt::ControlModifier)) {
        if (m_presenter.ShowDeviceName()) {
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
