/*
 * Reads a material: two texts, three doubles, an int and four more doubles. Only for versions
 * above kMaterialPairs, two lists of double-and-int pairs follow.
 */
#include "apps/layport/mak/kmakmaterial.h"

#include "apps/layport/mak/kmakreader.h"

namespace {

bool ReadPairs(KMakReader& in, std::vector<KMakMaterial::Pair>& pairs) {
    int32_t count = 0;
    // Each pair takes 12 bytes, 8 for the double and 4 for the int, and ReadCount checks the count
    // at that size.
    if (!in.ReadCount(count, sizeof(double) + sizeof(int32_t))) {
        return false;
    }
    pairs.resize(static_cast<size_t>(count));
    for (KMakMaterial::Pair& pair : pairs) {
        in.ReadDouble(pair.first);
        in.ReadInt(pair.second);
    }
    return in.ok();
}

}  // namespace

bool KMakMaterial::Read(KMakReader& in) {
    in.ReadText(m_name);
    in.ReadText(m_kind);
    for (double& value : m_values) {
        in.ReadDouble(value);
    }
    in.ReadInt(m_fourth);
    for (double& value : m_further) {
        in.ReadDouble(value);
    }
    // Pair lists are read only after all the fixed fields have been read successfully.
    if (in.ok() && in.GetVersion() > KMakVersion::kMaterialPairs) {
        return ReadPairs(in, m_pairs1) && ReadPairs(in, m_pairs2);
    }
    return in.ok();
}
