#pragma once

#include <cstdint>
#include <string>

class KFile;

// Port and serial settings of a plotter, handed out as one block.
struct PortSetting {
    int32_t Port = 1;  // 1-4 COM1-COM4, 5-7 LPT1-LPT3
    int32_t BaudRate = 9600;
    char Parity = 'N';  // 'N', 'E', 'O', 'M' or 'S'
    int32_t DataBits = 8;
    int32_t StopBits = 1;
    int32_t Handshake = 0;  // 0 none, 1 XON/XOFF, 2 RTS or CTS, 3 RTS and CTS
};

// One plotter profile: device and shown names, spooling switches, HP-GL
// command words, page size, resolution, smallest text size and port.
class PoltObject {
public:
    // Versions of the profiles file that lack later fields (compared exactly).
    static constexpr double kVersionWithoutTypeName = 1.0;
    static constexpr double kVersionWithoutResolutionY = 2.0;
    static constexpr double kVersionWithoutFontSizeMin = 3.0;

    virtual ~PoltObject() = default;

    const std::string& GetDeviceName() const { return DeviceName; }
    const std::string& GetTypeName() const { return TypeName; }
    int32_t GetOutputKind() const { return OutputKind; }
    int32_t GetSingleFile() const { return SingleFile; }
    int32_t GetPageFiles() const { return PageFiles; }
    const std::string& GetCmdInit() const { return CmdInit; }
    const std::string& GetCmdPenUp() const { return CmdPenUp; }
    const std::string& GetCmdPenDown() const { return CmdPenDown; }
    const std::string& GetCmdPlotAbs() const { return CmdPlotAbs; }
    const std::string& GetCmdPageA() const { return CmdPageA; }
    const std::string& GetCmdPageB() const { return CmdPageB; }
    const std::string& GetCmdPenA() const { return CmdPenA; }
    const std::string& GetCmdPenB() const { return CmdPenB; }
    const std::string& GetCmdPenC() const { return CmdPenC; }

    void SetPageLength(int32_t length) { PageLength = length; }
    int32_t GetPageLength() const { return PageLength; }
    void SetPageWidth(int32_t width) { PageWidth = width; }
    int32_t GetPageWidth() const { return PageWidth; }
    void SetPageSize(int32_t length, int32_t width) {
        PageLength = length;
        PageWidth = width;
    }
    void GetPageSize(int32_t& length, int32_t& width) const {
        length = PageLength;
        width = PageWidth;
    }
    void SetResolutionX(double value) { ResolutionX = value; }
    double GetResolutionX() const { return ResolutionX; }
    void SetResolutionY(double value) { ResolutionY = value; }
    double GetResolutionY() const { return ResolutionY; }
    void SetFontSizeMin(double value) { FontSizeMin = value; }
    double GetFontSizeMin() const { return FontSizeMin; }
    PortSetting* GetPortSetting() { return &m_port; }
    const PortSetting* GetPortSetting() const { return &m_port; }

    // One record of the profiles file; false when the file fails (fields read
    // before the failure keep what was read).
    bool Load(KFile& file, double version);
    bool Save(KFile& file) const;

    std::string DeviceName;
    std::string TypeName;
    int32_t OutputKind = 0;
    int32_t SingleFile = 1;
    int32_t PageFiles = 0;
    std::string CmdInit = "IN";
    std::string CmdPenUp = "PU";
    std::string CmdPenDown = "PD";
    std::string CmdPlotAbs = "PA";
    std::string CmdPlotRel = "PR";
    std::string CmdPageA = "PG";
    std::string CmdPageB = "PG";
    std::string CmdPenA = "SP1";
    std::string CmdPenB = "SP3";
    std::string CmdPenC = "SP2";
    int32_t PageLength = 500;
    int32_t PageWidth = 1000;
    double ResolutionX = 0.025;
    double ResolutionY = 0.025;
    double FontSizeMin = 4.0;

private:
    PortSetting m_port;
};
