/*
 * Drives a digitizer document the way the host does, for tests. The constructor writes a selected
 * test profile before making the document, so the document reads that profile. Puck records are
 * decoded by the manager, shifted by the document origin and sent to the current tool's digitizer
 * calls, while mouse and key calls go straight to the current tool.
 */
#include "digitizer/testing/kdigitsession.h"

#include <charconv>

#include "core/model/geometry/kpoint.h"
#include "digitizer/device/kdigitmanager.h"
#include "digitizer/piece/kdlayer.h"

namespace {

// Ten device counts to a millimetre, so 12.5 mm becomes 125 counts.
constexpr int kCountsPerMillimetre = 10;

}  // namespace

// Written before the document reads the profiles.
void KDigitSession::WriteTestProfile() {
    DigitalObjectArray profiles;
    DigitalObject* profile = profiles.AddData();
    profile->SetName("测试板");
    profile->SetFormat(KDigitSession::kFormat);
    profile->SetStep(kCountsPerMillimetre);
    profile->SetUpLeft(1);
    profile->SetWidth(1200);
    profile->SetLength(1000);
    profiles.SetCurrData(0);
    profiles.SaveFile();
}

namespace {

// Five digits of device counts, zero-padded.
std::string Counts(double millimetres) {
    // Rounds half up and clamps negatives to 0: 12.34 mm gives 123.9, truncated to 123. Padding
    // adds zeros up to five digits, so 123 becomes 00123, while a longer number keeps all its
    // digits.
    long counts = static_cast<long>(millimetres * kCountsPerMillimetre + 0.5);
    if (counts < 0) counts = 0;
    char digits[16] = {};
    std::to_chars(digits, digits + sizeof digits, counts);
    std::string text(digits);
    return std::string(text.size() < 5 ? 5 - text.size() : 0, '0') + text;
}

}  // namespace

KDigitSession::KDigitSession(const std::string& name) : m_folder(name) {
    WriteTestProfile();
    m_doc = std::make_unique<KBaseDoc>();
}

KDigitSession::~KDigitSession() {
    // The tools go first: they may still reach the document and the view.
    m_commands.Empty();
}

KDigitSession::Puck KDigitSession::Press(long function, double x, double y) const {
    DigitalCommands& commands = m_doc->_GetDigitManager()->GetCommands();
    for (int i = 0; i < commands.GetCommandCount(); ++i) {
        const DigitalCommand* command = commands.GetCommand(i);
        // A key of 0 means the command has no key bound, so it is skipped; the first bound command
        // in registry order wins.
        if (command->function == function && command->key != 0) {
            return {function, command->key, x, y};
        }
    }
    return {function, '?', x, y};
}

std::string KDigitSession::Record(char key, double x, double y) {
    std::string record;
    // A key of 0 becomes a space. One more space fills the template's second key column and
    // another is the separator, so Record('1', 12, 3.5) gives "1  00120 00035\r".
    record += key ? key : ' ';
    record += "  ";
    return record + Counts(x) + " " + Counts(y) + "\r";
}

ITool& KDigitSession::Use(unsigned id, std::unique_ptr<ITool> tool) {
    ITool* raw = tool.get();
    m_commands.AddTool(id, std::move(tool), 0);
    // After the move the registry owns the tool, so the returned reference is valid only while the
    // tool stays registered.
    m_commands.SetCurrTool(id);
    return *raw;
}

void KDigitSession::Dispatch(const Puck& puck) {
    // Only an exact repeat of the previous puck is dropped, moves included; a different key at the
    // same place still goes through.
    if (m_last && m_last->function == puck.function && m_last->key == puck.key &&
        m_last->x == puck.x && m_last->y == puck.y) {
        return;
    }
    m_last = puck;
    ITool* tool = m_commands.GetCurrTool();
    if (!tool) return;
    const KPoint origin = m_doc->_GetDOrgion();
    // Board millimetres plus the document origin give world coordinates, and the fake view turns
    // these into device pixels for the tool.
    const KPoint world(puck.x + origin.x, puck.y + origin.y);
    const KDevicePoint client = m_view.ToDevice(world.x, world.y);
    const KPoint device(client.x, client.y);
    if (puck.key != 0) {
        tool->DigitPress(puck.function, static_cast<unsigned char>(puck.key), device, world);
    } else {
        tool->DigitMove(puck.function, 0, device, world);
    }
}

void KDigitSession::Dispatch(const std::vector<Puck>& pucks) {
    for (const Puck& puck : pucks) Dispatch(puck);
}

bool KDigitSession::DispatchRecord(const std::string& record) {
    long function = -1;
    char key = 0;
    double x = 0, y = 0;
    // A record that fails to decode is not dispatched and leaves the repeat check unchanged.
    if (!m_doc->_GetDigitManager()->DeCode(record, function, key, x, y)) return false;
    Dispatch(Puck{function, key, x, y});
    return true;
}

void KDigitSession::LeftDown(double x, double y, unsigned flags) {
    // Mouse positions are already in world millimetres, so no origin is added; only the device
    // point is derived.
    if (ITool* tool = Tool()) tool->OnLButtonDown(flags, m_view.ToDevice(x, y), KPoint(x, y));
}

void KDigitSession::LeftUp(double x, double y, unsigned flags) {
    if (ITool* tool = Tool()) tool->OnLButtonUp(flags, m_view.ToDevice(x, y), KPoint(x, y));
}

void KDigitSession::LeftDouble(double x, double y, unsigned flags) {
    if (ITool* tool = Tool()) tool->OnLButtonDblClk(flags, m_view.ToDevice(x, y), KPoint(x, y));
}

void KDigitSession::MouseMove(double x, double y, unsigned flags) {
    if (ITool* tool = Tool()) tool->OnMouseMove(flags, m_view.ToDevice(x, y), KPoint(x, y));
}

void KDigitSession::RightDown(double x, double y, unsigned flags) {
    if (ITool* tool = Tool()) tool->OnRButtonDown(flags, m_view.ToDevice(x, y), KPoint(x, y));
}

void KDigitSession::KeyDown(unsigned key) {
    if (ITool* tool = Tool()) tool->OnKeyDown(key, 1, 0);
}

void KDigitSession::KeyUp(unsigned key) {
    if (ITool* tool = Tool()) tool->OnKeyUp(key, 1, 0);
}
