/*
 * Builds the scale dialog's ratio and size groups, while the presenter keeps the values. The two
 * radios sit in different group boxes, so each click unchecks the other by hand. OnMode then tells
 * the presenter the mode (1 for ratio, 2 for size) and enables only that group's inputs. Typing in
 * one size edit asks the presenter for the other size, and Follow writes it into the other edit.
 * OK passes the ratio text and the width text to the presenter and closes only when the presenter
 * accepts.
 */
#include "apps/layplan/widgets/kmarkerscaledlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "apps/layplan/view/kmarkerscalepresenter.h"

namespace {
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }
// Control ids become object names as decimal text, for example 1070 becomes "1070".
QString Id(int id) { return QString::number(id); }
}  // namespace

KMarkerScaleDlg::KMarkerScaleDlg(unsigned id, const QString& caption,
                                 KMarkerScalePresenter& presenter, bool background,
                                 QWidget* parent)
    : KBackgroundDialog(static_cast<int>(id), parent), m_presenter(presenter), m_background(background) {
    using P = KMarkerScalePresenter;
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);

    auto* ratioGroup = new QGroupBox(Text("比例输出"), this);
    auto* ratioLayout = new QGridLayout(ratioGroup);
    m_byRatio = new QRadioButton(Text("按比例输出"), ratioGroup);
    m_byRatio->setObjectName(Id(P::kByRatio));
    m_ratio = new QComboBox(ratioGroup);
    m_ratio->setObjectName(Id(P::kRatioCombo));
    m_ratio->setEditable(true);
    for (const std::string& ratio : P::Ratios()) m_ratio->addItem(QString::fromStdString(ratio));
    // The presenter's first ratio is chosen at the start; the list stays editable, so another
    // ratio can be typed.
    m_ratio->setCurrentIndex(0);
    ratioLayout->addWidget(m_byRatio, 0, 0);
    ratioLayout->addWidget(new QLabel(Text("输出比例"), ratioGroup), 1, 0);
    ratioLayout->addWidget(m_ratio, 1, 1);
    layout->addWidget(ratioGroup);

    auto* sizeGroup = new QGroupBox(Text("尺寸大小输出"), this);
    auto* sizeLayout = new QGridLayout(sizeGroup);
    m_bySize = new QRadioButton(Text("按大小输出"), sizeGroup);
    m_bySize->setObjectName(Id(P::kBySize));
    m_width = new QLineEdit(sizeGroup);
    m_width->setObjectName(Id(P::kWidthEdit));
    m_height = new QLineEdit(sizeGroup);
    m_height->setObjectName(Id(P::kHeightEdit));
    sizeLayout->addWidget(m_bySize, 0, 0);
    sizeLayout->addWidget(new QLabel(Text("图像宽度"), sizeGroup), 1, 0);
    sizeLayout->addWidget(m_width, 1, 1);
    sizeLayout->addWidget(new QLabel(Text("图像高度"), sizeGroup), 2, 0);
    sizeLayout->addWidget(m_height, 2, 1);
    layout->addWidget(sizeGroup);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Text("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(Text("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The two radios are one group across the two boxes.
    connect(m_byRatio, &QRadioButton::clicked, this, [this] {
        m_bySize->setChecked(false);
        OnMode();
    });
    connect(m_bySize, &QRadioButton::clicked, this, [this] {
        m_byRatio->setChecked(false);
        OnMode();
    });
    // Exclusivity is left to the click handlers above, which uncheck the other radio.
    m_byRatio->setAutoExclusive(false);
    m_bySize->setAutoExclusive(false);
    m_byRatio->setChecked(true);
    m_bySize->setChecked(false);
    // The start state is set directly, not through OnMode: ratio mode, with the ratio list on and
    // both size edits off.
    m_presenter.SetMode(1);
    m_ratio->setEnabled(true);
    m_width->setEnabled(false);
    m_height->setEnabled(false);

    connect(m_width, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The presenter answers with the other size only when it has one; without an answer the
        // other edit is left as it is.
        if (const auto height = m_presenter.OnWidthChanged(text.toStdString())) Follow(m_height, *height);
    });
    connect(m_height, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const auto width = m_presenter.OnHeightChanged(text.toStdString())) Follow(m_width, *width);
    });
}

void KMarkerScaleDlg::Follow(QLineEdit* edit, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // A different text fires textChanged on the other edit, which calls the presenter back for
    // that size; Follow returns here so that callback does the work.
    if (edit->text() != value) {
        edit->setText(value);
        return;
    }
    // The same text brings no change from the edit: the presenter's
    // re-entry switch is cleared as that change would have done.
    if (edit == m_width) {
        m_presenter.OnWidthChanged(text);
    } else {
        m_presenter.OnHeightChanged(text);
    }
}

void KMarkerScaleDlg::OnMode() {
    // With neither radio checked, the mode comes out as 2.
    const int mode = m_byRatio->isChecked() ? 1 : 2;
    m_presenter.SetMode(mode);
    m_ratio->setEnabled(mode == 1);
    m_width->setEnabled(mode == 2);
    m_height->setEnabled(mode == 2);
}

void KMarkerScaleDlg::accept() {
    // Only the ratio text and the width go to the presenter; the height edit is not passed. A
    // false answer keeps the dialog open.
    if (m_presenter.OnOk(m_ratio->currentText().toStdString(), m_width->text().toStdString())) {
        QDialog::accept();
    }
}

void KMarkerScaleDlg::paintEvent(QPaintEvent* event) {
    // m_background chooses between KBackgroundDialog's tiled picture and the plain QDialog
    // painting.
    if (m_background) {
        KBackgroundDialog::paintEvent(event);
    } else {
        QDialog::paintEvent(event);
    }
}
