/*
 * Connects the plotter setup dialog's controls with the caller's values and with the current
 * profile of the profile list. Open turns the caller's numbers into control texts and calls
 * ShowProfile, which maps the profile's port setting, page size and resolutions onto list indexes
 * and texts. ApplyProfile maps them back, refuses zero sizes or resolutions, and saves the
 * profiles file. ChangePlotter applies the edits to the old profile before it switches. Ok checks
 * both resolution texts, applies the profile and parses the caller's values back. The profile
 * steps do nothing without List or without a current profile.
 */
#include "plotserver/devices/poltsetuppresenter.h"

#include <string>

#include "platform/text/knumbertext.h"
#include "platform/ui/kdialognumber.h"
#include "platform/ui/kprompt.h"
#include "plotserver/settings/poltobjectarray.h"

namespace {

// Parity letters by list index; index kParityOther, the fifth entry of ParityItems, stands for any
// other letter and is stored back as 'N'.
constexpr char kParityLetters[] = {'E', 'O', 'M', 'S'};
constexpr int kParityOther = 4;
// Data-bit list index 0 means 4 bits, so DataBits 8 shows as index 4, the last entry of
// DataBitItems.
constexpr int kFirstDataBits = 4;

std::string Decimal(int32_t value) { return std::to_string(value); }

}  // namespace

