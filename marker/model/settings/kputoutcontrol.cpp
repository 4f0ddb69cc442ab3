/*
 * Holds the 22 output switches, with switches 6, 8, 13, 17 and 21 on in a new object, and offers
 * range-checked access and a versioned record.
 */
#include "marker/model/settings/kputoutcontrol.h"

#include "platform/file/kfile.h"

namespace {

constexpr double kPutOutControlVersion = 3.0;

}  // namespace

KPutOutControl::KPutOutControl() {
    for (int on : {6, 8, 13, 17, 21}) m_switches[on] = 1;
}

KPutOutControl::~KPutOutControl() = default;

void KPutOutControl::SetAt(int i, int32_t on) {
    if (i >= 0 && i < kCount) m_switches[i] = on;
}

int32_t KPutOutControl::GetAt(int i) const { return i >= 0 && i < kCount ? m_switches[i] : 0; }

bool KPutOutControl::Save(KFile* file) const {
    file->WriteDouble(kPutOutControlVersion);
    for (int32_t on : m_switches) file->WriteInt(on);
    return file->ok();
}

bool KPutOutControl::Load(KFile* file) {
    double version = 1.0;
    file->ReadDouble(version);
    std::array<int32_t, kCount> read = m_switches;
    // Switches the record does not carry keep their values because read starts as a copy, so a 2.0
    // record leaves switch 21 untouched.
    const int count = version >= 3.0 ? kCount : (version > 1.0 ? kCount - 1 : kCount - 2);
    for (int i = 0; i < count; ++i) file->ReadInt(read[i]);
    if (!file->ok()) return false;
    m_switches = read;
    return true;
}
