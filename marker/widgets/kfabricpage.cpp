/*
 * Builds one fabric page from fixed-pixel controls and moves its values between those controls, a
 * KFabricPagePresenter and a target KMaterial. The constructor lays out name, type, width,
 * direction, shrinkage and stripe fields, and adds the weight and waste fields and the
 * phrase-picking name edit only when withWeight is set. SetBed or SetTarget chooses the material.
 * OnInitDialog fills the combo lists and, when there is a target, loads it through the presenter.
 * OnKillActive hands the texts to the presenter's Take, and OnOK stores the presenter into the
 * material. Without a target, none of these touch a material and OnKillActive accepts.
 */
#include "marker/widgets/kfabricpage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/model/values/klenunittable.h"
#include "core/widgets/phrase/kwisewordedit.h"
#include "marker/model/bed/kmbed.h"
#include "marker/widgets/kmdialogparts.h"
#include "platform/system/kprogramfolder.h"
#include "platform/widgets/kcontrolid.h"

using P = KFabricPagePresenter;
namespace parts = kmdialogparts;

namespace {
// Every combo gets the same 24-pixel height as the label and edit rows, so it lines up with them
// on a row.
QComboBox* Combo(QWidget* parent, int id, bool editable, int x, int y, int w) {
    auto* combo = new QComboBox(parent);
    SetControlId(combo, id);
    combo->setEditable(editable);
    combo->setGeometry(x, y, w, 24);
    return combo;
}

// lower() puts the frame beneath all of its siblings, so the labels and edits placed inside its
// rectangle stay visible and clickable above it.
void Group(QWidget* parent, const char* title, int x, int y, int w, int h) {
    auto* group = new QGroupBox(parts::Text(title), parent);
    group->setGeometry(x, y, w, h);
    group->lower();
}
}  // namespace

KFabricPage::KFabricPage(int templateId, const char* caption, const KLenUnitTable* units, bool withWeight,
                         QWidget* parent)
    : QWidget(parent), m_presenter(withWeight), m_units(units) {
    SetControlId(this, templateId);
    setWindowTitle(parts::Text(caption));
    Group(this, "面料", 8, 4, 420, 120);
    parts::Label(this, 0, "面料名称", 20, 24, 70);
    // The phrase edit is kept in m_name through its QLineEdit base, so the later code reads and
    // writes it like the plain edit. OnInitDialog finds it again with dynamic_cast.
    if (withWeight) {
        auto* phrases = new KWiseWordEdit(this);
        SetControlId(phrases, P::kIdName);
        phrases->setGeometry(96, 24, 130, 24);
        m_name = phrases;
    } else {
        m_name = parts::Edit(this, P::kIdName, 96, 24, 130);
    }
    parts::Label(this, 0, "面料类型", 236, 24, 70);
    m_type = Combo(this, P::kIdType, true, 306, 24, 110);
    parts::Label(this, 0, "面料幅宽", 20, 56, 70);
    m_width = Combo(this, P::kIdWidth, true, 96, 56, 130);
    // Slot 0 is the width's unit label and slots 1 to 4 belong to the stripe edits. All five
    // receive the same unit name in OnInitDialog.
    m_unitLabels[0] = parts::Label(this, 0, "", 230, 56, 50);
    parts::Label(this, 0, "面料方向", 20, 88, 70);
    m_direction = Combo(this, P::kIdDirection, false, 96, 88, 130);

    Group(this, "缩水率", 8, 130, 420, 56);
    parts::Label(this, 0, "经向", 20, 152, 40);
    m_numbers[P::kWarp] = parts::Edit(this, P::kIdWarp, 60, 152, 100);
    parts::Label(this, 0, "%", 164, 152, 20);
    parts::Label(this, 0, "纬向", 220, 152, 40);
    m_numbers[P::kWeft] = parts::Edit(this, P::kIdWeft, 260, 152, 100);
    parts::Label(this, 0, "%", 364, 152, 20);

    Group(this, "条格", 8, 192, 420, 88);
    const char* stripeLabels[] = {"横向边距", "纵向边距", "横向宽度", "纵向宽度"};
    const P::Number stripes[] = {P::kMarginX, P::kMarginY, P::kStripX, P::kStripY};
    // The four stripe fields form a two-by-two grid: i=0 sits at (20,214), i=1 at (225,214), i=2
    // at (20,244) and i=3 at (225,244).
    for (int i = 0; i < 4; ++i) {
        const int x = 20 + (i % 2) * 205;
        const int y = 214 + (i / 2) * 30;
        parts::Label(this, 0, stripeLabels[i], x, y, 66);
        m_numbers[stripes[i]] = parts::Edit(this, P::kNumberIds[stripes[i]], x + 66, y, 90);
        m_unitLabels[static_cast<size_t>(i) + 1] = parts::Label(this, 0, "", x + 160, y, 40);
    }
    // Without weight, the kWeight and kWaste slots stay null from the array's
    // value-initialisation. The loops below skip them, so those numbers travel as empty strings.
    if (withWeight) {
        Group(this, "克重", 8, 286, 420, 56);
        parts::Label(this, 0, "克重", 20, 308, 40);
        m_numbers[P::kWeight] = parts::Edit(this, P::kIdWeight, 60, 308, 100);
        parts::Label(this, 0, "克/m2", 164, 308, 50);
        parts::Label(this, 0, "损耗", 220, 308, 40);
        m_numbers[P::kWaste] = parts::Edit(this, P::kIdWaste, 260, 308, 100);
        parts::Label(this, 0, "%", 364, 308, 20);
    }
    // The weight group ends at y=342, so the taller page keeps it inside.
    resize(440, withWeight ? 350 : 290);
}

