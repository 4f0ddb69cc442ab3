/*
 * Puts the grading editor and its per-size table side by side as a pair of windows, each over its
 * presenter. The constructor links the two presenters so the editor can send a row's record to the
 * table. Create gets both windows from KMarkWindows::OfUiService. Every other method works with
 * either window absent, and data calls go to the presenters only. Place computes one top-left
 * point, and MoveTo lays the table flush against the editor's right edge. The pair is built for
 * point records and for line records.
 */
#include "drafttools/grading/kmarkeditor.h"

#include <algorithm>

#include "drafttools/grading/kmarkrecords.h"

template <class Presenter, class Record>
KMarkEditorPair<Presenter, Record>::KMarkEditorPair() {
    // The link is made before any Update, so the editor's row changes reach the table from the
    // start.
    m_editor.SetTable(&m_table);
}

template <class Presenter, class Record>
KMarkEditorPair<Presenter, Record>::~KMarkEditorPair() {
    // These resets drop the editor window before the table window, which is the reverse of the
    // default member order, and both before the presenters.
    m_editorWindow.reset();
    m_tableWindow.reset();
}

template <class Presenter, class Record>
int KMarkEditorPair<Presenter, Record>::Create() {
    // If both windows already exist this is success, and nothing is placed or hooked again.
    if (m_editorWindow && m_tableWindow) {
        return 1;
    }
    KMarkWindows* windows = KMarkWindows::OfUiService();
    // Having no window service counts as success, because the presenters work on their own.
    if (!windows) {
        return 1;
    }
    if (!m_editorWindow) {
        m_editorWindow = windows->MakeEditor(m_editor);
    }
    if (!m_tableWindow) {
        m_tableWindow = windows->MakeTable(m_table);
    }
    // A window that was made is kept even if the other one fails, so a later Create makes only the
    // missing one.
    if (!m_editorWindow || !m_tableWindow) {
        return 0;
    }
    Place();
    // Placed before they were shown, the windows had no frames yet: the
    // window manager's frames would push the table past the screen's edge.
    m_editorWindow->SetFramedHandler([this] { Place(); });
    m_tableWindow->SetFramedHandler([this] { Place(); });
    // The table shows one record of the editor's list: without the editor it
    // would stand alone on the screen.
    m_editorWindow->SetClosedHandler([this] { Show(KMarkWindow::kHide, kTable); });
    return 1;
}

template <class Presenter, class Record>
void KMarkEditorPair<Presenter, Record>::Show(int cmd, int which) {
    // Which is kTable: editor skipped. Which is kEditor: table skipped. Any other value: both
    // windows get the command.
    if (m_editorWindow && which != kTable) {
        m_editorWindow->Show(cmd);
    }
    if (m_tableWindow && which != kEditor) {
        m_tableWindow->Show(cmd);
    }
}

template <class Presenter, class Record>
void KMarkEditorPair<Presenter, Record>::Place() {
    KMarkWindows* windows = KMarkWindows::OfUiService();
    if (!windows || !m_editorWindow || !m_tableWindow) {
        return;
    }
    const KWindowRect client = windows->ParentClient();
    const KWindowRect editor = m_editorWindow->Geometry();
    const KWindowRect table = m_tableWindow->Geometry();
    const int widths = editor.width + table.width;
    // Side by side at the right of the main window, never out past its left.
    int x = std::max(client.x, client.x + client.width - widths);
    int y = client.y + kPlaceTop;
    const KWindowRect screen = windows->ScreenArea();
    // With an empty screen area, the screen clamp is skipped.
    if (screen.width > 0 && screen.height > 0) {
        const int height = std::max(editor.height, table.height);
        // On a 1920-wide screen with 700 of windows, x is kept within 0..1220. The upper bound is
        // never below the left edge.
        x = std::clamp(x, screen.x, std::max(screen.x, screen.x + screen.width - widths));
        y = std::clamp(y, screen.y, std::max(screen.y, screen.y + screen.height - height));
    }
    MoveTo(x, y);
}

template <class Presenter, class Record>
void KMarkEditorPair<Presenter, Record>::MoveTo(int x, int y) {
    if (!m_editorWindow || !m_tableWindow) {
        return;
    }
    // The dock link is cleared for the two moves and set again only once the table sits at the
    // editor's right edge.
    m_editorWindow->SetDockTable(nullptr);
    m_editorWindow->Move(x, y);
    m_tableWindow->Move(x + m_editorWindow->Geometry().width, y);
    m_editorWindow->SetDockTable(m_tableWindow.get());
}

template <class Presenter, class Record>
void KMarkEditorPair<Presenter, Record>::SetTool(KMarkEditorTool* tool) {
    m_editor.SetTool(tool);
    m_table.SetTool(tool);
}

template <class Presenter, class Record>
void KMarkEditorPair<Presenter, Record>::SetMarkData(KMarkData* data) {
    m_editor.SetMarkData(data);
    // With no data, or no records in it, the table is given no record.
    const int count = data ? KMarkRecords<Record>::Count(*data) : 0;
    m_table.SetRecord(count > 0 ? KMarkRecords<Record>::At(*data, count - 1) : nullptr);
}

template <class Presenter, class Record>
void KMarkEditorPair<Presenter, Record>::AddItem(Record* record) {
    // The table shows the newest added record, and the editor lists it.
    m_table.SetRecord(record);
    m_editor.AddItem(record);
}

template <class Presenter, class Record>
void KMarkEditorPair<Presenter, Record>::Clear() {
    m_table.Clear();
    m_editor.Clear();
}

template <class Presenter, class Record>
void KMarkEditorPair<Presenter, Record>::Update() {
    m_editor.Update();
    m_table.Update();
}

template class KMarkEditorPair<KPointMarkPresenter, KMPointData>;
template class KMarkEditorPair<KLineMarkPresenter, KMLineData>;
