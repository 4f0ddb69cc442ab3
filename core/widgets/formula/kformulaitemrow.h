#pragma once

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "core/model/formula/kformulaitems.h"

class QMenu;

// The formula row on screen: the model of KFormulaItemS with one child
// control per item in the attached window, a flat button for parentheses,
// operators and names and a KFormEdit for numbers. Items are only added
// while a window and a font are set; controls stay hidden until SetPos.
class KFormulaItemRow : public KFormulaItemS {
public:
    KFormulaItemRow() = default;
    ~KFormulaItemRow() override;

    void Attach(QWidget* parent) { m_parent = parent; }
    QWidget* GetParent() const { return m_parent; }
    void SetFont(const QFont& font) { m_font = font; m_hasFont = true; }

    // 0 (nothing added) without a window, a font or a type; else 1.
    int AddItem(K_ItemTypeEnum type, const std::string& text, uint32_t id, void* data);
    void RemoveAllItem();
    // Lays the controls out from (x, y), each its width plus 1 pixel after
    // the one before, and shows them.
    void SetPos(int x, int y);
    void CreateButtonList(const std::string& formula);

    // The item's control (a KFormEdit for numbers), or null.
    QWidget* GetControl(const KFormulaItem* item) const;
    // Sets the item's text and its control's text.
    void SetItemText(KFormulaItem* item, const std::string& text);

    // The measurement menu of the installed size table; each entry carries its
    // command id (object name and data). Null without a size table.
    static std::unique_ptr<QMenu> CreatePartMenu(KFormulaItem* item, uint32_t baseCommand,
                                                 QObject* owner);
    // Shows the menu at (x, y); the chosen entry reaches the owner as a
    // KMessageEvent command with its id.
    static void PopPartMenu(KFormulaItem* item, long x, long y, uint32_t baseCommand, QObject* owner);

private:
    QPointer<QWidget> m_parent;
    QFont m_font;
    bool m_hasFont = false;
    // Qt parents own the controls; the row deletes those still alive.
    std::map<const KFormulaItem*, QPointer<QWidget>> m_controls;
};
