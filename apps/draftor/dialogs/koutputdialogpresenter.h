#pragma once

#include <functional>

class KOutputLayout;
class KOutputSelectPresenter;
class KOutputSizePresenter;
class KOutputWndCore;

// The output dialog (176 "输出"): the toolbar's ten commands and the F1 to F9
// turns on the layout shown in the layout window.
class KOutputDialogPresenter {
public:
    static constexpr int kTemplate = 176;
    static constexpr const char* kTitle = "输出";
    static constexpr int kIdToolBar = 177;
    static constexpr int kIdPlaceholder = 1055;
    static constexpr unsigned kCmdArrange = 32905;
    static constexpr unsigned kCmdZoom = 32906;
    static constexpr unsigned kCmdTurnLeft = 32907;
    static constexpr unsigned kCmdTurnRight = 32908;
    static constexpr unsigned kCmdOverlay = 32909;
    static constexpr unsigned kCmdClean = 32910;
    static constexpr unsigned kCmdSize = 32911;
    static constexpr unsigned kCmdSelect = 32912;
    static constexpr unsigned kCmdAutoArrange = 32913;
    static constexpr unsigned kCmdWritePLT = 32914;

    struct Button {
        unsigned id;
        const char* text;
    };
    static constexpr Button kButtons[] = {
        {kCmdArrange, "排片"},     {kCmdZoom, "放大"},        {kCmdTurnLeft, "左旋转"},
        {kCmdTurnRight, "右旋转"}, {kCmdOverlay, "单图|叠图"}, {kCmdClean, "净片"},
        {kCmdSize, "设置幅宽"},    {kCmdSelect, "排片设置"},   {kCmdAutoArrange, "自动排片"},
        {kCmdWritePLT, "输出文件"},
    };

    // The two small dialogs: true when closed with OK.
    using SizeRunner = std::function<bool(KOutputSizePresenter&)>;
    using SelectRunner = std::function<bool(KOutputSelectPresenter&)>;

    KOutputDialogPresenter(KOutputLayout& layout, KOutputWndCore& window);

    void SetSizeRunner(SizeRunner runner) { m_runSize = std::move(runner); }
    void SetSelectRunner(SelectRunner runner) { m_runSelect = std::move(runner); }

    // The first opening builds and arranges the items; later ones prune them.
    // Then the full view.
    void Open();
    void OnCommand(unsigned id);
    // F1 to F9 (1 to 9) turn the selected pieces; false for other keys.
    bool OnFunctionKey(int number);
    // Degrees of F1 to F9.
    static double FunctionKeyDegrees(int number);

private:
    void Rebuilt();
    void OnSize();
    void OnSelect();
    void OnWritePLT();

    KOutputLayout& m_layout;
    KOutputWndCore& m_window;
    SizeRunner m_runSize;
    SelectRunner m_runSelect;
};
