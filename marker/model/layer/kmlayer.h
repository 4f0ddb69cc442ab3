#pragma once

#include <memory>
#include <string>
#include <vector>

#include "marker/model/bed/kmbed.h"
#include "marker/model/layer/kmcleverdata.h"
#include "marker/model/layer/kmexceldata.h"

class KLenUnit;

class KFile;

// The marker document: the beds of one marker, the selected one and two
// layer-wide settings; it reads and writes the marker file (".kmd") and its
// short form of placement records.
class KMLayer {
public:
    using Beds = std::vector<std::unique_ptr<KMBed>>;
    using CleverData = std::vector<KMCleverData>;

    // The version this library writes.
    static constexpr double kVersion = 7.0;

    KMLayer() = default;
    KMLayer(const KMLayer&) = delete;
    KMLayer& operator=(const KMLayer&) = delete;
    virtual ~KMLayer();

    // Appends clones of the beds (with their split lines) to the target's and
    // copies the settings.
    void Clone(KMLayer* target) const;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const Beds& GetBed() const { return m_beds; }
    int GetCount() const { return static_cast<int>(m_beds.size()); }
    KMBed* GetAt(int i) const { return m_beds[i].get(); }
    void Add(std::unique_ptr<KMBed> bed);
    // Takes bed i out and hands it back; null outside the list.
    std::unique_ptr<KMBed> RemoveAt(int i);
    int Find(const KMBed* bed) const;
    void SetSelBed(int index) { m_selected = index; }
    // Null without beds; a negative index counts as 0.
    KMBed* GetSelBed() const;
    int GetSelBedIndex() const { return m_beds.empty() ? -1 : m_selected; }
    void EmptyData();
    int GetTRANS180() const { return m_trans180; }
    void SetTRANS180(int value) { m_trans180 = value; }
    int GetRevLR() const { return m_revLR; }
    void SetRevLR(int value) { m_revLR = value; }

    // The length unit's name the layer record carries: the controller sets
    // the current one before saving; a load leaves the stored one here.
    const std::string& GetUnitName() const { return m_unitName; }
    void SetUnitName(const std::string& name) { m_unitName = name; }

    // The whole file: magic "Kmd", 7.0, placement records, layer record.
    virtual bool Save(KFile* file) const;
    virtual bool Save(KFile* file, double version) const;
    // Reads the whole file; false, with the layer as it was, on a wrong
    // magic or a short or damaged file.
    virtual bool Load(KFile* file);
    // Appends the layer record's beds; false on a short or damaged record.
    virtual bool Load(KFile* file, double version);
    // The short form: magic, 2.0 and the records; empties records.
    virtual bool SaveMINFO(KFile* file, CleverData& records) const;
    virtual bool SaveMINFO(KFile* file, double version, const CleverData& records) const;
    // Reads the magic (false and untouched on a mismatch), empties this
    // layer's beds and appends the records to the caller's list.
    virtual bool LoadMINFO(KFile* file, CleverData& records);
    virtual bool LoadMINFO(KFile* file, double version, CleverData& records);

    // One record per placed group of every bed.
    void ClollectMINFO(CleverData& records) const;
    static void DestoryMINFO(CleverData& records) { records.clear(); }

    // The summary of the selected bed (its arrange information and set
    // numbers renewed first); lengths in the unit given, millimetres without
    // one. False, with nothing filled, without beds.
    bool CreateExcelDataINFO(KMExcelData& data, const KLenUnit* unit = nullptr);
    static bool SaveEXCELINFO(KFile* file, const KMExcelData& data);
    // False on a short or damaged record.
    static bool LoadEXCELINFO(KFile* file, KMExcelData& data);
    static void DestoryExcelDataINFO(KMExcelData& data) { data.sizes.clear(); }

private:
    // Reads the magic word "Kmd" with its length word 3.
    static bool ReadMagic(KFile* file);
    static void WriteMagic(KFile* file);

    std::string m_name = "排料层";
    int m_selected = -1;
    int m_trans180 = 0;
    int m_revLR = 0;
    Beds m_beds;
    std::string m_unitName = "毫米";
};
