#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "apps/layport/mak/kmakgroup.h"
#include "apps/layport/mak/kmakpiece.h"
#include "apps/layport/mak/kmakpieceinfo.h"

class KMakReader;

// A style of a source: every piece of every size in file order, the piece
// information records and the size groups, which refer to those pieces.
class KMakStyle {
public:
    KMakStyle();
    ~KMakStyle();

    const std::string& GetName() const { return m_name; }
    const std::vector<std::unique_ptr<KMakPiece>>& GetPieces() const { return m_pieces; }
    const std::vector<std::unique_ptr<KMakPieceInfo>>& GetPieceInfos() const { return m_pieceInfos; }
    const std::vector<std::unique_ptr<KMakGroup>>& GetGroups() const { return m_groups; }

    // The first piece information record, in order, that refers to exactly
    // this piece object; null when none does. Answered from an index made
    // when the style was read, so a walk over the pieces stays linear.
    const KMakPieceInfo* FindPieceInfo(const KMakPiece* piece) const;

    bool Read(KMakReader& in);
    static size_t MinBytes(double /*version*/) { return 4 * 4; }

private:
    std::string m_name;
    std::vector<std::unique_ptr<KMakPiece>> m_pieces;
    std::vector<std::unique_ptr<KMakPieceInfo>> m_pieceInfos;
    std::vector<std::unique_ptr<KMakGroup>> m_groups;
    std::unordered_map<const KMakPiece*, const KMakPieceInfo*> m_infoOfPiece;
};
