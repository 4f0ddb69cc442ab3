/*
 * Builds the seam allowance dialog in a full or an inner layout at fixed pixel positions, and
 * moves values between its controls and KLineSewPresenter's public fields. DoModal runs the
 * presenter's init, copies the fields into the controls, then runs the dialog. accept copies every
 * control back and closes only when OnOK agrees. In the full layout, the corner-type lists and the
 * fold check decide which corner edits show and which controls are enabled; the inner layout hides
 * all but the two amounts and the buttons.
 */
#include "drafttools/widgets/klinesewdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include "drafttools/widgets/kchoicedlgbuttons.h"
#include "pattern/grading/kpointsewtypeeum.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

using P = KLineSewPresenter;

namespace {

// A 16-pixel picture of a corner type: the clean corner in grey, the seam
// corner in black drawn the type's way.
QIcon CornerPicture(int type) {
    // On a white 16x16 pixmap, the grey L from (4,15) up to (4,12) and across to (15,12) is the
    // clean corner drawn for every type.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawLine(4, 15, 4, 12);
    painter.drawLine(4, 12, 15, 12);
    painter.setPen(QPen(Qt::black, 1));
    // Types without a case keep only the grey corner.
    switch (type) {
    case kSewTypeNormal:
        painter.drawPolyline(QPolygon({{1, 15}, {1, 15 - 14}, {15, 1}}));
        break;
    case kSewTypeCleanVert:
    case kSewTypeCoarseVert:
        painter.drawLine(1, 15, 1, 4);
        painter.drawLine(type == kSewTypeCleanVert ? 4 : 1, 4, 15, 4);
        painter.drawLine(4, 4, 4, type == kSewTypeCleanVert ? 12 : 4);
        break;
    case kSewTypeBisectorCut:
    case kSewTypeCleanCrossCut:
        painter.drawLine(1, 15, 1, 6);
        painter.drawLine(1, 6, 6, 1);
        if (type == kSewTypeCleanCrossCut) {
            painter.drawLine(4, 12, 6, 1);
        }
        painter.drawLine(6, 1, 15, 1);
        break;
    case kSewTypeFold:
        painter.drawLine(1, 15, 1, 1);
        painter.drawLine(1, 1, 15, 1);
        painter.drawLine(1, 1, 8, 8);
        break;
    case kSewTypeNatural:
        // Angles are in sixteenths of a degree, so this draws the quarter of a 22-pixel circle
        // from its top to its left side, running from (12,1) to (1,12).
        painter.drawArc(1, 1, 22, 22, 90 * 16, 90 * 16);
        break;
    case kSewTypeParallelogram:
        painter.drawPolygon(QPolygon({{1, 15}, {1, 4}, {12, 1}, {12, 12}}));
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}

// Entries are added for types 0 to count-1 in order, so a list's current index is the type number
// stored in the presenter.
QComboBox* TypeList(QWidget* parent, int id, int count, QRect where) {
    auto* list = new QComboBox(parent);
    SetControlId(list, id);
    list->setGeometry(where);
    list->setIconSize(QSize(16, 16));
    for (int type = 0; type < count; ++type) {
        list->addItem(CornerPicture(type), QString::fromUtf8(GetPointSewTypeCaption(type)));
    }
    return list;
}

// A negative id leaves the label without a control id.
QLabel* Label(QWidget* parent, const char* text, QRect where, int id = -1) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    if (id >= 0) {
        SetControlId(label, id);
    }
    label->setGeometry(where);
    return label;
}

}  // namespace

