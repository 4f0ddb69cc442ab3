/*
 * Ties the cursor-key bindings, the digitizer profiles and a scale together: a record is decoded
 * by the current profile, divided by the scale, and its key is looked up in the bindings to give a
 * function code. The constructor installs the default bindings before reading the settings file,
 * because loading only overwrites an equal number of existing bindings; the profiles come from
 * their own file. A settings editor can be installed as a plain function and is run by EditDIGIT.
 */
#include "digitizer/device/kdigitmanager.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"

namespace {

constexpr std::string_view kDigitManagerMagic = "DigitManager";

// Shared by every manager; while none is installed, EditDIGIT answers 0.
KDigitManager::Editor g_editor = nullptr;

}  // namespace

int KDigitManager::EditDIGIT() {
    return g_editor ? g_editor(*this) : 0;
}

void KDigitManager::InstallEditor(Editor editor) {
    g_editor = editor;
}

KDigitManager::KDigitManager() {
    InitCommand();
    LoadFile();
    m_profiles.LoadFile();
}

KDigitManager::~KDigitManager() = default;

void KDigitManager::InitCommand() {
    const DigitalCommand bindings[] = {
        {'0', 1},  {'1', 2},  {'2', 3},  {'3', 4},  {'4', 5},  {'5', 6},  {'8', 9},
        {'9', 11}, {'B', 12}, {'C', 13}, {'D', 14}, {'E', 15}, {'F', 16},
    };
    for (const DigitalCommand& binding : bindings) {
        m_commands.AddCommand(binding.key, binding.function);
    }
}

// A scale of 0 counts as 1, so nothing is divided by zero; with scale 2 a board length of 1000
// reports 500.
double KDigitManager::GetScale() const {
    return m_scale == 0 ? 1.0 : m_scale;
}

DigitalObject* KDigitManager::GetSelDigit() {
    return m_profiles.GetAtData(m_profiles.GetCurrData());
}

const DigitalObject* KDigitManager::GetSelDigit() const {
    return m_profiles.GetAtData(m_profiles.GetCurrData());
}

long KDigitManager::GetMetricLength() const {
    const DigitalObject* profile = GetSelDigit();
    return profile ? static_cast<long>(profile->GetLength() / GetScale()) : 0;
}

long KDigitManager::GetMetricWidth() const {
    const DigitalObject* profile = GetSelDigit();
    return profile ? static_cast<long>(profile->GetWidth() / GetScale()) : 0;
}

int KDigitManager::DeCode(const std::string& record, long& function, char& key, double& x,
                          double& y) const {
    const DigitalObject* profile = GetSelDigit();
    if (!profile || !profile->DeCode(record, key, x, y)) return 0;
    x /= GetScale();
    y /= GetScale();
    // A record whose code matches no key yields key 0, which finds a binding only if one was left
    // unbound; otherwise the function is -1.
    function = m_commands.FindFunID(key);
    return 1;
}

// Multiplies by the current profile's step, undoing the division in DigitalObject::DeCode but not
// the scale: 123.4 at step 10 becomes 1234. With no current profile nothing changes.
void KDigitManager::IToD(double& x, double& y) const {
    const DigitalObject* profile = GetSelDigit();
    if (!profile) return;
    x *= profile->GetStepValue();
    y *= profile->GetStepValue();
}

int KDigitManager::SaveFile(KFile* file) const {
    file->WriteBytes(kDigitManagerMagic);
    file->WriteDouble(kVersion);
    file->WriteInt(m_commands.GetCommandCount());
    for (int i = 0; i < m_commands.GetCommandCount(); ++i) {
        const DigitalCommand* command = m_commands.GetCommand(i);
        file->WriteBytes(&command->key, 1);
        file->WriteInt(static_cast<int32_t>(command->function));
    }
    file->WriteDouble(m_scale);
    return file->ok() ? 1 : 0;
}

int KDigitManager::LoadFile(KFile* file) {
    std::string magic;
    if (!file->ReadBytes(magic, kDigitManagerMagic.size()) || magic != kDigitManagerMagic) return 0;
    double version = 0;
    int32_t count = 0;
    if (!file->ReadDouble(version) || !file->ReadInt(count)) return 0;
    // A file with a different number of bindings is refused whole, so the bindings from
    // InitCommand stay.
    if (count != m_commands.GetCommandCount()) return 0;
    std::vector<DigitalCommand> read(static_cast<size_t>(count));
    for (DigitalCommand& command : read) {
        int32_t function = 0;
        file->ReadBytes(&command.key, 1);
        file->ReadInt(function);
        command.function = function;
    }
    double scale = 0;
    file->ReadDouble(scale);
    // Bindings and scale are replaced only after every field was read and the scale is finite; the
    // bindings are overwritten in place, keeping their order.
    if (!file->ok() || !std::isfinite(scale)) return 0;
    for (int i = 0; i < count; ++i) *m_commands.GetCommand(i) = read[i];
    m_scale = scale;
    return 1;
}

std::filesystem::path KDigitManager::FilePath() {
    return KProgramFolder::Get() / "SysData" / "DigSetting";
}

int KDigitManager::SaveFile() const {
    KFile file;
    return SaveFile(&file) && file.SaveAs(FilePath()) ? 1 : 0;
}

int KDigitManager::LoadFile() {
    KFile file;
    if (!file.Open(FilePath())) return 0;
    return LoadFile(&file);
}
