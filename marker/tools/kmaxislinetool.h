#pragma once

#include "marker/tools/kmaxisline.h"
#include "marker/tools/kmbasetool.h"

// The tools that draw a rubber line with the axis lock (cut and measure):
// Enter and Exit drop the line and the lock; Shift or Ctrl turn the lock on
// while held, redrawing the feedback, whether or not the tool is usable.
class KMAxisLineTool : public KMBaseTool {
public:
    explicit KMAxisLineTool(KMScrollView& view) : KMBaseTool(view) {}
    ~KMAxisLineTool() override;

    void Enter() override;
    void Exit() override;
    void OnKeyDown(unsigned key, unsigned repeat, unsigned flags) override;
    void OnKeyUp(unsigned key, unsigned repeat, unsigned flags) override;
    using KMBaseTool::Command;
    int Command(unsigned) { return 1; }

    const KMAxisLine& GetLine() const { return m_line; }

protected:
    // The line as shown (fabric shrink applied), to the locked end while
    // the lock is on, in the context's current pen, in plain pixels.
    void DrawLine(KDC* dc) const;

    KMAxisLine m_line;
};
