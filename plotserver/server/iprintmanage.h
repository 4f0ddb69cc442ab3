#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "plotserver/interfaces/iiprintmanage.h"
#include "plotserver/server/serverobject.h"
#include "plotserver/settings/poltobjectarray.h"

class KFile;

// The plot queue a client keeps for its whole run: plot files (one reference
// each), the output settings it hands them, and the plotter profiles.
class IPrintManage : public ServerObject<IIPrintManage> {
public:
    static constexpr double kSettingVersion = 2.0;
    static constexpr size_t kSettingBytes = 51;

    HRESULT FinalConstruct() override;

    HRESULT get_Name(std::string* pVal) override;
    HRESULT put_Name(const char* value) override;
    HRESULT get_Count(int32_t* pVal) override;
    HRESULT put_Count(int32_t value) override;
    HRESULT SetAt(int32_t index, IIPrintFile* pFile) override;
    HRESULT GetAt(int32_t index, IIPrintFile** ppFile) override;
    HRESULT Add(IIPrintFile* pFile) override;
    HRESULT RemoveAt(int32_t index) override;
    HRESULT RemoveAll() override;
    HRESULT Play(int32_t index) override;
    HRESULT Pause(int32_t index) override;
    HRESULT Stop(int32_t index) override;
    HRESULT get_Scale(double* pVal) override;
    HRESULT put_Scale(double value) override;
    HRESULT get_XOffset(int32_t* pVal) override;
    HRESULT put_XOffset(int32_t value) override;
    HRESULT get_YOffset(int32_t* pVal) override;
    HRESULT put_YOffset(int32_t value) override;
    HRESULT get_FontSize(int32_t* pVal) override;
    HRESULT put_FontSize(int32_t value) override;
    HRESULT EditPOLT() override;
    HRESULT GetPage(int32_t* l, int32_t* w) override;
    HRESULT GetPageNum(IIPrintFile* pFile, int32_t* numx, int32_t* numy) override;
    HRESULT GetCurrPOLT(int32_t* v) override;
    HRESULT PrintHP(int32_t hDC, int32_t index, int32_t lPageWidth, int32_t lPageHeight) override;
    HRESULT GetHPPageNum(IIPrintFile* pFile, int32_t lPageWidth, int32_t lPageHeight,
                         int32_t* pVal) override;
    HRESULT get_FontFixed(int32_t* pVal) override;
    HRESULT put_FontFixed(int32_t value) override;
    HRESULT get_FontSizeMin(int32_t* pVal) override;
    HRESULT put_FontSizeMin(int32_t value) override;

    // The profiles from "SysData/Polts.PST", then the settings from
    // "SysData/PoltSetting"; true when the settings file was read.
    bool LoadSetting();
    // Saves both files, each through a temporary file; true when the
    // settings file was written.
    bool SaveSetting();
    // The settings file's layout; reading changes nothing unless the whole
    // file is sound.
    bool ReadSetting(KFile& file);
    void WriteSetting(KFile& file) const;
    static std::filesystem::path SettingPath();

    PoltObjectArray& GetPoltArray() { return m_polts; }

protected:
    void ReleaseContents() override;

private:
    // Hands the queue's output values and profiles to a plot file.
    void HandOver(IIPrintFile* file);
    bool Valid(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < m_jobs.size();
    }

    std::string m_name;
    std::vector<IIPrintFile*> m_jobs;
    double m_scale = 1.0;
    int32_t m_xOffset = 20;
    int32_t m_yOffset = 20;
    int32_t m_fontSize = 16;
    int32_t m_fontFixed = 1;
    PoltObjectArray m_polts;
};