KLineSewDlg::KLineSewDlg(QWidget* parent, bool inner) : KBaseDialog(parent), m_presenter(inner) {
    SetControlId(this, inner ? P::kIdInnerDialog : P::kIdSewDialog);
    setWindowTitle(QString::fromUtf8(inner ? P::kInnerCaption : P::kSewCaption));
    setFont(KDialogFont::Song());
    // The inner layout is shorter and narrower because only the amount row and the buttons show.
    setFixedSize(inner ? 420 : 490, inner ? 110 : 240);
    auto* startGroup = new QGroupBox(QString::fromUtf8(P::kStartGroup), this);
    startGroup->setGeometry(8, 6, 200, inner ? 60 : 140);
    auto* endGroup = new QGroupBox(QString::fromUtf8(P::kEndGroup), this);
    endGroup->setGeometry(216, 6, 200, inner ? 60 : 140);

    QLabel* startSewLabel = Label(this, P::kSewLabel, {16, 30, 60, 22});
    m_startSew = AddEdit(P::kIdStartSew, 90, 28);
    QLabel* endSewLabel = Label(this, P::kSewLabel, {224, 30, 60, 22});
    m_endSew = AddEdit(P::kIdEndSew, 298, 28);
    Label(this, P::kTypeLabel, {16, 62, 40, 22});
    m_startType = TypeList(this, P::kIdStartType, kSewStartTypeCount, {60, 60, 140, 24});
    Label(this, P::kTypeLabel, {224, 62, 40, 22});
    m_endType = TypeList(this, P::kIdEndType, kSewEndTypeCount, {268, 60, 140, 24});
    // The three alternative amounts of each side share one place.
    for (std::size_t i = 0; i < P::kCorners.size(); ++i) {
        // Even indices are start-side corners on the left (x 16) and odd ones end-side on the
        // right (x 224). Indices 4 and 5 sit lower, so index 3's edit lands at (298, 92) and index
        // 5's at (298, 116).
        const int x = i % 2 == 0 ? 16 : 224;
        const int y = i >= 4 ? 116 : 92;  // the extensions below
        m_cornerLabels[i] = Label(this, P::kCorners[i].label, {x, y + 2, 70, 22}, P::kCorners[i].labelId);
        m_corners[i] = AddEdit(P::kCorners[i].id, x + 74, y);
    }
    m_equal = new QCheckBox(QStringLiteral("两端相等"), this);
    SetControlId(m_equal, P::kIdEqual);
    m_equal->setGeometry(16, 156, 90, 22);
    m_hem = new QCheckBox(QStringLiteral("对折线"), this);
    SetControlId(m_hem, P::kIdHem);
    m_hem->setGeometry(110, 156, 80, 22);
    m_useDefault = new QCheckBox(QStringLiteral("缺省数值"), this);
    SetControlId(m_useDefault, P::kIdUseDefault);
    m_useDefault->setGeometry(200, 156, 90, 22);
    m_default = AddEdit(P::kIdDefault, 292, 154);
    // The buttons go below the groups, at (404, 150) in the full layout or (330, 74) in the inner
    // one, before the inner branch moves them.
    AddOkCancel(*this, inner ? 330 : 404, inner ? 74 : 150);
    // Connected before the inner branch returns, so both layouts copy the end amount from the
    // start. The equal check's state is read on each keystroke because the presenter decides from
    // m_bEqual.
    connect(m_startSew, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_presenter.m_bEqual = m_equal->isChecked() ? 1 : 0;
        m_presenter.OnStartSewChanged(text.toStdString());
        m_endSew->setText(QString::fromStdString(m_presenter.m_strEndSew));
    });
    if (inner) {
        // Only the amounts and the buttons show; the rest stays hidden.
        const QList<QWidget*> shown{startGroup, endGroup, startSewLabel, endSewLabel, m_startSew, m_endSew};
        // Only direct children are shown or hidden. The controls with ids 1 and 2, which are OK
        // and Cancel here, and the keyboard button stay visible.
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const int id = GetControlId(control);
            control->setVisible(shown.contains(control) || id == 1 || id == 2 || id == kIdKeyboard);
        }
        if (auto* ok = FindControl<QWidget>(this, 1)) {
            ok->move(120, 74);
        }
        if (auto* cancel = FindControl<QWidget>(this, 2)) {
            cancel->move(220, 74);
        }
        // Returning here leaves the type lists, equal check and fold check unconnected in the
        // inner layout.
        return;
    }
    // Each list writes its index into the presenter, then reapplies the corner states for both
    // sides.
    connect(m_startType, &QComboBox::currentIndexChanged, this, [this](int type) {
        m_presenter.m_nStartType = type;
        ApplyCornerStates();
    });
    connect(m_endType, &QComboBox::currentIndexChanged, this, [this](int type) {
        m_presenter.m_nEndType = type;
        ApplyCornerStates();
    });
    connect(m_equal, &QCheckBox::clicked, this, [this](bool checked) {
        // The start text is stored first, because OnEqualClicked derives the end amount from the
        // presenter's field.
        m_presenter.m_strStartSew = m_startSew->text().toStdString();
        m_presenter.OnEqualClicked(checked);
        m_endSew->setText(QString::fromStdString(m_presenter.m_strEndSew));
    });
    connect(m_hem, &QCheckBox::clicked, this, [this](bool checked) { OnFoldClicked(checked); });
}

