#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What the marker view needs of the window around it: the toolbar combo
// boxes by their command ids, the keyboard focus, the frame's command
// dispatch and information pane, and the dialogs that live beside the view.
class KMarkerScalePresenter;

class LayplanViewHost {
public:
    virtual ~LayplanViewHost() = default;

    // False when no toolbar holds a combo box of that command.
    virtual bool HasCombo(unsigned id) const = 0;
    virtual std::string GetComboText(unsigned id) const = 0;
    // -1 when nothing is selected or there is no such box.
    virtual int GetComboIndex(unsigned id) const = 0;
    virtual int GetComboCount(unsigned id) const = 0;
    // Replaces the items, selects one (-1 none) and sets the edit text.
    virtual void FillCombo(unsigned id, const std::vector<std::string>& items, int selected,
                           const std::string& text) = 0;
    // The keyboard focus back to the view.
    virtual void TakeFocus() = 0;
    // A command of the marker library straight to the frame's dispatch.
    virtual void TellPane(unsigned command) = 0;
    // The information pane rebuilt from the selected bed.
    virtual void UpdateMarkInfo() = 0;
    // The spacing dialog: the spacing in millimetres and "re-place all" in
    // and out; true on OK.
    virtual bool RunMarkSpace(double& spacing, bool& replaceAll) = 0;
    // The unit calculator, modal; its values are not kept.
    virtual void RunUnitConvert() = 0;
    // The framework's print (with the dialog or straight) and preview.
    virtual void Print(bool askFirst) = 0;
    virtual void PrintPreview() = 0;
    // The scale dialog of the spreadsheet export (smallMarker) or of the
    // picture export over the presenter; true on OK.
    virtual bool RunScaleDialog(bool smallMarker, KMarkerScalePresenter& presenter) = 0;
    // The folder the spreadsheet export writes its two files into.
    virtual std::filesystem::path GetExportFolder() const = 0;
    // Starts the export program on the folder, ending a run it started
    // before; false when it could not be started.
    virtual bool StartExportProgram(const std::filesystem::path& folder) = 0;
};
