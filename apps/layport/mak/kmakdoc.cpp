/*
 * Loads an older marker file into the document. Load checks the magic and the version, clears the
 * old contents and passes control to ReadBody. ReadBody uses one KMakReader to read the optional
 * unit index, the header words, the materials, the markers that refer to materials by index, and
 * the index of the current marker. Clear rebuilds the five-entry unit table, so the unit index in
 * a file is checked against those entries.
 */
#include "apps/layport/mak/kmakdoc.h"

#include <cmath>
#include <cstring>
#include <iostream>

#include "apps/layport/mak/kmakreader.h"
#include "platform/file/kfile.h"
#include "platform/ui/kprompt.h"

namespace {

constexpr char kMagic[4] = {'M', 'A', 'R', 'K'};
// The index of the second unit entry, which Clear makes current.
constexpr size_t kCentimetre = 1;

// The number of header words, by the exact version; versions from 10 on have
// a unit index first and then 15.
int HeaderWords(double version) {
    // A version that matches none of these cases, such as a fractional one below kUnitIndex, reads
    // no header words.
    if (version >= KMakVersion::kUnitIndex) return 15;
    if (version == 2.0) return 10;
    if (version == 3.0 || version == 4.0) return 12;
    if (version == 5.0 || version == 6.0 || version == 7.0) return 13;
    if (version == 8.0) return 14;
    if (version == 9.0) return 15;
    return 0;
}

void ShowVersionError() {
    const std::string text = " 文件版本错误!";
    // When no prompt is installed, the message goes to standard error instead.
    if (KPrompt::Installed()) {
        KPrompt::Message(text, "打开文件", KPrompt::IconEnum::None);
    } else {
        std::cerr << text << '\n';
    }
}

}  // namespace

KMakDoc::KMakDoc() {
    Clear();
}

KMakDoc::~KMakDoc() {
    Clear();
}

void KMakDoc::Clear() {
    // Markers first: they refer to the materials.
    m_currentMarker = nullptr;
    m_markers.clear();
    m_materials.clear();
    m_headerWords.clear();
    m_units = {{1, "毫米", 0.1}, {2, "厘米", 1.0}, {3, "米", 100.0},
               {4, "英寸", 2.54}, {5, "英尺", 30.48}};
    m_currentUnit = kCentimetre;
}

bool KMakDoc::Load(KFile& file) {
    char magic[sizeof kMagic] = {};
    if (!file.ReadBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
        return false;
    }
    double version = 0.0;
    if (!file.ReadDouble(version)) {
        return false;
    }
    // Every return before Clear leaves the earlier contents of the document in place.
    if (version == KMakVersion::kRejected) {
        ShowVersionError();
        return false;
    }
    // No version band holds a value that is not a number.
    if (std::isnan(version)) {
        return false;
    }
    Clear();
    m_version = version;
    return ReadBody(file);
}

bool KMakDoc::ReadBody(KFile& file) {
    KMakReader in(file, m_version);
    if (m_version >= KMakVersion::kUnitIndex) {
        int32_t unit = -1;
        if (!in.ReadInt(unit)) {
            return false;
        }
        // A negative unit index keeps the centimetre default; an index of zero or more must fall
        // inside the unit table.
        if (unit >= 0) {
            if (!in.CheckIndex(unit, m_units.size())) {
                return false;
            }
            m_currentUnit = static_cast<size_t>(unit);
        }
    }
    m_headerWords.resize(static_cast<size_t>(HeaderWords(m_version)));
    for (int32_t& word : m_headerWords) {
        // Each word read is left unchecked here; the in.ok() test after the loop catches a failure
        // among them.
        in.ReadInt(word);
    }
    // Materials are read before markers because each marker resolves its material index against
    // them.
    if (!in.ok() || !in.ReadList(m_materials) || !in.ReadList(m_markers, m_materials)) {
        return false;
    }
    int32_t current = -1;
    if (!in.ReadInt(current)) {
        return false;
    }
    // A current index outside the marker list leaves no current marker and does not fail the load.
    if (current >= 0 && static_cast<size_t>(current) < m_markers.size()) {
        m_currentMarker = m_markers[static_cast<size_t>(current)].get();
    }
    return true;
}
