#pragma once

#include <memory>
#include <vector>

#include "core/model/tools/ktoolcommand.h"

// A view's tools by command id, in registration order, with the current tool.
// Owns every registered tool. Switching always calls the old tool's Exit
// before the new tool's Enter.
class KToolCommands {
public:
    KToolCommands() = default;
    KToolCommands(const KToolCommands&) = delete;
    KToolCommands& operator=(const KToolCommands&) = delete;
    virtual ~KToolCommands();

    // A null tool adds nothing. Ids are not checked for duplicates: lookups
    // find the first.
    void AddTool(unsigned id, std::unique_ptr<KTool> tool, unsigned state);
    KToolCommand* FindTool(unsigned id) const;
    KToolCommand* FindTool(const KTool* tool) const;

    KTool* GetCurrTool() const { return m_currTool; }
    // 1 when a tool became current; 0 (and no tool current) for an unknown id.
    int SetCurrTool(unsigned id);
    // Sets the current tool without Exit or Enter and returns the one it
    // replaces, for a view that hides the tool during one repaint.
    KTool* SwapCurrTool(KTool* tool);

    // 1 when the id is registered.
    int EnableTool(unsigned id, unsigned state);
    // Makes to the forward tool of from and from the back tool of to; nothing
    // unless both are registered.
    void Link(unsigned from, unsigned to);
    // Switch to the current tool's forward or back tool. 0 and nothing changed
    // without a current tool or a link; 0 and no tool current when the linked
    // id is gone.
    int GoFoward();
    int GoBack();

    // Deletes every entry and its tool; no tool is current afterwards.
    void Empty();

private:
    // Exits the current tool and makes the tool under id current; the entry
    // made current, or null.
    KToolCommand* SwitchTo(unsigned id);

    std::vector<std::unique_ptr<KToolCommand>> m_commands;
    KTool* m_currTool = nullptr;
};
