#include "apps/layport/mak/kmakstyle.h"

#include "apps/layport/mak/kmakreader.h"

KMakStyle::KMakStyle() = default;
KMakStyle::~KMakStyle() = default;

const KMakPieceInfo* KMakStyle::FindPieceInfo(const KMakPiece* piece) const {
    const auto found = m_infoOfPiece.find(piece);
    return found == m_infoOfPiece.end() ? nullptr : found->second;
}

bool KMakStyle::Read(KMakReader& in) {
    const bool read = in.ReadText(m_name) && in.ReadList(m_pieces) &&
                      in.ReadList(m_pieceInfos, m_pieces) && in.ReadList(m_groups, m_pieces);
    // The first record in order wins, as a walk over them would find it.
    for (const auto& info : m_pieceInfos) {
        for (const KMakPiece* piece : info->GetPieces()) m_infoOfPiece.emplace(piece, info.get());
    }
    return read;
}
