/*
 * Routes every read of the older marker file through one KFile, whose failure flag is the single
 * error state. The plain reads pass the file's result on. ReadCount, ReadDoubles and CheckIndex
 * add bounds the format lacks and set the flag through Fail. TakeRecord spends a per-file record
 * budget that ReadList draws on.
 */
#include "apps/layport/mak/kmakreader.h"

#include "platform/file/kfile.h"

KMakReader::KMakReader(KFile& file, double version)
    : m_file(file), m_version(version), m_recordBudget(file.GetLength()) {}

bool KMakReader::ReadInt(int32_t& value) {
    return m_file.ReadInt(value);
}

bool KMakReader::ReadDouble(double& value) {
    return m_file.ReadDouble(value);
}

bool KMakReader::ReadText(std::string& text) {
    return m_file.ReadText(text);
}

bool KMakReader::ReadBytes(void* data, size_t size) {
    return m_file.ReadBytes(data, size);
}

// For example, 10 records of 16 bytes with 100 bytes left fails, since 10 > 100 / 16 = 6. A
// recordBytes of 0 is treated as 1, so the division is never by zero.
bool KMakReader::ReadCount(int32_t& count, size_t recordBytes) {
    int32_t read = 0;
    if (!m_file.ReadInt(read)) {
        return false;
    }
    if (read <= 0) {
        count = 0;
        return true;
    }
    const size_t unit = recordBytes == 0 ? 1 : recordBytes;
    if (static_cast<size_t>(read) > m_file.Remaining() / unit) {
        return Fail();
    }
    count = read;
    return true;
}

bool KMakReader::ReadDoubles(std::vector<double>& values, int32_t count) {
    if (count <= 0) {
        return ok();
    }
    // This is the same bound as ReadCount with eight bytes per double. A count of zero or less
    // leaves values as they were.
    if (static_cast<size_t>(count) > m_file.Remaining() / sizeof(double)) {
        return Fail();
    }
    values.resize(static_cast<size_t>(count));
    for (double& value : values) {
        m_file.ReadDouble(value);
    }
    return ok();
}

bool KMakReader::CheckIndex(int32_t index, size_t size) {
    if (index < 0 || static_cast<size_t>(index) >= size) {
        return Fail();
    }
    return ok();
}

bool KMakReader::Fail() {
    m_file.SetFailed();
    return false;
}

bool KMakReader::ok() const {
    return m_file.ok();
}

// The budget starts at the file's length in bytes, so even records that read no bytes stop after
// that many.
bool KMakReader::TakeRecord() {
    if (m_recordBudget == 0) {
        return Fail();
    }
    --m_recordBudget;
    return ok();
}
