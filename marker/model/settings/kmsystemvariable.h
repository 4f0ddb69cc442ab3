#pragma once

#include <cstdint>
#include <string>

#include "marker/model/bed/kmbedinfo.h"
#include "marker/model/fabric/kmaterial.h"
#include "marker/model/settings/kputoutcontrol.h"

class KFile;

// The settings of the marker library: switches, colours, default folders,
// the automatic marking's spacing and the bed information, fabric and output
// switches every new bed starts from. Copies copy everything.
class KMSystemVariable {
public:
    // The folders default to "Patterns", "Mark", "Out" and "Plt" under the
    // program folder.
    KMSystemVariable();

    int32_t GetSing() const { return m_sing; }
    void SetSing(int32_t sing) { m_sing = sing; }
    int32_t GetGroundColor() const { return m_groundColor; }
    void SetGroundColor(int32_t color) { m_groundColor = color; }
    const std::string& GetKpdFilePath() const { return m_kpdPath; }
    void SetKpdFilePath(const std::string& path) { m_kpdPath = path; }
    const std::string& GetMarkFilePath() const { return m_markPath; }
    void SetMarkFilePath(const std::string& path) { m_markPath = path; }
    const std::string& GetOutFilePath() const { return m_outPath; }
    void SetOutFilePath(const std::string& path) { m_outPath = path; }
    const std::string& GetPltFilePath() const { return m_pltPath; }
    void SetPltFilePath(const std::string& path) { m_pltPath = path; }
    int32_t GetStripGridColor() const { return m_stripGridColor; }
    void SetStripGridColor(int32_t color) { m_stripGridColor = color; }
    double GetSpaceSize() const { return m_spaceSize; }
    void SetSpaceSize(double size) { m_spaceSize = size; }
    int32_t GetAutoSaveTime() const { return m_autoSaveTime; }
    void SetAutoSaveTime(int32_t minutes) { m_autoSaveTime = minutes; }
    int32_t GetOverlapMessageTip() const { return m_overlapTip; }
    void SetOverlapMessageTip(int32_t tip) { m_overlapTip = tip; }
    int32_t GetRBOverlapMessageTip() const { return m_rbOverlapTip; }
    void SetRBOverlapMessageTip(int32_t tip) { m_rbOverlapTip = tip; }
    int32_t GetRotateMessageTip() const { return m_rotateTip; }
    void SetRotateMessageTip(int32_t tip) { m_rotateTip = tip; }
    KMaterial& GetMaterial() { return m_material; }
    const KMaterial& GetMaterial() const { return m_material; }
    KMBedInfo& GetBedInfo() { return m_bedInfo; }
    const KMBedInfo& GetBedInfo() const { return m_bedInfo; }
    KPutOutControl& GetPutOutControl() { return m_switches; }
    const KPutOutControl& GetPutOutControl() const { return m_switches; }

    // The record after the unit name of the settings file, version 3.0.
    bool Save(KFile* file) const;
    // Reads the record into a scratch copy and takes it only when whole:
    // false, with every setting as it was, on a short or damaged record.
    bool Load(KFile* file);

private:
    int32_t m_sing = 1;
    int32_t m_groundColor = 0xE3EBF5;
    std::string m_kpdPath;
    std::string m_markPath;
    std::string m_outPath;
    std::string m_pltPath;
    int32_t m_stripGridColor = 0x808080;
    double m_spaceSize = 0.0;
    int32_t m_autoSaveTime = 5;
    int32_t m_overlapTip = 1;
    int32_t m_rbOverlapTip = 0;
    int32_t m_rotateTip = 0;
    KMaterial m_material;
    KMBedInfo m_bedInfo;
    KPutOutControl m_switches;
};
