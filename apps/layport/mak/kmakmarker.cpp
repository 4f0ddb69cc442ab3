/*
 * Reads one marker: its name and three values, then an optional material index resolved against
 * the document's materials. Next come its sources, then its placed pieces, which are read against
 * those sources. From kMarkerLists on, two short lists follow.
 */
#include "apps/layport/mak/kmakmarker.h"

#include "apps/layport/mak/kmakmaterial.h"
#include "apps/layport/mak/kmakreader.h"

namespace {

// A count c, then c - 1 doubles: one value fewer than the count says.
bool ReadShortList(KMakReader& in, std::vector<double>& values) {
    int32_t count = 0;
    if (!in.ReadInt(count)) {
        return false;
    }
    // For example, a count of 4 reads 3 doubles, while a count of 0, 1 or less reads none.
    return count <= 1 || in.ReadDoubles(values, count - 1);
}

}  // namespace

KMakMarker::KMakMarker() = default;
KMakMarker::~KMakMarker() = default;

bool KMakMarker::Read(KMakReader& in, const std::vector<std::unique_ptr<KMakMaterial>>& materials) {
    in.ReadText(m_name);
    in.ReadInt(m_value1);
    in.ReadDouble(m_value2);
    in.ReadInt(m_value3);
    int32_t material = -1;
    if (!in.ReadInt(material)) {
        return false;
    }
    if (material >= 0) {
        if (!in.CheckIndex(material, materials.size())) {
            return false;
        }
        m_material = materials[static_cast<size_t>(material)].get();
    }
    // Placed pieces are read after the sources because ReadList is given the sources for them.
    if (!in.ReadList(m_sources) || !in.ReadList(m_placed, m_sources)) {
        return false;
    }
    if (in.GetVersion() >= KMakVersion::kMarkerLists) {
        return ReadShortList(in, m_list1) && ReadShortList(in, m_list2);
    }
    return in.ok();
}
