/*
 * Reads a placed piece: its text and values, then four or five doubles depending on the version,
 * then a source and piece index pair resolved against the marker's sources, and last its own copy
 * of the piece.
 */
#include "apps/layport/mak/kmakplaced.h"

#include "apps/layport/mak/kmakreader.h"
#include "apps/layport/mak/kmaksource.h"

namespace {
// Either index holds this when the file names no source piece.
constexpr int32_t kNoIndex = -1;
}

KMakPlaced::KMakPlaced() = default;
KMakPlaced::~KMakPlaced() = default;

// At version 13 this is 52 bytes before the piece plus the piece's 48, so 100. The four doubles
// are counted even where five are read.
size_t KMakPlaced::MinBytes(double version) {
    // Text, value, g, four doubles, the two indexes, then the piece.
    return 4 + 4 + 4 + 4 * 8 + 2 * 4 + KMakPiece::MinBytes(version);
}

bool KMakPlaced::Read(KMakReader& in, const std::vector<std::unique_ptr<KMakSource>>& sources) {
    const double version = in.GetVersion();
    in.ReadText(m_text);
    in.ReadInt(m_value);
    if (version >= KMakVersion::kPieceFull) {
        in.ReadInt(m_f);
    }
    in.ReadInt(m_g);
    // Versions below 4 store four doubles, and m_values[4] then keeps 0.
    const size_t doubles = version < KMakVersion::kPlacedFourDoubles ? 4 : 5;
    for (size_t i = 0; i < doubles; ++i) {
        in.ReadDouble(m_values[i]);
    }
    int32_t source = kNoIndex;
    int32_t piece = kNoIndex;
    in.ReadInt(source);
    in.ReadInt(piece);
    if (!in.ok()) {
        return false;
    }
    // The pair is resolved only when both indexes are set. The piece index is looked up only in
    // the first style of that source.
    if (source != kNoIndex && piece != kNoIndex) {
        if (!in.CheckIndex(source, sources.size())) {
            return false;
        }
        const auto& styles = sources[static_cast<size_t>(source)]->GetStyles();
        // A source with no styles has no pieces to index, so the file fails.
        if (styles.empty()) {
            return in.Fail();
        }
        const auto& pieces = styles.front()->GetPieces();
        if (!in.CheckIndex(piece, pieces.size())) {
            return false;
        }
        m_sourcePiece = pieces[static_cast<size_t>(piece)].get();
    }
    return m_piece.Read(in);
}
