#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PoltObjectArray;

// The plot dialog without its window: the plotter choice, the page range and
// "设置...", which runs the setup dialog on the plot's scale, offsets and
// text size.
class PlotDlgPresenter {
public:
    static constexpr int kIdDialog = 3002;
    static constexpr int kIdPlotter = 3000;
    static constexpr int kIdDocumentName = 3020;
    static constexpr int kIdSetup = 3021;
    static constexpr int kIdRange = 201;
    static constexpr int kIdAllPages = 202;
    static constexpr int kIdPageRange = 203;
    static constexpr const char* kTitle = "绘图";

    std::string DocumentName;  // shown, never filled or read
    std::string RangeText;
    bool AllPages = true;
    double Scale = 1.0;
    int32_t XOffset = 0;
    int32_t YOffset = 0;
    int32_t FontSize = 0;
    // The queue's profiles; not owned.
    PoltObjectArray* List = nullptr;

    std::vector<std::string> PlotterNames() const;
    int CurrentPlotter() const;

    // "全部" checked.
    void Open() { AllPages = true; }
    // A choice in the list becomes current at once and stays after Cancel.
    void SelectPlotter(int index);
    // "设置...": true after OK, when the dialog refills its list and radios.
    bool Setup();
    // With "全部" the range is empty (all pages); the caller closes with OK.
    void Ok();
};
