#include "plotserver/settings/poltobjectarray.h"

#include <cstring>

#include "platform/file/kfile.h"
#include "plotserver/settings/programfolder.h"

namespace {

// The header starts with these eleven bytes, including the terminating zero, and Load compares all
// of them.
constexpr char kSignature[11] = {'P', 'o', 'l', 't', 'O', 'b', 'j', 'e', 'c', 't', '\0'};
// The smallest record of any version: eleven empty strings, ten integers,
// the parity byte and one double.
constexpr size_t kSmallestRecordBytes = 11 * 4 + 10 * 4 + 1 + 8;

}  // namespace

// An empty list also has no current profile.
void PoltObjectArray::Empty() {
    m_profiles.clear();
    m_current = -1;
}

PoltObject* PoltObjectArray::GetAt(int index) {
    return index < 0 || index >= GetCount() ? nullptr : &m_profiles[static_cast<size_t>(index)];
}

const PoltObject* PoltObjectArray::GetAt(int index) const {
    return index < 0 || index >= GetCount() ? nullptr : &m_profiles[static_cast<size_t>(index)];
}

// Header layout: signature, version double, current index, four reserved bytes, profile count,
// then the current index again. The second copy is the one that counts, as it overwrites the
// first.
bool PoltObjectArray::Load(KFile& file) {
    Empty();
    char signature[sizeof(kSignature)] = {};
    double version = 0;
    int32_t current = -1;
    int32_t count = 0;
    char reserved[4];
    if (!file.ReadBytes(signature, sizeof(signature)) ||
        std::memcmp(signature, kSignature, sizeof(kSignature)) != 0) {
        return false;
    }
    file.ReadDouble(version);
    file.ReadInt(current);
    file.ReadBytes(reserved, sizeof(reserved));
    // The smallest record size of 93 bytes (44 + 40 + 1 + 8) lets the count be checked against
    // what the rest of the file can hold.
    file.ReadCount(count, kSmallestRecordBytes);
    file.ReadInt(current);
    if (!file.ok()) return false;
    // A count of zero or less gives an empty list, and the load still succeeds.
    if (count < 1) return true;
    m_profiles.resize(static_cast<size_t>(count));
    // Kept only within -1..count-1. For example, with 3 profiles a stored index of 5 or -2 becomes
    // -1.
    m_current = current >= -1 && current < count ? current : -1;
    for (PoltObject& profile : m_profiles) {
        if (!profile.Load(file, version)) return false;
    }
    return true;
}

// Always writes version 4.0 and, as Load expects, the current index twice.
bool PoltObjectArray::Save(KFile& file) const {
    file.WriteBytes(kSignature, sizeof(kSignature));
    file.WriteDouble(kVersion);
    file.WriteInt(m_current);
    file.WriteInt(0);  // reserved
    file.WriteInt(GetCount());
    file.WriteInt(m_current);
    for (const PoltObject& profile : m_profiles) {
        if (!profile.Save(file)) return false;
    }
    return file.ok();
}

std::filesystem::path PoltObjectArray::FilePath() {
    return ProgramFolder() / "SysData" / "Polts.PST";
}

// A missing or unopenable file leaves an empty list and reports failure.
bool PoltObjectArray::LoadFile() {
    KFile file;
    if (!file.Open(FilePath())) {
        Empty();
        return false;
    }
    return Load(file);
}

// The whole image is built before anything touches the disk, so a failure there returns false
// without creating a folder or a file.
bool PoltObjectArray::SaveFile() const {
    KFile file;
    if (!Save(file)) return false;
    std::error_code error;
    // The error-code overload never throws, and a folder that already exists is not an error.
    std::filesystem::create_directories(FilePath().parent_path(), error);
    return file.SaveAs(FilePath());
}