QLineEdit* KLineSewDlg::AddEdit(int id, int x, int y) {
    auto* edit = new QLineEdit(this);
    SetControlId(edit, id);
    edit->setGeometry(x, y, 100, 24);
    return edit;
}

int KLineSewDlg::DoModal() {
    // The hem check is set before the corner states are applied, so corner edits start disabled
    // under a fold.
    m_presenter.OnInitDialog();
    const P& p = m_presenter;
    m_startSew->setText(QString::fromStdString(p.m_strStartSew));
    m_endSew->setText(QString::fromStdString(p.m_strEndSew));
    const std::array<const std::string*, 6> texts{&p.m_strStartCut, &p.m_strEndCut, &p.m_strStartVert,
                                                  &p.m_strEndVert,  &p.m_strStartExtend, &p.m_strEndExtend};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        m_corners[i]->setText(QString::fromStdString(*texts[i]));
    }
    m_equal->setChecked(p.m_bEqual != 0);
    m_hem->setChecked(p.m_bHem != 0);
    m_hem->setEnabled(p.m_bHemEnable != 0);
    m_useDefault->setChecked(p.m_bUseDefault != 0);
    m_default->setText(QString::fromStdString(p.m_strDefault));
    m_startType->setCurrentIndex(p.m_nStartType);
    // Setting the lists' indices emits their change signals only when the index actually moves.
    // That is why ApplyCornerStates is still called explicitly for the full layout.
    m_endType->setCurrentIndex(p.m_nEndType);
    if (!p.IsInner()) {
        ApplyCornerStates();
        if (p.m_bHem) {
            OnFoldClicked(true);
        }
    }
    return KDialogRunner::Exec(*this);
}

void KLineSewDlg::ApplyCornerStates() {
    // The states come in m_corners order. An edit is enabled only when its state allows it and the
    // fold is unchecked; a label follows only its edit's visibility.
    const auto states = P::CornerStates(m_startType->currentIndex(), m_endType->currentIndex());
    for (std::size_t i = 0; i < states.size(); ++i) {
        m_corners[i]->setVisible(states[i].visible);
        m_corners[i]->setEnabled(states[i].enabled && !m_hem->isChecked());
        m_cornerLabels[i]->setVisible(states[i].visible);
    }
}

void KLineSewDlg::OnFoldClicked(bool checked) {
    // Enables or disables every control listed in kFoldControls by id; ids with no control are
    // skipped.
    for (int id : P::kFoldControls) {
        if (auto* control = FindControl<QWidget>(this, id)) {
            control->setEnabled(!checked);
        }
    }
}

void KLineSewDlg::accept() {
    // Every control is copied back before OnOK, which leaves the dialog open when it answers
    // false.
    P& p = m_presenter;
    p.m_strStartSew = m_startSew->text().toStdString();
    p.m_strEndSew = m_endSew->text().toStdString();
    const std::array<std::string*, 6> texts{&p.m_strStartCut, &p.m_strEndCut, &p.m_strStartVert,
                                            &p.m_strEndVert,  &p.m_strStartExtend, &p.m_strEndExtend};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        *texts[i] = m_corners[i]->text().toStdString();
    }
    p.m_bEqual = m_equal->isChecked() ? 1 : 0;
    p.m_bHem = m_hem->isChecked() ? 1 : 0;
    p.m_bUseDefault = m_useDefault->isChecked() ? 1 : 0;
    p.m_strDefault = m_default->text().toStdString();
    p.m_nStartType = m_startType->currentIndex();
    p.m_nEndType = m_endType->currentIndex();
    if (p.OnOK()) {
        KBaseDialog::accept();
    }
}
