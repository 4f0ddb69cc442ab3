/*
 * Reads one size: its name and two values, a third only above version 6, then indexes resolved
 * into the style's pieces.
 */
#include "apps/layport/mak/kmaksize.h"

#include "apps/layport/mak/kmakpiece.h"
#include "apps/layport/mak/kmakreader.h"

bool KMakSize::Read(KMakReader& in, const std::vector<std::unique_ptr<KMakPiece>>& stylePieces) {
    in.ReadText(m_name);
    in.ReadInt(m_value1);
    in.ReadInt(m_value2);
    if (in.GetVersion() > KMakVersion::kSizeThird) {
        in.ReadInt(m_value3);
    }
    return in.ok() && ResolveIndexes(in, stylePieces, m_pieces);
}
