#pragma once

#include <span>

#include "frame/view/kscrollview.h"
#include "apps/draftor/view/draftortooltable.h"

// The one design view: at its first initial update it builds and registers
// every tool of its table once, links them and makes the select tool
// current; later updates keep the tools. The command range 5000 to 5200 and
// the grading commands 5301 and 32952 make a tool current.
class DraftorView : public KScrollView {
public:
    static constexpr unsigned kFirstToolCommand = 5000;
    static constexpr unsigned kLastToolCommand = 5200;
    static constexpr unsigned kStartTool = 5018;
    static constexpr unsigned kGradeViewer = 5301;
    static constexpr unsigned kGradeModify = 32952;
    static constexpr int kScrollTotal = 16383;
    static constexpr KDevicePoint kStartPosition{8191, 6553};

    // The rows are the program's table unless a test gives its own; they
    // must outlive the view.
    explicit DraftorView(std::span<const DraftorToolRow> rows = DraftorToolTable::Rows());
    ~DraftorView() override;

    void OnInitialUpdate() override;

    // Whether the command makes a tool current here.
    static bool IsToolCommand(unsigned id);
    // 5000 to 5200, 5301 and 32952. True when a tool became current.
    bool OnToolCommand(unsigned id);
    // The button of the command is checked exactly when it is the current
    // tool's.
    bool IsToolChecked(unsigned id) const;

private:
    void BuildTools();
    void Repaint();

    std::span<const DraftorToolRow> m_rows;
};
