/*
 * Keeps the job list's row texts in step with the print queue and tracks which queued job is
 * current. FillList rebuilds every row from the queue, while UpdateRows rewrites the state and
 * figures of existing rows in place; both end with the repaint hook. The current job is a raw
 * pointer that is only looked up in the queue with Find, never released. Clicks and double clicks
 * arrive as row indexes and go through SetSelFile, which calls the fit hook when the current job
 * changes.
 */
#include "apps/plotdesk/list/kfilelist.h"

#include "core/model/plot/kprinting.h"
#include "platform/text/knumbertext.h"
#include "plotserver/interfaces/vzplotids.h"

namespace {

// The value times 0.1, with two decimals: 110 gives "11.00厘米".
std::string Centimetres(double tenthsOfCm) {
    return KNumberText::FormatFixed(tenthsOfCm * 0.1, 2) + "厘米";
}

int PlayStateOf(IIPrintFile* job) {
    int32_t state = 0;
    job->get_PlayState(&state);
    return state;
}

}  // namespace

KFileList::KFileList(KPrinting& printing) : m_printing(printing) {}

void KFileList::SetPreviewHooks(std::function<void()> repaint, std::function<void()> fit) {
    m_repaint = std::move(repaint);
    m_fit = std::move(fit);
}

std::string KFileList::StateText(int state, bool refresh) {
    switch (state) {
        case 0: return "保留";
        case 1: return "就绪";
        // A timer refresh writes "正在打印..." and a rebuild "正在打印", so the two can be told apart.
        case 2: return refresh ? "正在打印..." : "正在打印";
        case 3: return "正在删除";
        // Any state outside 0 to 3 shows as an empty text.
        default: return std::string();
    }
}

void KFileList::FillRow(Row& row, IIPrintFile* job, bool refresh) {
    const int state = PlayStateOf(job);
    row.state = StateText(state, refresh);
    // Every state but kept ticks the row's box.
    row.checked = state != 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    job->GetRect(&x1, &y1, &x2, &y2);
    // Only the far corner is used, so the figures are the largest x and y, not x2 − x1.
    row.length = Centimetres(x2);
    row.width = Centimetres(y2);
    row.pages = std::to_string(m_printing.GetPageNum(job)) + "页";
}

void KFileList::FillList() {
    m_rows.clear();
    if (m_printing.IsUsable()) {
        const long count = m_printing.GetCount();
        for (int i = 0; i < count; ++i) {
            IIPrintFile* job = m_printing.GetAt(i);
            Row row;
            // A missing job still gets an empty row, so row indexes stay equal to queue indexes.
            if (job) {
                job->get_Name(&row.path);
                // The name after the last separator of either kind.
                row.name = row.path.substr(row.path.find_last_of("/\\") + 1);
                row.image = PlayStateOf(job) == 0 ? 0 : 1;
                FillRow(row, job, false);
            }
            m_rows.push_back(std::move(row));
        }
    }
    Repaint();
}

void KFileList::UpdateRows(int row) {
    if (m_printing.IsUsable()) {
        const long count = m_printing.GetCount();
        // Bounded by both counts: jobs queued since the last rebuild get no row until FillList
        // runs again.
        for (int i = 0; i < count && i < static_cast<int>(m_rows.size()); ++i) {
            if (row != -1 && row != i) continue;
            if (IIPrintFile* job = m_printing.GetAt(i)) FillRow(m_rows[i], job, true);
        }
    }
    Repaint();
}

IIPrintFile* KFileList::GetSelFile() {
    if (!m_printing.IsUsable() || m_printing.GetCount() <= 0) return nullptr;
    // The pointer counts only while Find still locates it in the queue.
    if (m_current && m_printing.Find(m_current) >= 0) return m_current;
    // The first job becomes current without the fit hook, yet this call answers none; only the
    // next call returns it.
    m_current = m_printing.GetAt(0);
    return nullptr;
}

void KFileList::SetSelFile(IIPrintFile* file) {
    // Choosing the job already current changes nothing and skips the fit.
    if (!m_printing.IsUsable() || file == m_current) return;
    m_current = file;
    if (m_fit) m_fit();
}

void KFileList::Click(int row) {
    if (!m_printing.IsUsable() || row < 0 || row >= m_printing.GetCount()) return;
    SetSelFile(m_printing.GetAt(row));
}

void KFileList::DoubleClick(int row) {
    if (!m_printing.IsUsable() || row < 0 || row >= m_printing.GetCount()) return;
    IIPrintFile* job = m_printing.GetAt(row);
    if (!job) return;
    const int state = PlayStateOf(job);
    // Only kept (0) and ready (1) swap; a printing or deleting job keeps its state, yet the list
    // is still rebuilt and the job made current.
    if (state == 0 || state == 1) job->put_PlayState(1 - state);
    FillList();
    m_selectedRow = row;
    SetSelFile(job);
    Repaint();
}

void KFileList::Repaint() const {
    if (m_repaint) m_repaint();
}
