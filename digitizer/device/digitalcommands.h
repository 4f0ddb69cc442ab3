#pragma once

#include <memory>
#include <string>
#include <vector>

// One binding of a cursor key (0 when unbound) to a function code.
struct DigitalCommand {
    char key = 0;
    long function = 0;
};

// The key bindings in insertion order; a key bound twice answers its first
// binding. Also the fixed tables of function codes and cursor keys.
//
// Function codes: 1 curve point, 2 corner point, 3 outer mark, 4 inner mark,
// 5 start of grading positions, 6 end of a point's positions, 9 close,
// 11 free curve point, 12 new piece, 13 cancel the last input, 14 grain line,
// 15 end the piece, 16 end the run.
class DigitalCommands {
public:
    DigitalCommands() = default;
    virtual ~DigitalCommands() = default;

    void AddCommand(char key, long function);
    int GetCommandCount() const { return static_cast<int>(m_commands.size()); }
    DigitalCommand* GetCommand(int i) const { return m_commands[i].get(); }
    DigitalCommand* FindFunCommand(char key) const;
    // The function of the key's first binding, or -1.
    long FindFunID(char key) const;

    static int GetFunCount();
    static long GetFun(int i);
    static std::string GetFunName(long function);
    static long FindFun(const std::string& name);
    static int GetKeyCount();
    static char GetKey(int i);
    static std::string GetKeyName(long key);
    static char FindKey(const std::string& text);

private:
    std::vector<std::unique_ptr<DigitalCommand>> m_commands;
};
