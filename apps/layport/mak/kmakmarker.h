#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/layport/mak/kmakplaced.h"
#include "apps/layport/mak/kmaksource.h"

class KMakMaterial;
class KMakReader;

// One marker of an older marker file: its sources and its placed pieces.
class KMakMarker {
public:
    KMakMarker();
    ~KMakMarker();

    const std::string& GetName() const { return m_name; }
    int32_t GetValue1() const { return m_value1; }
    double GetValue2() const { return m_value2; }
    int32_t GetValue3() const { return m_value3; }
    // A material of the document; null when the file names none.
    const KMakMaterial* GetMaterial() const { return m_material; }
    const std::vector<std::unique_ptr<KMakSource>>& GetSources() const { return m_sources; }
    const std::vector<std::unique_ptr<KMakPlaced>>& GetPlaced() const { return m_placed; }
    const std::vector<double>& GetList1() const { return m_list1; }
    const std::vector<double>& GetList2() const { return m_list2; }

    // materials: the document's, read before the markers.
    bool Read(KMakReader& in, const std::vector<std::unique_ptr<KMakMaterial>>& materials);
    static size_t MinBytes(double /*version*/) { return 4 + 4 + 8 + 4 + 4 + 4 + 4; }

private:
    std::string m_name;
    int32_t m_value1 = 0;
    double m_value2 = 1000.0;
    int32_t m_value3 = 1;
    const KMakMaterial* m_material = nullptr;  // not owned
    std::vector<std::unique_ptr<KMakSource>> m_sources;
    std::vector<std::unique_ptr<KMakPlaced>> m_placed;
    std::vector<double> m_list1;
    std::vector<double> m_list2;
};
