/*
 * Reads a piece information record: a value, a direction, two texts and a piece count, then a
 * counted list of indexes resolved into pointers to the style's pieces.
 */
#include "apps/layport/mak/kmakpieceinfo.h"

#include "apps/layport/mak/kmakpiece.h"
#include "apps/layport/mak/kmakreader.h"

bool KMakPieceInfo::Read(KMakReader& in,
                         const std::vector<std::unique_ptr<KMakPiece>>& stylePieces) {
    in.ReadInt(m_value);
    in.ReadInt(m_direction);
    in.ReadText(m_text1);
    in.ReadText(m_text2);
    in.ReadInt(m_pieceCount);
    return in.ok() && ResolveIndexes(in, stylePieces, m_pieces);
}
