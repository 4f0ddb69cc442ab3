#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PoltObjectArray;

// The plotter setup dialog without its window: the values its caller hands
// in and reads back, the state of its controls and what opening, a change of
// plotter, OK and Ctrl+P do with them. The dialog copies its controls into
// Controls() before an action and shows them again after it.
class PoltSetupPresenter {
public:
    static constexpr int kIdDialog = 3000;
    static constexpr int kIdPlotter = 3000;
    static constexpr int kIdPort = 3001;
    static constexpr int kIdBaud = 3002;
    static constexpr int kIdParity = 3003;
    static constexpr int kIdDataBits = 3005;
    static constexpr int kIdStopBits = 3006;
    static constexpr int kIdPageLength = 3007;
    static constexpr int kIdPageWidth = 3008;
    static constexpr int kIdScale = 3009;
    static constexpr int kIdLeftMargin = 3010;
    static constexpr int kIdTopMargin = 3011;
    static constexpr int kIdAdvanced = 3013;
    static constexpr int kIdResolutionX = 3031;
    static constexpr int kIdFont = 3033;
    static constexpr int kIdHandshake = 3035;
    static constexpr int kIdResolutionY = 3037;
    static constexpr int kIdFixed = 204;
    static constexpr const char* kTitle = "绘图机设置     单位：毫米";
    static constexpr const char* kZeroMessage = "宽度,长度,分辨率不能为零!";
    static constexpr const char* kDeviceNameCaption = "设备名称";

    // What the controls hold; -1 is a list without selection.
    struct Controls {
        int plotter = -1;
        int port = -1;
        std::string baud;
        int parity = -1;
        int dataBits = -1;
        int stopBits = -1;
        std::string pageLength;
        std::string pageWidth;
        std::string scale;
        std::string leftMargin;
        std::string topMargin;
        std::string font;
        int handshake = -1;
        std::string resolutionX;
        std::string resolutionY;
        bool fixed = false;
    };

    // The fixed lists of the controls.
    static const std::vector<std::string>& PortItems();
    static const std::vector<std::string>& BaudItems();
    static const std::vector<std::string>& ParityItems();
    static const std::vector<std::string>& DataBitItems();
    static const std::vector<std::string>& StopBitItems();
    static const std::vector<std::string>& PageLengthItems();
    static const std::vector<std::string>& PageWidthItems();
    static const std::vector<std::string>& ScaleItems();
    static const std::vector<std::string>& MarginItems();
    static const std::vector<std::string>& FontItems();
    static const std::vector<std::string>& HandshakeItems();

    // The caller's values, in before opening and out after OK.
    double Scale = 1.0;
    int32_t TopMargin = 0;
    int32_t LeftMargin = 0;
    int32_t FontSize = 0;
    int32_t FontFixed = 0;
    // The queue's profiles, edited in place; not owned.
    PoltObjectArray* List = nullptr;

    Controls& GetControls() { return m_controls; }
    const Controls& GetControls() const { return m_controls; }
    // The shown names of the profiles, in list order.
    std::vector<std::string> PlotterNames() const;

    // Shows the values and the current profile; the short form.
    void Open();
    // The current profile into the controls; nothing without one.
    void ShowProfile();
    // The controls into the current profile and the profiles file. 0 without
    // a current profile, and 0 after the message when a size or resolution
    // is zero: the profile then keeps its old sizes and resolutions. A list
    // without selection keeps its field.
    int ApplyProfile();
    // A plotter chosen in list 3000: the edits go into the old profile first.
    void ChangePlotter(int index);
    // Reads the values back; the caller closes the dialog with OK. False,
    // after the number check's message, when a resolution of the current
    // profile is no number: nothing is read back or stored, the dialog stays
    // open and RefusedControl() names the edit.
    bool Ok();
    int RefusedControl() const { return m_refused; }
    // Ctrl+P: the current profile's device name in a message box; false
    // without a current profile.
    bool ShowDeviceName() const;

    bool IsFullForm() const { return m_fullForm; }
    void ToggleForm() { m_fullForm = !m_fullForm; }

    // The scale as shown: ×100, trimmed, with "%" (1.0 gives "100%").
    static std::string FormatScale(double scale);
    // A scale text back into a factor: blanks and one final "%" dropped, ×0.01.
    static double ParseScale(const std::string& text);

private:
    Controls m_controls;
    bool m_fullForm = false;
    int m_refused = 0;
};
