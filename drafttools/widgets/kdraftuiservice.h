#pragma once

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include "drafttools/grading/kmarkwindows.h"
#include "frame/ui/kuiservice.h"
#include "platform/ui/kfilechooser.h"

// The tools' way to the user over this library's dialogs: value entry in
// the formula dialogs, the choice dialogs, the text dialog, the piece
// annotation and seam dialogs, file choice
// through KFileChooser, the cursor pictures of the tools on the view's
// window, and the modeless grading editor windows beside the main window.
class KDraftUiService : public KUiService, public KMarkWindows {
public:
    // The window whose cursor the tools set; not owned, may be null.
    explicit KDraftUiService(QWidget* cursorWindow = nullptr) : m_cursorWindow(cursorWindow) {}

    void SetCursorWindow(QWidget* window) { m_cursorWindow = window; }

    int EditData(KData* first, KData* second) override;
    bool ChooseOpenFile(const std::string& filter, const std::string& defaultExtension,
                        const std::string& startFolder, std::string& path) override;
    bool ChooseSaveFile(const std::string& filter, const std::string& defaultExtension,
                        const std::string& startFolder, const std::string& suggestedName,
                        std::string& path) override;
    int GetChosenFilter() override { return KFileChooser::ChosenFilter(); }
    void SetCursorId(unsigned id) override;
    int ChooseLinkType(int& type) override;
    int ChooseDingchangType(int& type) override;
    int ChoosePointMarkType(int& type) override;
    int ChooseZoomScale(double& scale) override;
    int ChoosePATCopy(bool& mirrorH, bool& mirrorV) override;
    int ChoosePointMarkCopy(uint32_t& options, double& angle) override;
    int EditText(std::string& text) override;
    int EditMeasureData(int dataType, std::vector<KMeasureItem>& items, std::string& name) override;
    int EditSew(KSewData& sew, KSewInfo* first, int hemAllowed, KSewAnswer& answer) override;
    int EditInnerSew(KSewData& sew, KSewInfo* first, int hemAllowed, KSewAnswer& answer) override;
    int EditFlags(const std::vector<KFlagData*>& marks, int inner) override;
    int EditSymbol(KSymbolData& symbol) override;
    int EditSymbols(KSymbolData& symbol, bool several) override;
    int EditZhiKouLine(KZhiKouLineData& line) override;
    int EditNet(KNetData& grid) override;
    int EditShrink(double& horizontal, double& vertical) override;
    int EditSimulate(int& count) override;
    int ViewPatMeasure(int mode, KFrame* piece, const std::vector<KMeasureItem>& items) override;
    int SelectPattern(const std::vector<KPattern*>& patterns, KPattern*& chosen) override;
    int SelectSplitPart(const KVertexList* first, const KVertexList* second, bool mustSelect,
                        const std::string& title, bool& selectFirst, bool& selectSecond) override;

    // The grading editor windows, children of the view's main window.
    std::unique_ptr<KMarkWindow> MakeEditor(KMarkEditorView& presenter) override;
    std::unique_ptr<KMarkWindow> MakeTable(KMarkTableView& presenter) override;
    KWindowRect ParentClient() const override;
    KWindowRect ScreenArea() const override;

    // The picture of a cursor id: our own drawings for the ids that have
    // one, the arrow for the others.
    static QCursor CursorFor(unsigned id);

private:
    QPointer<QWidget> m_cursorWindow;
};
