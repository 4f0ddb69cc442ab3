/*
 * Reads a source's name, then its counted list of styles. Either read failing fails the source.
 */
#include "apps/layport/mak/kmaksource.h"

#include "apps/layport/mak/kmakreader.h"

KMakSource::KMakSource() = default;
KMakSource::~KMakSource() = default;

bool KMakSource::Read(KMakReader& in) {
    return in.ReadText(m_name) && in.ReadList(m_styles);
}
