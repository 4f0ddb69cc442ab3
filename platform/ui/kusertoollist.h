#pragma once

#include <string>
#include <vector>

// An outside program the user runs from the program's bars.
struct KUserTool {
    std::string menuText;
    std::string command;
    // Split into the program's arguments at blanks outside double quotes.
    std::string arguments;
    // Where the program starts; empty for the current folder.
    std::string initialFolder;

    bool operator==(const KUserTool&) const = default;
};

// The user's tools in their order, at most kMaxTools; tool i is the command
// kFirstCommand + i, and kEntryCommand stands for all of them.
class KUserToolList {
public:
    static constexpr unsigned kEntryCommand = 32805;
    static constexpr unsigned kFirstCommand = 32806;
    static constexpr int kMaxTools = 10;
    static constexpr const char* kNewToolText = "新工具";

    const std::vector<KUserTool>& GetTools() const { return m_tools; }
    int GetCount() const { return static_cast<int>(m_tools.size()); }
    // Null outside the list.
    const KUserTool* Find(int index) const;
    // The tool's index for a tool command, -1 for any other id.
    static int IndexOf(unsigned command);
    static unsigned CommandOf(int index) { return kFirstCommand + static_cast<unsigned>(index); }

    // A new tool at the end; its index, -1 when the list is full.
    int Add(KUserTool tool);
    bool Remove(int index);
    bool Set(int index, KUserTool tool);
    // Swaps the tool with its neighbour towards the start (-1) or the end (+1).
    bool Move(int index, int step);
    // Takes a kept list; tools past the limit are dropped.
    void SetTools(std::vector<KUserTool> tools);

private:
    std::vector<KUserTool> m_tools;
};
