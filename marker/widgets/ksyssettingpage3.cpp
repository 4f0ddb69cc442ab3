/*
 * Builds a label, edit and browse button for each presenter row, stacking only the shown rows 36
 * pixels apart. Hidden rows still get an edit, so every folder slot is loaded and stored. A browse
 * button first hands its edit's text to the presenter and updates the edit only when Browse
 * returns true. OnOK copies every edit, hidden ones included, into the presenter before storing.
 */
#include "marker/widgets/ksyssettingpage3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "marker/model/maker/kmaker.h"
#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"

using P = KSysSettingPage3Presenter;
namespace parts = kmdialogparts;

KSysSettingPage3::KSysSettingPage3(KMaker& maker, QWidget* parent) : QWidget(parent), m_maker(maker) {
    SetControlId(this, P::kIdTemplate);
    setWindowTitle(parts::Text(P::kCaption));
    int y = 20;
    for (int row = 0; row < P::kRowCount; ++row) {
        const P::Row& entry = P::kRows[static_cast<size_t>(row)];
        QLabel* label = parts::Label(this, 0, entry.label, 20, y, 100);
        QLineEdit* edit = parts::Edit(this, entry.editId, 124, y, 220);
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        SetControlId(browse, entry.browseId);
        browse->setGeometry(350, y, 32, 24);
        // The row index and edit pointer are captured by value, so each button works on its own
        // row.
        connect(browse, &QPushButton::clicked, this, [this, edit, row] {
            m_presenter.m_folders[static_cast<size_t>(row)] = edit->text().toStdString();
            if (m_presenter.Browse(row)) {
                edit->setText(QString::fromStdString(m_presenter.m_folders[static_cast<size_t>(row)]));
            }
        });
        m_edits[static_cast<size_t>(row)] = edit;
        // Hidden rows do not advance y, so the next shown row takes the same place.
        if (!entry.shown) {
            label->hide();
            edit->hide();
            browse->hide();
            continue;
        }
        y += 36;
    }
    // With three shown rows, y ends at 20 + 3 × 36 = 128, giving a height of 138.
    resize(400, y + 10);
}

void KSysSettingPage3::OnInitDialog() {
    m_presenter.Load(*m_maker.GetSystemVar());
    for (size_t i = 0; i < m_edits.size(); ++i) m_edits[i]->setText(QString::fromStdString(m_presenter.m_folders[i]));
}

void KSysSettingPage3::OnOK() {
    for (size_t i = 0; i < m_edits.size(); ++i) m_presenter.m_folders[i] = m_edits[i]->text().toStdString();
    m_presenter.Store(*m_maker.GetSystemVar());
}
