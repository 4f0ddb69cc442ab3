#pragma once

#include <memory>

#include "drafttools/grading/kmarklistpresenter.h"
#include "drafttools/grading/kmarktablepresenter.h"
#include "drafttools/grading/kmarkwindows.h"
#include "drafttools/grading/kpointmarkpresenter.h"

class KLayer;
class KMarkData;
class KMarkEditorTool;

// The pair of modeless grading windows a grading tool owns: the editor of
// the records and the per-size table of one record, each over its presenter.
// The windows come from the installed KMarkWindows; without it the
// presenters run alone.
template <class Presenter, class Record>
class KMarkEditorPair {
public:
    // Which of Show.
    static constexpr int kEditor = 1;
    static constexpr int kTable = 2;
    // The editor's top lies this far below the main window's client top.
    static constexpr int kPlaceTop = 80;

    KMarkEditorPair();
    // The windows go before the presenters they show.
    ~KMarkEditorPair();
    KMarkEditorPair(const KMarkEditorPair&) = delete;
    KMarkEditorPair& operator=(const KMarkEditorPair&) = delete;

    // Makes the missing windows; 0 when one cannot be made. A new pair is
    // linked and placed, and placed again as each window is first framed;
    // the user closing the editor hides the table too.
    int Create();
    // The editor (1), the table (2) or both (any other).
    void Show(int cmd, int which);
    // The pair at the right of the main window's client area, inside the
    // screen, by the windows' frames.
    void Place();
    void MoveTo(int x, int y);
    void SetTool(KMarkEditorTool* tool);
    // The table starts with the data's last record.
    void SetMarkData(KMarkData* data);
    void AddItem(Record* record);
    void Clear();
    void Update();

    Presenter& Editor() { return m_editor; }
    KMarkTablePresenter<Record>& Table() { return m_table; }
    KMarkWindow* EditorWindow() const { return m_editorWindow.get(); }
    KMarkWindow* TableWindow() const { return m_tableWindow.get(); }

protected:
    Presenter m_editor;
    KMarkTablePresenter<Record> m_table;
    std::unique_ptr<KMarkWindow> m_editorWindow;
    std::unique_ptr<KMarkWindow> m_tableWindow;
};

extern template class KMarkEditorPair<KPointMarkPresenter, KMPointData>;
extern template class KMarkEditorPair<KLineMarkPresenter, KMLineData>;

// The point grading tool's windows: "点放码编辑器" and its "不等差表".
class KPointMarkEditor : public KMarkEditorPair<KPointMarkPresenter, KMPointData> {
public:
    void SetLayer(KLayer* layer) { m_editor.SetLayer(layer); }
};

// The line grading tool's windows: "线放码编辑器" and its "不等差表".
class KLineMarkEditor : public KMarkEditorPair<KLineMarkPresenter, KMLineData> {};
