#pragma once

#include <filesystem>
#include <string>

// Port names ("COM2", "LPT1") to device paths. The setting is the [Ports]
// section of "SysData/ports.ini" beside the program (NAME=/dev/path, names
// in any case); a name it does not list falls back to the usual device:
// COMn is /dev/ttyS(n-1), LPTn is /dev/usb/lp(n-1). Other names map to
// nothing.
namespace KPortMap {

std::filesystem::path Resolve(const std::string& portName);
// The port name of a port number: 2 is "COM2".
std::string SerialName(int port);
std::filesystem::path SettingFile();

}  // namespace KPortMap
