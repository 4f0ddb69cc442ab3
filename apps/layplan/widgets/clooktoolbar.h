#pragma once

#include <QToolBar>

#include <functional>
#include <vector>

class CBackgroundVisualManager;
class QAction;
class QComboBox;

// A toolbar of the main window: its buttons from a list of command ids (0
// a separator), a combo box in place of a button where the toolbar's reset
// puts one, and the background look's tiles behind it when there is one.
class CLookToolBar : public QToolBar {
public:
    using ActionOf = std::function<QAction*(unsigned id)>;

    CLookToolBar(const QString& title, unsigned id, QWidget* parent = nullptr);

    void Load(const std::vector<unsigned>& ids, const ActionOf& actionOf);
    // The toolbar's own combo boxes; the frame calls it once it is built.
    virtual void OnReset() {}
    // The command id of each item, 0 for a separator.
    std::vector<unsigned> GetIds() const;
    QComboBox* GetCombo(unsigned id) const;
    void SetLook(const CBackgroundVisualManager* look) { m_look = look; }

    // A combo box named by the id, of that width, with the items, the first
    // chosen.
    static QComboBox* MakeCombo(unsigned id, int width, const QStringList& items, bool editable);

protected:
    // Puts the combo box make gives where the button of the id was; one
    // already there stays as it is.
    QComboBox* ReplaceWithCombo(unsigned id, const std::function<QComboBox*()>& make);
    void paintEvent(QPaintEvent* event) override;

private:
    const CBackgroundVisualManager* m_look = nullptr;
};
