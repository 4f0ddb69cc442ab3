#pragma once

#include <memory>
#include <vector>

#include "apps/layport/mak/kmakmarker.h"
#include "apps/layport/mak/kmakmaterial.h"
#include "apps/layport/mak/kmakunit.h"

class KFile;

// An older marker file ("mak", magic "MARK") in memory: its units, materials
// and markers. It is only ever read.
class KMakDoc {
public:
    KMakDoc();
    KMakDoc(const KMakDoc&) = delete;
    KMakDoc& operator=(const KMakDoc&) = delete;
    ~KMakDoc();

    // Deletes markers and materials with all they own, sets no current marker
    // and rebuilds the unit table with "厘米" current.
    void Clear();

    // Reads one file from the file's position. A wrong magic answers false
    // and leaves the document untouched. Version 1.0 is refused with
    // " 文件版本错误!" through the installed prompt, or on standard error when
    // none is installed (the converter's command-line mode). Any other failure
    // (a read past the end, a count the bytes left cannot hold, an index
    // outside its list) answers false; what was read stays until Clear and
    // must not be used.
    bool Load(KFile& file);

    const std::vector<KMakUnit>& GetUnits() const { return m_units; }
    const KMakUnit& GetCurrentUnit() const { return m_units[m_currentUnit]; }
    const std::vector<std::unique_ptr<KMakMaterial>>& GetMaterials() const { return m_materials; }
    const std::vector<std::unique_ptr<KMakMarker>>& GetMarkers() const { return m_markers; }
    // Null when the file names none.
    const KMakMarker* GetCurrentMarker() const { return m_currentMarker; }
    double GetVersion() const { return m_version; }
    // The header words, kept as read.
    const std::vector<int32_t>& GetHeaderWords() const { return m_headerWords; }

private:
    bool ReadBody(KFile& file);

    std::vector<KMakUnit> m_units;
    size_t m_currentUnit = 0;
    std::vector<std::unique_ptr<KMakMaterial>> m_materials;
    std::vector<std::unique_ptr<KMakMarker>> m_markers;
    const KMakMarker* m_currentMarker = nullptr;  // one of m_markers
    double m_version = 0.0;
    std::vector<int32_t> m_headerWords;
};
