#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "apps/layplan/view/layplanviewhost.h"
#include "marker/widgets/kmviewwindow.h"

class CMainFrame;
class KMQtPlacementSink;
class LayplanPrinting;
class LayplanView;

// The marker view's window in the main window: it becomes the frame's
// centre, brings the view's command table to the frame's actions (texts,
// keys, handlers, enabled and ticked states), answers the view from the
// toolbar combo boxes, hands automatic placements over from the run's
// worker, prints, and shows no context menu of its own.
//
// The spacing dialog and the unit calculator are reached through hooks
// (KMarkSpaceDlg and KUnitConvertDlg unless replaced); an emptied hook
// answers Cancel, or does nothing.
class CLayplanViewWnd : public KMViewWindow, public LayplanViewHost {
public:
    using MarkSpaceHook = std::function<bool(QWidget* parent, double& spacing, bool& replaceAll)>;
    using UnitConvertHook = std::function<void(QWidget* parent)>;

    // The view and the frame are not owned; the view outlives the window.
    CLayplanViewWnd(LayplanView& view, CMainFrame& frame);
    ~CLayplanViewWnd() override;

    LayplanView& GetView() const { return m_view; }
    LayplanPrinting& GetPrinting() const { return *m_printing; }
    void SetMarkSpaceHook(MarkSpaceHook hook) { m_markSpace = std::move(hook); }
    void SetUnitConvertHook(UnitConvertHook hook) { m_unitConvert = std::move(hook); }
    // The spreadsheet export's program (LayplanExcel beside this program
    // unless set).
    void SetExportProgram(const QString& path) { m_exportProgram = path; }
    // The frame's actions take the view's enabled and ticked states.
    void UpdateCommands();

    bool HasCombo(unsigned id) const override;
    std::string GetComboText(unsigned id) const override;
    int GetComboIndex(unsigned id) const override;
    int GetComboCount(unsigned id) const override;
    void FillCombo(unsigned id, const std::vector<std::string>& items, int selected,
                   const std::string& text) override;
    void TakeFocus() override;
    void TellPane(unsigned command) override;
    void UpdateMarkInfo() override;
    bool RunMarkSpace(double& spacing, bool& replaceAll) override;
    void RunUnitConvert() override;
    void Print(bool askFirst) override;
    void PrintPreview() override;
    bool RunScaleDialog(bool smallMarker, KMarkerScalePresenter& presenter) override;
    std::filesystem::path GetExportFolder() const override;
    bool StartExportProgram(const std::filesystem::path& folder) override;

private:
    class QComboBox* FindCombo(unsigned id) const;
    void AttachCommands();

    LayplanView& m_view;
    CMainFrame& m_frame;
    std::unique_ptr<KMQtPlacementSink> m_sink;
    std::unique_ptr<LayplanPrinting> m_printing;
    MarkSpaceHook m_markSpace;
    UnitConvertHook m_unitConvert;
    QString m_exportProgram;
    // The export program this window started last; 0 for none.
    qint64 m_exportPid = 0;
};
