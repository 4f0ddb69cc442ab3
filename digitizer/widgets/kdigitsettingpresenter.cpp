/*
 * Holds the settings dialog's values as plain strings and list indexes, and moves them to and from
 * the manager's profiles, command bindings and input scale. Open reads the current profile, the
 * first function's key and the scale. SelectProfile stores the old profile before loading the new
 * one, and SelectFunction and SelectKey read and write the manager's command table at once. Ok
 * writes the scale and the profile, then saves both files; Cancel reads them back, undoing
 * whatever was already written to the manager in memory. Serial fields map to list indexes by
 * fixed offsets.
 */
#include "digitizer/widgets/kdigitsettingpresenter.h"

#include <charconv>

#include "core/model/base/kstring.h"
#include "core/model/values/knumbertext.h"
#include "digitizer/device/kdigitmanager.h"
#include "platform/ui/kprompt.h"

namespace {

// "%f": six decimals.
constexpr int kScaleDecimals = 6;
// The manager keeps the scale as a fraction; the dialog shows it as a percentage.
constexpr double kPercent = 100.0;

// 24 characters hold any 64-bit long with its sign, so to_chars cannot run short. For example, -5
// gives "-5".
std::string Whole(long value) {
    char digits[24] = {};
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

// An out-of-range value becomes -1, which the dialog shows as no selection. For example, port 6
// gives index 5 of 4, so -1.
int IndexIn(int value, int count) {
    return value >= 0 && value < count ? value : -1;
}

}  // namespace

const char* const KDigitSettingPresenter::kZeroMessage = "宽度,长度,分辨率不能为零!";

// Each list is built once. Its positions match stored values through the offsets in LoadProfile
// and StoreProfile.
const std::vector<std::string>& KDigitSettingPresenter::Ports() {
    static const std::vector<std::string> list{"COM1", "COM2", "COM3", "COM4"};
    return list;
}
const std::vector<std::string>& KDigitSettingPresenter::Scales() {
    static const std::vector<std::string> list{"100%", "80%", "50%", "30%", "25%", "20%", "10%"};
    return list;
}
const std::vector<std::string>& KDigitSettingPresenter::Lengths() {
    static const std::vector<std::string> list{"300",  "500",  "700",  "900", "1100",
                                               "1300", "1500", "1700", "2000"};
    return list;
}
const std::vector<std::string>& KDigitSettingPresenter::Widths() {
    static const std::vector<std::string> list{"300", "400", "500", "600", "700",
                                               "800", "900", "1000", "1500"};
    return list;
}
const std::vector<std::string>& KDigitSettingPresenter::Bauds() {
    static const std::vector<std::string> list{"2400", "4800", "9600", "19200", "38400"};
    return list;
}
const std::vector<std::string>& KDigitSettingPresenter::Parities() {
    static const std::vector<std::string> list{"NONE", "EVEN", "ODD"};
    return list;
}
const std::vector<std::string>& KDigitSettingPresenter::DataBits() {
    static const std::vector<std::string> list{"5", "6", "7", "8"};
    return list;
}
const std::vector<std::string>& KDigitSettingPresenter::StopBits() {
    static const std::vector<std::string> list{"1", "2"};
    return list;
}

// Rebuilt on each call from DigitalCommands. Position i holds GetFun(i), so a combo index is also
// an index for GetFun.
std::vector<std::string> KDigitSettingPresenter::Functions() {
    std::vector<std::string> names;
    for (int i = 0; i < DigitalCommands::GetFunCount(); ++i) {
        names.push_back(DigitalCommands::GetFunName(DigitalCommands::GetFun(i)));
    }
    return names;
}

// Position i holds GetKey(i)'s name. SelectKey maps a chosen name back to a key through FindKey.
std::vector<std::string> KDigitSettingPresenter::Keys() {
    std::vector<std::string> names;
    for (int i = 0; i < DigitalCommands::GetKeyCount(); ++i) {
        names.push_back(DigitalCommands::GetKeyName(DigitalCommands::GetKey(i)));
    }
    return names;
}

// from_chars accepts a leading '-' but not '+', so one '+' is skipped here. Digits stop at the
// first other character: "500mm" gives 500, while "abc", an empty text and an out-of-range number
// give 0. "-3" gives -3, which StoreProfile then refuses.
long KDigitSettingPresenter::ReadWhole(const std::string& text) {
    size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return 0;
    if (text[i] == '+') ++i;
    long value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

// Both ends are trimmed first, so the percent sign is found even when blanks follow it. For
// example, "80%" becomes "80", and 80 / 100 is 0.8.
double KDigitSettingPresenter::ReadScale(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return 0;
    std::string number = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // Only a percent sign goes: "100" typed without one is 100 per cent.
    if (!number.empty() && number.back() == '%') number.pop_back();
    return KString::GetLeadingValue(number) / kPercent;
}

// 0.2 times 100 is printed as 20.000000. The trim shortens that to 20 before the sign is added,
// giving "20%".
std::string KDigitSettingPresenter::FormatScale(double scale) {
    std::string text = FormatFixed(scale * kPercent, kScaleDecimals);
    KString::TrimNumberString(text);
    return text + "%";
}

// Everything is reset, so reopening never shows stale values. function is 0 before the manager
// check, so the function list selects its first item even without a manager.
void KDigitSettingPresenter::Open() {
    m_controls = Controls{};
    m_advanced = false;
    m_controls.function = 0;
    if (!m_manager) return;
    DigitalObjectArray& profiles = m_manager->GetDigitObjectA();
    for (int i = 0; i < profiles.GetDataCount(); ++i) {
        m_controls.profileNames.push_back(profiles.GetAtData(i)->GetName());
    }
    m_controls.profile = IndexIn(profiles.GetCurrData(), profiles.GetDataCount());
    SelectFunction(0);
    m_controls.scale = FormatScale(m_manager->GetScale());
    LoadProfile();
}

// Stored serial values are 1-based for port and stop bits and start at 5 for data bits. For
// example, dataBits 8 gives index 3, which is "8". Any parity other than 'E' or 'O' shows as NONE.
// Baud is kept as text, so a rate missing from the list still shows.
void KDigitSettingPresenter::LoadProfile() {
    const DigitalObject* profile =
        m_manager ? m_manager->GetDigitObjectA().GetAtData(m_controls.profile) : nullptr;
    if (!profile) return;
    const CPortSetting& line = profile->GetSetting();
    m_controls.length = Whole(profile->GetLength());
    m_controls.width = Whole(profile->GetWidth());
    m_controls.step = Whole(profile->GetStep());
    m_controls.inch = profile->GetInch() != 0;
    m_controls.port = IndexIn(line.port - 1, static_cast<int>(Ports().size()));
    m_controls.dataBits = IndexIn(line.dataBits - 5, static_cast<int>(DataBits().size()));
    m_controls.stopBits = IndexIn(line.stopBits - 1, static_cast<int>(StopBits().size()));
    m_controls.parity = line.parity == 'E' ? 1 : line.parity == 'O' ? 2 : 0;
    m_controls.baud = Whole(line.baud);
    m_controls.format = profile->GetFormat();
    m_controls.upLeft = profile->GetUpLeft() != 0;
}

// All three sizes are checked before anything is written, so a refusal leaves the profile exactly
// as it was.
int KDigitSettingPresenter::StoreProfile() {
    DigitalObject* profile =
        m_manager ? m_manager->GetDigitObjectA().GetAtData(m_controls.profile) : nullptr;
    if (!profile) return 1;
    const long length = ReadWhole(m_controls.length);
    const long width = ReadWhole(m_controls.width);
    const long step = ReadWhole(m_controls.step);
    // No board or resolution is negative either.
    if (length <= 0 || width <= 0 || step <= 0) {
        KPrompt::Message(kZeroMessage);
        return 0;
    }
    profile->SetLength(static_cast<int>(length));
    profile->SetWidth(static_cast<int>(width));
    profile->SetStep(static_cast<int>(step));
    profile->SetInch(m_controls.inch ? 1 : 0);
    CPortSetting& line = profile->GetSetting();
    // The inverse of LoadProfile's offsets: index 1 of the parity list writes 'E', and index 0 of
    // the port list writes port 1.
    line.port = m_controls.port + 1;
    line.dataBits = m_controls.dataBits + 5;
    line.stopBits = m_controls.stopBits + 1;
    line.parity = m_controls.parity == 1 ? 'E' : m_controls.parity == 2 ? 'O' : 'N';
    line.baud = static_cast<int32_t>(ReadWhole(m_controls.baud));
    profile->SetUpLeft(m_controls.upLeft ? 1 : 0);
    return 1;
}

// The store goes to the profile still in m_controls.profile, the old one, because Pull leaves that
// index alone. Its result is ignored, so a refusal does not stop the switch. SetCurrData changes
// the manager's current profile before OK.
void KDigitSettingPresenter::SelectProfile(int index) {
    if (!m_manager || index < 0) return;
    StoreProfile();
    m_manager->GetDigitObjectA().SetCurrData(index);
    m_controls.profile = IndexIn(index, m_manager->GetDigitObjectA().GetDataCount());
    LoadProfile();
}

// The index is kept even when it is out of range, so Push shows what was picked. The first command
// with this function supplies the key; with none, the key shown stays as it was, and a bound key
// missing from the key list gives -1.
void KDigitSettingPresenter::SelectFunction(int index) {
    m_controls.function = index;
    if (!m_manager || index < 0 || index >= DigitalCommands::GetFunCount()) return;
    const long function = DigitalCommands::GetFun(index);
    DigitalCommands& commands = m_manager->GetCommands();
    const DigitalCommand* binding = nullptr;
    for (int i = 0; i < commands.GetCommandCount() && !binding; ++i) {
        if (commands.GetCommand(i)->function == function) binding = commands.GetCommand(i);
    }
    if (!binding) return;
    m_controls.key = -1;
    for (int i = 0; i < DigitalCommands::GetKeyCount(); ++i) {
        if (DigitalCommands::GetKey(i) == binding->key) m_controls.key = i;
    }
}

// Only the first command with the chosen function is rebound. When no command has that function,
// only the control changes.
void KDigitSettingPresenter::SelectKey(int index) {
    m_controls.key = index;
    const int function = m_controls.function;
    if (!m_manager || function < 0 || function >= DigitalCommands::GetFunCount()) return;
    if (index < 0 || index >= DigitalCommands::GetKeyCount()) return;
    DigitalCommands& commands = m_manager->GetCommands();
    for (int i = 0; i < commands.GetCommandCount(); ++i) {
        DigitalCommand* binding = commands.GetCommand(i);
        if (binding->function == DigitalCommands::GetFun(function)) {
            binding->key = DigitalCommands::FindKey(Keys()[index]);
            return;
        }
    }
}

// The scale is set before the profile check, so a refused OK has already changed the manager's
// scale in memory. Without a manager, true lets the dialog close.
bool KDigitSettingPresenter::Ok() {
    if (!m_manager) return true;
    m_manager->SetScale(ReadScale(m_controls.scale));
    if (!StoreProfile()) return false;
    m_manager->GetDigitObjectA().SaveFile();
    m_manager->SaveFile();
    return true;
}

// Reading the files back drops every in-memory change made since Open, including key bindings, the
// current profile and the scale.
void KDigitSettingPresenter::Cancel() {
    if (!m_manager) return;
    m_manager->GetDigitObjectA().LoadFile();
    m_manager->LoadFile();
}
