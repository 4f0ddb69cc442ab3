/*
 * Builds a toolbar's buttons from a list of command ids and reads the list back, with 0 meaning a
 * separator both ways. Actions and combo boxes are found by object name, the id in decimal, so
 * Load, GetIds, GetCombo and ReplaceWithCombo agree only while names keep that form.
 */
#include "apps/layplan/widgets/clooktoolbar.h"

#include <QAction>
#include <QComboBox>
#include <QPainter>
#include <QWidgetAction>

#include "apps/layplan/widgets/cbackgroundvisualmanager.h"

CLookToolBar::CLookToolBar(const QString& title, unsigned id, QWidget* parent)
    : QToolBar(title, parent) {
    setObjectName(QString::number(id));
}

void CLookToolBar::Load(const std::vector<unsigned>& ids, const ActionOf& actionOf) {
    for (const unsigned id : ids) {
        if (id == 0) {
            addSeparator();
        } else if (QAction* action = actionOf(id)) {
            addAction(action);
        }
    }
}

std::vector<unsigned> CLookToolBar::GetIds() const {
    std::vector<unsigned> ids;
    for (const QAction* action : actions()) {
        // A name that is not a number reads as 0, the same as a separator.
        ids.push_back(action->isSeparator() ? 0u : action->objectName().toUInt());
    }
    return ids;
}

QComboBox* CLookToolBar::GetCombo(unsigned id) const {
    return findChild<QComboBox*>(QString::number(id));
}

QComboBox* CLookToolBar::MakeCombo(unsigned id, int width, const QStringList& items, bool editable) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::number(id));
    combo->setEditable(editable);
    combo->addItems(items);
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
    combo->setFixedWidth(width);
    return combo;
}

QComboBox* CLookToolBar::ReplaceWithCombo(unsigned id, const std::function<QComboBox*()>& make) {
    const QString name = QString::number(id);
    QAction* button = nullptr;
    for (QAction* action : actions()) {
        // With duplicate names, the last match wins.
        if (action->objectName() == name) button = action;
    }
    // A combo box kept through a change of the buttons stays as it is.
    if (qobject_cast<QWidgetAction*>(button)) return GetCombo(id);
    QComboBox* combo = make();
    combo->setParent(this);
    auto* holder = new QWidgetAction(this);
    holder->setObjectName(name);
    holder->setDefaultWidget(combo);
    // With no matching button, a null position appends the combo at the end.
    insertAction(button, holder);
    if (button) removeAction(button);
    return combo;
}

void CLookToolBar::paintEvent(QPaintEvent* event) {
    if (!m_look) {
        QToolBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    m_look->FillTiles(painter, *this, rect());
}
