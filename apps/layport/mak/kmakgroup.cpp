/*
 * Reads a group's name and then its sizes, passing the style's pieces to each size as it is read.
 */
#include "apps/layport/mak/kmakgroup.h"

#include "apps/layport/mak/kmakpiece.h"
#include "apps/layport/mak/kmakreader.h"

KMakGroup::KMakGroup() = default;
KMakGroup::~KMakGroup() = default;

bool KMakGroup::Read(KMakReader& in, const std::vector<std::unique_ptr<KMakPiece>>& stylePieces) {
    return in.ReadText(m_name) && in.ReadList(m_sizes, stylePieces);
}
