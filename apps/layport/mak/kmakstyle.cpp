#include "apps/layport/mak/kmakstyle.h"

#include <algorithm>

#include "apps/layport/mak/kmakreader.h"

KMakStyle::KMakStyle() = default;
KMakStyle::~KMakStyle() = default;

const KMakPieceInfo* KMakStyle::FindPieceInfo(const KMakPiece* piece) const {
    for (const auto& info : m_pieceInfos) {
        const auto& pieces = info->GetPieces();
        if (std::find(pieces.begin(), pieces.end(), piece) != pieces.end()) {
            return info.get();
        }
    }
    return nullptr;
}

bool KMakStyle::Read(KMakReader& in) {
    return in.ReadText(m_name) && in.ReadList(m_pieces) && in.ReadList(m_pieceInfos, m_pieces) &&
           in.ReadList(m_groups, m_pieces);
}