const std::vector<std::string>& PoltSetupPresenter::PortItems() {
    // Index i here is profile port i + 1: COM1 is port 1 and LPT1 is port 5.
    static const std::vector<std::string> items{"COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::BaudItems() {
    static const std::vector<std::string> items{"2400", "4800", "9600", "19200"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::ParityItems() {
    // The first four entries follow kParityLetters (E, O, M, S); the fifth covers every other
    // parity.
    static const std::vector<std::string> items{"E 偶校验", "O 奇校验", "M 标号校验", "S 空格校验",
                                                "N 无校验"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::DataBitItems() {
    // Index plus kFirstDataBits is the stored bit count.
    static const std::vector<std::string> items{"4", "5", "6", "7", "8"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::StopBitItems() {
    // Index plus one is the stored stop-bit count.
    static const std::vector<std::string> items{"1", "2"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::PageLengthItems() {
    static const std::vector<std::string> items{"400", "500",  "600",  "700",  "800",
                                                "900", "1000", "1500", "1600", "1800"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::PageWidthItems() {
    static const std::vector<std::string> items{"500",  "600",  "800",  "1000", "1200",
                                                "1500", "1600", "1800", "2000", "2400"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::ScaleItems() {
    // Written in FormatScale's form, so ParseScale reads any of them back, e.g. "25%" gives 0.25.
    static const std::vector<std::string> items{"100%", "80%", "50%", "30%", "25%", "20%", "10%"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::MarginItems() {
    static const std::vector<std::string> items{"10", "20", "30", "40", "50", "60", "70", "80"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::FontItems() {
    static const std::vector<std::string> items{"8", "12", "16", "20", "24", "26", "30"};
    return items;
}
const std::vector<std::string>& PoltSetupPresenter::HandshakeItems() {
    // The index is stored unchanged as the profile's Handshake value.
    static const std::vector<std::string> items{"无握手协议", "XON/XOFF握手协议", "RTS或CTS握手协议",
                                                "RTS和CTS握手协议"};
    return items;
}

std::vector<std::string> PoltSetupPresenter::PlotterNames() const {
    std::vector<std::string> names;
    // No list gives an empty name list.
    if (!List) return names;
    for (int i = 0; i < List->GetCount(); ++i) names.push_back(List->GetAt(i)->GetTypeName());
    return names;
}

std::string PoltSetupPresenter::FormatScale(double scale) {
    return KNumberText::FormatTrimmed(scale * 100) + "%";
}

double PoltSetupPresenter::ParseScale(const std::string& text) {
    std::string_view trimmed = KNumberText::Trim(text);
    if (!trimmed.empty() && trimmed.back() == '%') trimmed.remove_suffix(1);
    // Example: " 50% " trims to "50%", drops the "%" and gives 50 × 0.01 = 0.5; a second "%" would
    // stay in the text passed to ParseDouble.
    return KNumberText::ParseDouble(trimmed) * 0.01;
}

void PoltSetupPresenter::Open() {
    // Starts from default controls, so nothing from an earlier opening survives and lists without
    // a value are back at -1.
    m_controls = Controls();
    // No list leaves the plotter list without selection.
    m_controls.plotter = List ? List->GetCurrent() : -1;
    m_controls.topMargin = Decimal(TopMargin);
    m_controls.leftMargin = Decimal(LeftMargin);
    m_controls.scale = FormatScale(Scale);
    m_controls.font = Decimal(FontSize);
    m_controls.fixed = FontFixed != 0;
    ShowProfile();
    // Each opening starts in the short form.
    m_fullForm = false;
}

void PoltSetupPresenter::ShowProfile() {
    const PoltObject* profile = List ? List->GetCurrentProfile() : nullptr;
    if (!profile) return;
    const PortSetting& port = *profile->GetPortSetting();
    // Port 5 (LPT1) shows as index 4.
    m_controls.port = port.Port - 1;
    m_controls.dataBits = port.DataBits - kFirstDataBits;
    m_controls.stopBits = port.StopBits - 1;
    m_controls.handshake = port.Handshake;
    // Parity starts at the "other" entry and moves to the matching letter's index; a letter
    // outside E, O, M and S, such as 'N', stays at index 4.
    m_controls.parity = kParityOther;
    for (int i = 0; i < kParityOther; ++i) {
        if (port.Parity == kParityLetters[i]) m_controls.parity = i;
    }
    // The baud rate is a text, so a rate outside BaudItems still shows.
    m_controls.baud = Decimal(port.BaudRate);
    m_controls.pageLength = Decimal(profile->GetPageLength());
    m_controls.pageWidth = Decimal(profile->GetPageWidth());
    m_controls.resolutionX = KNumberText::FormatTrimmed(profile->GetResolutionX());
    m_controls.resolutionY = KNumberText::FormatTrimmed(profile->GetResolutionY());
}

int PoltSetupPresenter::ApplyProfile() {
    PoltObject* profile = List ? List->GetCurrentProfile() : nullptr;
    if (!profile) return 0;
    PortSetting& port = *profile->GetPortSetting();
    const Controls& c = m_controls;
    // Each list field is the reverse of ShowProfile's mapping (index 4 gives port 5); -1 keeps the
    // stored field.
    if (c.port >= 0) port.Port = c.port + 1;
    if (c.dataBits >= 0) port.DataBits = c.dataBits + kFirstDataBits;
    if (c.stopBits >= 0) port.StopBits = c.stopBits + 1;
    if (c.handshake >= 0) port.Handshake = c.handshake;
    // Index 4 or above stores 'N'.
    if (c.parity >= 0) port.Parity = c.parity < kParityOther ? kParityLetters[c.parity] : 'N';
    // The baud text is taken without a selection check; a text that parses to zero is stored as it
    // is.
    port.BaudRate = KNumberText::ParseInt(c.baud);

    const int32_t length = KNumberText::ParseInt(c.pageLength);
    const int32_t width = KNumberText::ParseInt(c.pageWidth);
    const double resolutionX = KNumberText::ParseDouble(c.resolutionX);
    const double resolutionY = KNumberText::ParseDouble(c.resolutionY);
    // Sizes and resolutions divide the plot later: zero never reaches the
    // profile.
    if (length == 0 || width == 0 || resolutionX == 0 || resolutionY == 0) {
        KPrompt::Message(kZeroMessage);
        return 0;
    }
    profile->SetPageSize(length, width);
    profile->SetResolutionX(resolutionX);
    profile->SetResolutionY(resolutionY);
    // Only a complete apply saves the profiles file.
    List->SaveFile();
    return 1;
}

void PoltSetupPresenter::ChangePlotter(int index) {
    if (!List || index < 0 || index >= List->GetCount()) return;
    // The result is not checked: after a zero-value message the old profile keeps its sizes, and
    // the switch still happens.
    ApplyProfile();
    List->SetCurrent(index);
    m_controls.plotter = index;
    // The newly chosen profile replaces the edits in the controls.
    ShowProfile();
}

bool PoltSetupPresenter::Ok() {
    // Cleared on every call, so a refusal from an earlier OK does not stay.
    m_refused = 0;
    // The resolution edits are bound to numbers: a text that is none stops OK
    // before anything is taken. Without a profile they show nothing to check.
    if (List && List->GetCurrentProfile()) {
        // Only the check's verdict is used; the parsed value is discarded.
        double resolution = 0;
        if (!KDialogNumber::Check(m_controls.resolutionX, resolution)) {
            m_refused = kIdResolutionX;
        } else if (!KDialogNumber::Check(m_controls.resolutionY, resolution)) {
            m_refused = kIdResolutionY;
        }
        if (m_refused != 0) return false;
    }
    // Its result is not checked: after the zero-value message Ok still reads the caller's values
    // and returns true.
    ApplyProfile();
    TopMargin = KNumberText::ParseInt(m_controls.topMargin);
    LeftMargin = KNumberText::ParseInt(m_controls.leftMargin);
    // The scale text goes back to a factor, e.g. "80%" gives 0.8.
    Scale = ParseScale(m_controls.scale);
    FontSize = KNumberText::ParseInt(m_controls.font);
    FontFixed = m_controls.fixed ? 1 : 0;
    return true;
}

bool PoltSetupPresenter::ShowDeviceName() const {
    const PoltObject* profile = List ? List->GetCurrentProfile() : nullptr;
    if (!profile) return false;
    KPrompt::Message(profile->GetDeviceName(), kDeviceNameCaption);
    return true;
}
