/*
 * Keeps a three-column table of the measurements in the top layer's data frame and lets a double
 * click jump to the frame or piece that holds one. The constructor fills the table once. After
 * that, OnCommand refills it only for the listed command ids. JumpTo changes the selection, then
 * tells the other panes through the main frame. It sends that command with this pane as sender, so
 * this list drops it.
 */
#include "apps/draftor/widgets/cmeasurelistctrl.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QMouseEvent>

#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "core/model/geometry/kmeasuredata.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"

namespace {
constexpr int kColumns = 3;
constexpr int kRefills[] = {1, 2, 8, 12, 16, 17, 19, 20};
constexpr int kFrameCurrent = 10;
constexpr int kPieceCurrent = 14;
}  // namespace

CMeasureListCtrl::CMeasureListCtrl(CMainFrame& frame, const QDockWidget& pane, QWidget* parent)
    : QTableWidget(0, kColumns, parent), m_frame(frame), m_pane(pane) {
    setObjectName(QStringLiteral("1"));
    setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("值"), QStringLiteral("类型")});
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    FillList();
}

void CMeasureListCtrl::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // Integer division gives each column the same width, and any remainder is left blank: a
    // 301-pixel viewport gives three columns of 100.
    const int third = viewport()->width() / kColumns;
    for (int column = 0; column < kColumns; ++column) {
        setColumnWidth(column, third);
    }
}

void CMeasureListCtrl::OnCommand(const KCommand& command) {
    // Commands that this pane sent itself are dropped, including the one JumpTo sends.
    if (!DraftorDoc::GetCurrentDoc() || command.Sender == &m_pane) {
        return;
    }
    if (std::ranges::find(kRefills, static_cast<int>(command.Command)) != std::end(kRefills)) {
        FillList();
    }
}

void CMeasureListCtrl::FillList() {
    if (!DraftorDoc::GetCurrentDoc()) {
        return;
    }
    // The rows are cleared before the layer is looked up, so the list ends up empty rather than
    // stale when there is no layer or no data frame.
    setRowCount(0);
    KLayer* layer = KDocument::GetTopLayer();
    const KFrame* data = layer ? layer->GetDataFrame() : nullptr;
    if (!data) {
        return;
    }
    // The row count is set first so that setItem can write into rows 0 to count-1 directly.
    setRowCount(data->GetMeasureDataCount());
    for (int i = 0; i < data->GetMeasureDataCount(); ++i) {
        const KData& value = data->GetAtMeasureData(i)->GetData();
        setItem(i, 0, new QTableWidgetItem(QString::fromStdString(value.GetDataName())));
        setItem(i, 1, new QTableWidgetItem(QString::fromStdString(value.GetData())));
        setItem(i, 2, new QTableWidgetItem(value.GetDataType() == kDataLength ? QStringLiteral("长度")
                                                                                : QStringLiteral("角度")));
    }
}

void CMeasureListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (hit.isValid()) {
        JumpTo(hit.row());
    }
}

void CMeasureListCtrl::JumpTo(int row) {
    KLayer* layer = KDocument::GetTopLayer();
    const KFrame* data = layer ? layer->GetDataFrame() : nullptr;
    KMeasureData* measure = data ? data->GetAtMeasureData(row) : nullptr;
    if (!measure) {
        return;
    }
    KFrame* owner = nullptr;
    // The loop stops at the first frame whose measurements include this one.
    for (int i = 0; i < layer->GetFrameCount() && !owner; ++i) {
        KFrame* frame = layer->GetAtFrame(i);
        if (frame && frame->FindMeasureData(measure) >= 0) {
            owner = frame;
        }
    }
    KPattern* piece = nullptr;
    for (int i = 0; i < layer->GetPatternCount() && !piece; ++i) {
        KPattern* candidate = layer->GetAtPattern(i);
        if (candidate && candidate->FindMeasureData(measure) >= 0) {
            piece = candidate;
        }
    }
    // A piece that holds the measurement wins over any frame found above.
    if (piece) {
        owner = piece;
    }
    if (!owner) {
        return;
    }
    layer->SetSelFrame(owner);
    KDocument::RemoveAllSelObject();
    KDocument::AddSelObject(measure);
    // The command id is 14 when a piece owns the measurement and 10 otherwise.
    m_frame.PassCommandToPanes(KCommand(static_cast<KCommandEnum>(piece ? kPieceCurrent : kFrameCurrent), &m_pane));
    if (piece) {
        // A piece brings back the view state from GetViewPState and refreshes the view's tool; a
        // frame switches to the design view.
        KFrame::SetViewState(KFrame::GetViewPState());
        m_frame.GetView().RefreshToolFromDocument();
    } else {
        KFrame::SetViewState(kViewDesign);
    }
    m_frame.RepaintView();
}
