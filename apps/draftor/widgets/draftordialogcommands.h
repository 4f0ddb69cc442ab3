#pragma once

class DraftorDoc;
class DraftorView;
class QWidget;

// The main window's commands that open the settings sheet and the small
// dialogs of the design: each runs its dialog through the dialog runner and
// repaints the view after a change.
class DraftorDialogCommands {
public:
    static constexpr unsigned kCmdSystemSetting = 32895;
    static constexpr unsigned kCmdIllusion = 32879;
    static constexpr unsigned kCmdEstimate = 32943;
    static constexpr unsigned kCmdAttachParent = 32975;

    DraftorDialogCommands(DraftorDoc& document, DraftorView& view, QWidget* parent);

    // 32895: the settings sheet; OK writes the settings file (a failed write
    // says so) and repaints.
    void OnSystemSetting();
    // 32879: the ghost frames of the current piece or of every piece; OK
    // repaints. Nothing without a layer.
    void OnIllusion();
    // 32943: the fabric estimate over the system size table.
    void OnEstimate();
    // 32975: the parent piece's seam and grading data for the current piece,
    // graded at once (wait cursor); enabled when it can run.
    void OnAttachParent();
    bool CanAttachParent() const;

private:
    void Repaint();

    DraftorDoc& m_document;
    DraftorView& m_view;
    QWidget* m_parent;
};
