#pragma once

#include <functional>
#include <string>
#include <vector>

class IIPrintFile;
class KPrinting;

// The job list without its window: one row a job of the queue, in queue
// order, and the current job the preview shows and the commands act on. The
// current job is only compared with the queue's jobs, never held.
class KFileList {
public:
    struct Row {
        std::string name;  // the file name of the job's path
        std::string path;  // the job's name as the server holds it
        std::string state;
        std::string length;  // "%.2f厘米" of the largest x × 0.1
        std::string width;   // the same of the largest y
        std::string pages;   // "%d页"
        int image = 0;       // 0 kept, 1 any other state
        bool checked = false;
    };

    explicit KFileList(KPrinting& printing);

    // Repaints the preview; fits it to the current job and repaints.
    void SetPreviewHooks(std::function<void()> repaint, std::function<void()> fit);

    // Rebuilds every row.
    void FillList();
    // Refreshes the texts, box and figures of one row (all for -1); names,
    // images and the row count stay.
    void UpdateRows(int row);
    const std::vector<Row>& GetRows() const { return m_rows; }

    // The current job while it is queued; otherwise the first job becomes
    // current and this call answers none.
    IIPrintFile* GetSelFile();
    // A new current job fits the preview.
    void SetSelFile(IIPrintFile* file);
    // A click on a row makes its job current.
    void Click(int row);
    // A double click keeps or readies the row's job (0 <-> 1), rebuilds and
    // makes it current; the row becomes the selected one.
    void DoubleClick(int row);
    int GetSelectedRow() const { return m_selectedRow; }

    // The state texts as the rebuild and the refresh write them.
    static std::string StateText(int state, bool refresh);

private:
    void FillRow(Row& row, IIPrintFile* job, bool refresh);
    void Repaint() const;

    KPrinting& m_printing;
    IIPrintFile* m_current = nullptr;
    std::vector<Row> m_rows;
    int m_selectedRow = -1;
    std::function<void()> m_repaint;
    std::function<void()> m_fit;
};