// A null bed clears the target, after which the page no longer loads, takes or stores anything.
void KFabricPage::SetBed(KMBed* bed) { m_fabric = bed ? &bed->GetMaterial() : nullptr; }

void KFabricPage::OnInitDialog() {
    if (auto* phrases = dynamic_cast<KWiseWordEdit*>(m_name)) {
        // The phrase list is read from a file in the program folder. Only the with-weight page has
        // a KWiseWordEdit, so only that page does this.
        phrases->SetFileName((KProgramFolder::Get() / P::kPhraseFile).string());
    }
    // With no unit table the unit is null, and PresetWidths and Load receive that null as it is.
    const KLenUnit* unit = m_units ? m_units->GetCurrLenUnit() : nullptr;
    m_direction->clear();
    for (const char* direction : P::kDirections) m_direction->addItem(parts::Text(direction));
    m_type->clear();
    for (const char* type : P::kTypes) m_type->addItem(parts::Text(type));
    m_width->clear();
    for (const std::string& width : P::PresetWidths(unit)) m_width->addItem(QString::fromStdString(width));
    // The first entries are selected before the target check, so a page without a target still
    // shows a choice in each combo.
    m_direction->setCurrentIndex(P::kFirstDirection);
    m_type->setCurrentIndex(P::kFirstType);
    m_width->setCurrentIndex(P::kFirstWidth);
    // With no target the lists are filled but the presenter is never loaded, and the edits keep
    // their empty text.
    if (!m_fabric) return;
    m_presenter.Load(*m_fabric, unit);
    m_name->setText(QString::fromStdString(m_presenter.m_strName));
    // Type and width are set as edit text on the editable combos, so a stored value that is not
    // among the presets still shows.
    m_type->setEditText(QString::fromStdString(m_presenter.m_strType));
    m_width->setEditText(QString::fromStdString(m_presenter.m_strWidth));
    for (size_t i = 0; i < m_numbers.size(); ++i) {
        if (m_numbers[i]) m_numbers[i]->setText(QString::fromStdString(m_presenter.m_numbers[i]));
    }
    for (QLabel* label : m_unitLabels) label->setText(QString::fromStdString(m_presenter.UnitName()));
    // The direction index comes from the presenter and is set last, replacing the default chosen
    // above.
    m_direction->setCurrentIndex(m_presenter.m_nDirection);
}

// A null number edit leaves its entry as an empty string. The result is Take's answer on whether
// the texts are accepted.
bool KFabricPage::OnKillActive() {
    if (!m_fabric) return true;
    std::array<std::string, P::kNumberCount> numbers;
    for (size_t i = 0; i < m_numbers.size(); ++i) {
        if (m_numbers[i]) numbers[i] = m_numbers[i]->text().toStdString();
    }
    return m_presenter.Take(m_name->text().toStdString(), m_type->currentText().toStdString(),
                            m_width->currentText().toStdString(), numbers, m_direction->currentIndex());
}

// Store runs only with a target and relies on the values Take accepted in OnKillActive.
void KFabricPage::OnOK() {
    if (m_fabric) m_presenter.Store(*m_fabric);
}
