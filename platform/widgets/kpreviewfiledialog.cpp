/*
 * Adds the preview panel to Qt's file dialog and widens the dialog once, when it is first shown.
 * The panel's area paints the m_picture member by reference; derived dialogs refill that picture
 * in SelectionChanged, which both the current-item signal and the name field's edits call with the
 * selected path. FitWidth runs on the first show only, because the dialog's children have their
 * real sizes only then.
 */
#include "platform/widgets/kpreviewfiledialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kpicturearea.h"

KPreviewFileDialog::KPreviewFileDialog(int areaId, int checkId, QWidget* parent) : QFileDialog(parent) {
    // Only Qt's own dialog has a grid layout and named child widgets that can be reached; a native
    // dialog would have neither.
    setOption(QFileDialog::DontUseNativeDialog);
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QLabel(QStringLiteral("文件预览"), panel));
    // m_picture is declared before m_area, so it already exists when the area keeps its reference
    // to it.
    m_area = new KPictureArea(m_picture, areaId, kAreaSize, panel);
    column->addWidget(m_area);
    m_check = new QCheckBox(QStringLiteral("预览"), panel);
    SetControlId(m_check, checkId);
    column->addWidget(m_check);
    column->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        // Appended as a new rightmost column that spans every existing row.
        grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    }

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { SelectionChanged(path); });
    // A file chosen in the list or typed fills the name field; the selection
    // follows it.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        connect(name, &QLineEdit::textChanged, this, [this] {
            // The first selected file, or an empty path when the name field names nothing.
            const QStringList files = selectedFiles();
            SelectionChanged(files.isEmpty() ? QString() : files.front());
        });
    }
}

void KPreviewFileDialog::setVisible(bool visible) {
    QFileDialog::setVisible(visible);
    // Measured once shown: the list and the side bar share their splitter
    // only then. The window is not on the screen before the event loop runs.
    if (visible && !m_fitted) {
        m_fitted = true;
        FitWidth();
    }
}

void KPreviewFileDialog::FitWidth() {
    // The largest shortfall between the folder box's or the list's wanted width and its actual
    // width; zero or less leaves the dialog as it is.
    int lacking = 0;
    if (const auto* folder = findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
        lacking = std::max(lacking, folder->sizeHint().width() - folder->width());
    }
    if (const auto* list = findChild<QTreeView*>(QStringLiteral("treeView"))) {
        // The list wants its header's full length plus both frame sides and the vertical scroll
        // bar.
        const int columns = list->header()->length() + 2 * list->frameWidth() +
                            list->verticalScrollBar()->sizeHint().width();
        lacking = std::max(lacking, columns - list->width());
    }
    if (lacking <= 0) return;
    QRect frame = frameGeometry();
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    // Capped so the whole frame, decorations included, still fits the screen's available width.
    const int grown = area.isValid() ? std::min(width() + lacking, area.width() - (frame.width() - width()))
                                     : width() + lacking;
    const int grow = grown - width();
    if (grow <= 0) return;
    frame.setWidth(frame.width() + grow);
    // Half the growth goes to each side: growing by 100 moves the left edge 50 to the left.
    frame.moveLeft(frame.left() - grow / 2);
    if (area.isValid()) {
        // Then pulled back inside the screen; a frame wider than the area is pinned to the area's
        // left edge.
        frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
    }
    resize(grown, height());
    move(frame.topLeft());
}
