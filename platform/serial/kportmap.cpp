/*
 * Maps a port name to a device path. Resolve upper-cases the name and looks for it among the
 * [Ports] keys of the SettingFile ini, ignoring case. When the file or the key is missing, it
 * falls back to numbered COM and LPT devices. SerialName builds from a number the name that
 * Resolve reads.
 */
#include "platform/serial/kportmap.h"

#include <QSettings>
#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/system/kprogramfolder.h"

namespace KPortMap {

namespace {

// The text is taken by value, so the caller's string is unchanged; the cast through unsigned char
// keeps toupper defined for bytes above 127.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The number after a prefix ("COM12" -> 12), or 0.
int NumberAfter(const std::string& name, std::string_view prefix) {
    // A name no longer than the prefix has no digits, so "COM" alone gives 0.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    int number = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto result = std::from_chars(first, last, number);
    // Trailing text ("COM1X"), a sign ("COM-1") or a zero ("COM0") all give 0, which Resolve reads
    // as no match.
    return result.ec == std::errc() && result.ptr == last && number > 0 ? number : 0;
}

}  // namespace

std::filesystem::path SettingFile() {
    return KProgramFolder::Get() / "SysData" / "ports.ini";
}

std::string SerialName(int port) {
    return "COM" + std::to_string(port);
}

std::filesystem::path Resolve(const std::string& portName) {
    const std::string name = Upper(portName);
    if (name.empty()) return {};
    const std::filesystem::path file = SettingFile();
    if (std::filesystem::exists(file)) {
        QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
        settings.beginGroup("Ports");
        for (const QString& key : settings.childKeys()) {
            if (Upper(key.toStdString()) == name) {
                return settings.value(key).toString().toStdString();
            }
        }
    }
    // Names count from 1 and devices from 0: "com3" is upper-cased to "COM3", n is 3, and the
    // result is /dev/ttyS2.
    if (const int n = NumberAfter(name, "COM")) return "/dev/ttyS" + std::to_string(n - 1);
    if (const int n = NumberAfter(name, "LPT")) return "/dev/usb/lp" + std::to_string(n - 1);
    return {};
}

}  // namespace KPortMap
