#pragma once

#include <string>
#include <vector>

class KDigitManager;

// The digitizer settings dialog without its window: what its controls show,
// and what opening, choosing a profile, a function or a key, OK and Cancel do
// to them and to the manager. The dialog copies its controls into the
// presenter before each of these and shows the presenter's values after.
class KDigitSettingPresenter {
public:
    // Control ids.
    static constexpr int kIdDialog = 130;
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdBaudLabel = 1000;
    static constexpr int kIdBaud = 1001;
    static constexpr int kIdParityLabel = 1002;
    static constexpr int kIdParity = 1003;
    static constexpr int kIdDataBitsLabel = 1004;
    static constexpr int kIdDataBits = 1005;
    static constexpr int kIdStopBitsLabel = 1006;
    static constexpr int kIdStopBits = 1007;
    static constexpr int kIdLength = 1008;
    static constexpr int kIdWidthLabel = 1009;
    static constexpr int kIdWidth = 1010;
    static constexpr int kIdProfile = 1011;
    static constexpr int kIdPort = 1012;
    static constexpr int kIdScale = 1013;
    static constexpr int kIdStep = 1014;
    static constexpr int kIdAdvanced = 1015;
    static constexpr int kIdLengthLabel = 1016;
    static constexpr int kIdKey = 1017;
    static constexpr int kIdFunction = 1018;
    static constexpr int kIdKeyLabel = 1019;
    static constexpr int kIdFunctionLabel = 1020;
    static constexpr int kIdStepLabel = 1021;
    static constexpr int kIdFormat = 1022;
    static constexpr int kIdInch = 1023;
    static constexpr int kIdUpLeft = 1024;

    static const char* const kZeroMessage;

    // What the controls hold: texts of the free-text combos, indexes of the
    // lists (-1 for no selection), the check boxes and the template.
    struct Controls {
        std::vector<std::string> profileNames;
        int profile = -1;
        int port = -1;
        std::string scale;
        std::string length;
        std::string width;
        std::string baud;
        int parity = -1;
        int dataBits = -1;
        int stopBits = -1;
        std::string step;
        bool inch = false;
        bool upLeft = false;
        int function = -1;
        int key = -1;
        std::string format;
    };

    // The fixed lists, in their order.
    static const std::vector<std::string>& Ports();
    static const std::vector<std::string>& Scales();
    static const std::vector<std::string>& Lengths();
    static const std::vector<std::string>& Widths();
    static const std::vector<std::string>& Bauds();
    static const std::vector<std::string>& Parities();
    static const std::vector<std::string>& DataBits();
    static const std::vector<std::string>& StopBits();
    static std::vector<std::string> Functions();
    static std::vector<std::string> Keys();

    explicit KDigitSettingPresenter(KDigitManager* manager) : m_manager(manager) {}

    Controls& GetControls() { return m_controls; }
    const Controls& GetControls() const { return m_controls; }
    bool IsAdvanced() const { return m_advanced; }

    // The values the dialog opens with.
    void Open();
    // A profile chosen in the list: the old one takes the controls (a
    // refusal is shown and the switch still happens), the new one shows.
    void SelectProfile(int index);
    // Shows the chosen function's key.
    void SelectFunction(int index);
    // Binds the chosen key to the chosen function.
    void SelectKey(int index);
    // The input scale, the profile and both settings files; false (the
    // dialog stays open) when the profile refuses the controls.
    bool Ok();
    // Reads both settings files back.
    void Cancel();
    void ToggleAdvanced() { m_advanced = !m_advanced; }

    // A whole number as typed: leading blanks and a sign, then digits; 0 when
    // none.
    static long ReadWhole(const std::string& text);
    // The input scale a text of 1013 stands for: "80%" and "80" are 0.8.
    static double ReadScale(const std::string& text);
    // Scale 0.2 shows as "20%".
    static std::string FormatScale(double scale);

private:
    void LoadProfile();
    // 1 when stored (or nothing is selected); 0 after the message.
    int StoreProfile();

    KDigitManager* m_manager;
    Controls m_controls;
    bool m_advanced = false;
};
