#pragma once

#include <initializer_list>

#include "frame/command/kcommandenum.h"

class KBaseTool;

// One change of the document by a tool, from its undo snapshot to the tool's
// return to idle. Made on the stack once the change is sure to happen (after
// the checks, and after the OK of any dialog the tool asks first):
//
//     KToolEdit edit(*this);                       // the undo snapshot
//     frame->AddLine(line.release());              // the change itself
//     edit.Done({SelectionChanged});               // modified, 18, Exit, repaint
//
// The snapshot is taken only when the tool's view has its window (and undo is
// enabled). An edit that ends without Done takes its snapshot back, so a
// change abandoned before it began leaves no undo step behind.
class KToolEdit {
public:
    // What Done recomputes after the commands are sent.
    enum Recompute : unsigned {
        kNothing = 0,
        // Every rule re-evaluated and every piece's seam outlines rebuilt
        // (KBaseTool::AutoCreateAll): after new pieces or changed rules.
        kCreateAll = 1,
        // Only every piece's seam outlines rebuilt: after seam or annotation
        // changes that move no rule.
        kSeamOutlines = 2,
    };

    explicit KToolEdit(KBaseTool& tool);
    ~KToolEdit();
    KToolEdit(const KToolEdit&) = delete;
    KToolEdit& operator=(const KToolEdit&) = delete;

    // Ends the change: the document's modified flag is set, the commands go
    // to the main window in the order given (each handled to its end), then
    // the recompute asked for runs, the tool's Exit brings it back to idle
    // and the view repaints fully. Once only; later calls do nothing.
    void Done(std::initializer_list<KCommandEnum> commands, unsigned recompute = kNothing);
    bool IsDone() const { return m_done; }
    // Whether an undo snapshot was taken for the change.
    bool TookSnapshot() const { return m_snapshot; }

private:
    KBaseTool& m_tool;
    bool m_snapshot = false;
    bool m_done = false;
};
