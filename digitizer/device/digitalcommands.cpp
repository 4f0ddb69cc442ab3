/*
 * Keeps the key-to-function bindings in insertion order beside two fixed tables: thirteen function
 * codes with their names, and sixteen cursor key characters. The static lookups convert between an
 * index, a code or a key and its text; out-of-range or unknown input gives -1, an empty string or
 * the character 0.
 */
#include "digitizer/device/digitalcommands.h"

#include <array>

namespace {

struct Function {
    long code;
    const char* name;
};

// Codes 7, 8 and 10 have no entry, so GetFun(6) answers 9. FindFun gives -1 for any name not spelt
// exactly as here.
constexpr std::array<Function, 13> kFunctions = {{
    {1, "曲线点"},
    {2, "直线点"},
    {3, "外部标记点"},
    {4, "内部标记点"},
    {5, "开始放码点"},
    {6, "结束放码点"},
    {9, "封闭"},
    {11, "曲线自由点"},
    {12, "开始新裁片"},
    {13, "取消前次"},
    {14, "纱向"},
    {15, "彻底结束"},
    {16, "结束"},
}};

constexpr char kKeys[] = "0123456789ABCDEF";
constexpr int kKeyCount = 16;

}  // namespace

void DigitalCommands::AddCommand(char key, long function) {
    m_commands.push_back(std::make_unique<DigitalCommand>(DigitalCommand{key, function}));
}

// A linear scan from the front, so a key bound twice answers its earlier binding; entries left
// unbound hold key 0 and are found by a search for 0.
DigitalCommand* DigitalCommands::FindFunCommand(char key) const {
    for (const auto& command : m_commands) {
        if (command->key == key) return command.get();
    }
    return nullptr;
}

long DigitalCommands::FindFunID(char key) const {
    const DigitalCommand* command = FindFunCommand(key);
    return command ? command->function : -1;
}

int DigitalCommands::GetFunCount() {
    return static_cast<int>(kFunctions.size());
}

long DigitalCommands::GetFun(int i) {
    return i >= 0 && i < GetFunCount() ? kFunctions[i].code : -1;
}

std::string DigitalCommands::GetFunName(long function) {
    for (const Function& f : kFunctions) {
        if (f.code == function) return f.name;
    }
    return {};
}

long DigitalCommands::FindFun(const std::string& name) {
    for (const Function& f : kFunctions) {
        if (name == f.name) return f.code;
    }
    return -1;
}

int DigitalCommands::GetKeyCount() {
    return kKeyCount;
}

char DigitalCommands::GetKey(int i) {
    return i >= 0 && i < kKeyCount ? kKeys[i] : 0;
}

std::string DigitalCommands::GetKeyName(long key) {
    return std::string(1, static_cast<char>(key));
}

// Only the first character counts and the match is case-sensitive: "B2" gives 'B', "b" gives 0.
char DigitalCommands::FindKey(const std::string& text) {
    if (text.empty()) return 0;
    for (int i = 0; i < kKeyCount; ++i) {
        if (text[0] == kKeys[i]) return kKeys[i];
    }
    return 0;
}
