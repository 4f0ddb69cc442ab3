/*
 * Reads the head of a record: a record version, then the name and one or three values that version
 * selects. Any other version reads nothing more and keeps the start values.
 */
#include "apps/layport/mak/kmakrecord.h"

#include "apps/layport/mak/kmakreader.h"

bool KMakRecord::ReadHead(KMakReader& in) {
    int32_t recordVersion = 0;
    if (!in.ReadInt(recordVersion)) {
        return false;
    }
    if (recordVersion == 1) {
        in.ReadText(m_name);
        in.ReadInt(m_p);
    } else if (recordVersion == 2) {
        in.ReadText(m_name);
        in.ReadInt(m_p);
        in.ReadInt(m_q);
        in.ReadInt(m_r);
    }
    return in.ok();
}
