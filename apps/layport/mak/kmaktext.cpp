/*
 * Reads a piece text: three doubles, the text, an integer and the 60 font bytes, kept as they are.
 */
#include "apps/layport/mak/kmaktext.h"

#include "apps/layport/mak/kmakreader.h"

bool KMakText::Read(KMakReader& in) {
    for (double& value : m_values) {
        in.ReadDouble(value);
    }
    in.ReadText(m_text);
    in.ReadInt(m_value);
    in.ReadBytes(m_font.data(), m_font.size());
    return in.ok();
}
