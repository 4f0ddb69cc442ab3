/*
 * Keeps the profiles in a vector with the index of the current one, and writes them as one file: a
 * ten-byte magic (nine letters and a zero byte), the version as a double, the current index and
 * the count each in an eight-byte slot, then the profile records. Loading builds the whole list
 * aside and moves it in only after every record was read.
 */
#include "digitizer/device/digitalobjectarray.h"

#include <string>

#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"

namespace {

constexpr std::string_view kDigitalObjectMagic{"DigObject\0", 10};
// The smallest profile records: seven empty strings and the fixed fields.
constexpr size_t kSmallestRecord = 7 * 4 + 4 + 16 + 32 + 6 * 4 + 4 + 4 * 4 + 2 * 4 + 1 + 2 * 4;
// The 2.0 and older records: 117 bytes against the 141 of kSmallestRecord, with sixteen key and
// code pairs, one 'A' column and no up-left flag counted.
constexpr size_t kSmallestOldRecord = 7 * 4 + 4 + 16 * 2 + 4 + 4 * 4 + 6 * 4 + 1 + 2 * 4;

// A 32-bit value followed by 4 bytes that carry nothing.
bool ReadSlot(KFile* file, int32_t& value) {
    int32_t unused = 0;
    return file->ReadInt(value) && file->ReadInt(unused);
}

}  // namespace

DigitalObject* DigitalObjectArray::GetAtData(int i) {
    return i >= 0 && i < GetDataCount() ? &m_data[i] : nullptr;
}

const DigitalObject* DigitalObjectArray::GetAtData(int i) const {
    return i >= 0 && i < GetDataCount() ? &m_data[i] : nullptr;
}

void DigitalObjectArray::SetCurrData(int i) {
    m_current = i < GetDataCount() ? i : -1;
}

// emplace_back may reallocate, so pointers from GetAtData taken before this call must not be used
// after it.
DigitalObject* DigitalObjectArray::AddData() {
    m_data.emplace_back();
    ++m_current;
    return &m_data.back();
}

void DigitalObjectArray::RemoveAtData(int i) {
    if (i < 0 || i >= GetDataCount()) return;
    m_data.erase(m_data.begin() + i);
    --m_current;
}

void DigitalObjectArray::Empty() {
    m_data.clear();
    m_current = -1;
}

int DigitalObjectArray::SaveFile(KFile* file) const {
    file->WriteBytes(kDigitalObjectMagic);
    file->WriteDouble(DigitalObject::kVersion);
    file->WriteInt(m_current);
    // The zero words pad the current index and the count to the eight-byte slots ReadSlot reads
    // back.
    file->WriteInt(0);
    file->WriteInt(GetDataCount());
    file->WriteInt(0);
    for (const DigitalObject& profile : m_data) profile.SaveFile(file);
    return file->ok() ? 1 : 0;
}

int DigitalObjectArray::LoadFile(KFile* file) {
    Empty();
    std::string magic;
    if (!file->ReadBytes(magic, kDigitalObjectMagic.size()) || magic != kDigitalObjectMagic) return 0;
    double version = 0;
    int32_t current = -1;
    int32_t count = 0;
    if (!file->ReadDouble(version) || !ReadSlot(file, current) || !ReadSlot(file, count)) return 0;
    m_current = current;
    if (count < 1) return 1;
    // A version we do not know reads no records; its count is held to what
    // the smaller known record would take, so a file cannot ask for endless
    // profiles.
    const size_t smallest = version == DigitalObject::kVersion ? kSmallestRecord : kSmallestOldRecord;
    // Example: 1000 bytes left in a version 3.0 file hold at most 1000 / 141 = 7 records, so a
    // count of 8 is refused before any profile is built.
    if (static_cast<size_t>(count) > file->Remaining() / smallest) {
        Empty();
        return 0;
    }
    std::vector<DigitalObject> read(static_cast<size_t>(count));
    for (DigitalObject& profile : read) {
        if (!profile.LoadFile(file, version)) {
            Empty();
            return 0;
        }
    }
    m_data = std::move(read);
    return 1;
}

std::filesystem::path DigitalObjectArray::FilePath() {
    return KProgramFolder::Get() / "SysData" / "Digits.DST";
}

int DigitalObjectArray::SaveFile() const {
    KFile file;
    return SaveFile(&file) && file.SaveAs(FilePath()) ? 1 : 0;
}

int DigitalObjectArray::LoadFile() {
    KFile file;
    if (!file.Open(FilePath())) return 0;
    return LoadFile(&file);
}
