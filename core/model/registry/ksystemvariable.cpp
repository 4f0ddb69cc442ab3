/*
 * Writes and reads the system variable as three integers followed by the reserved and password
 * bytes, and converts it to and from a fixed-size byte record through an in-memory file.
 */
#include "core/model/registry/ksystemvariable.h"

#include <algorithm>
#include <string>

#include "platform/file/kfile.h"

KSystemVariable::Record KSystemVariable::ToBytes() const {
    KFile file;
    Save(&file);
    Record bytes{};
    // The record is the first kRecordSize bytes that Save wrote, so the five fields must add up to
    // at least that size.
    std::copy_n(file.Bytes().begin(), kRecordSize, bytes.begin());
    return bytes;
}

void KSystemVariable::FromBytes(const Record& bytes) {
    KFile file(std::string(bytes.begin(), bytes.end()));
    // Load's result is dropped; a short record leaves the object as it was.
    Load(&file);
}

bool KSystemVariable::Save(KFile* file) const {
    file->WriteInt(m_firstWord);
    file->WriteInt(m_secondWord);
    file->WriteInt(m_version);
    file->WriteBytes(m_reserved.data(), m_reserved.size());
    file->WriteBytes(m_password.data(), m_password.size());
    return file->ok();
}

bool KSystemVariable::Load(KFile* file) {
    // Read into a copy, so a short record leaves this one as it was.
    KSystemVariable read;
    file->ReadInt(read.m_firstWord);
    file->ReadInt(read.m_secondWord);
    file->ReadInt(read.m_version);
    file->ReadBytes(read.m_reserved.data(), read.m_reserved.size());
    file->ReadBytes(read.m_password.data(), read.m_password.size());
    if (!file->ok()) {
        return false;
    }
    *this = read;
    return true;
}
