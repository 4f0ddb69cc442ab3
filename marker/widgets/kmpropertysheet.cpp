/*
 * Builds a property-sheet dialog with a list of page icons on the left, the stacked pages on the
 * right, and OK and Cancel below. Each Entry carries its page, init, take and store callbacks, and
 * a shown flag. A page's init runs the first time that page is activated. OK asks every shown page
 * to take its input, in order, and stops at the first refusal by showing that page. Only when all
 * accept does it store them and close. Pages never shown are neither taken nor stored.
 */
#include "marker/widgets/kmpropertysheet.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"

namespace {
constexpr int kIconSize = 32;

// The page's icon: a coloured tile with the first character of its title.
QIcon PageIcon(int index, const QString& title) {
    // The tile colours repeat every six pages, so index 6 gets the first colour again.
    static const QColor kTiles[] = {{70, 110, 180}, {60, 150, 90}, {190, 120, 40}, {150, 70, 150}, {60, 140, 160},
                                    {160, 70, 70}};
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(kTiles[index % 6]);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, kIconSize - 2, kIconSize - 2), 6, 6);
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // An empty title gives an empty left(1), and the tile is drawn without a character.
    painter.drawText(picture.rect(), Qt::AlignCenter, title.left(1));
    painter.end();
    return QIcon(picture);
}
}  // namespace

KMPropertySheet::KMPropertySheet(const char* caption, QWidget* parent) : QDialog(parent) {
    setFont(KDialogFont::Song());
    setWindowTitle(QString::fromUtf8(caption));
    m_list = new QListWidget(this);
    m_list->setObjectName(QString::fromUtf8(kPageListName));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize({kIconSize, kIconSize});
    m_list->setMovement(QListView::Static);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setFixedWidth(96);
    m_list->setSpacing(6);
    m_stack = new QStackedWidget(this);
    // Clicking an icon activates its page, which runs that page's init on its first visit.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { SetActivePage(row); });

    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    SetControlId(ok, 1);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromUtf8("取消"), this);
    SetControlId(cancel, 2);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(m_list);
    top->addWidget(m_stack, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void KMPropertySheet::Add(Entry entry) {
    // The index is read before the push, so it equals the new page's position in both m_pages and
    // the stack.
    const int index = static_cast<int>(m_pages.size());
    const QString title = entry.page->windowTitle();
    m_stack->addWidget(entry.page);
    m_pages.push_back(std::move(entry));
    // The blocker keeps currentRowChanged from reaching SetActivePage while the item is added, so
    // adding a page never runs its init.
    const QSignalBlocker quiet(m_list);
    m_list->addItem(new QListWidgetItem(PageIcon(index, title), title));
}

void KMPropertySheet::SetActivePage(int index) {
    // Out-of-range indices, including -1 from an empty list, are ignored.
    if (index < 0 || index >= GetPageCount()) return;
    Entry& entry = m_pages[static_cast<size_t>(index)];
    // The shown flag makes init run at most once per page and marks the page for take and store in
    // accept.
    if (!entry.shown) {
        entry.shown = true;
        entry.init();
    }
    m_stack->setCurrentWidget(entry.page);
    if (m_list->currentRow() != index) {
        // The blocker stops the row change from calling back into SetActivePage through the
        // connection made in the constructor.
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(index);
    }
}

// The result is -1 when no row is current.
int KMPropertySheet::GetActiveIndex() const { return m_list->currentRow(); }

void KMPropertySheet::accept() {
    for (int i = 0; i < GetPageCount(); ++i) {
        Entry& entry = m_pages[static_cast<size_t>(i)];
        // Pages are checked in the order they were added, so the first refusal wins and no page is
        // stored.
        if (entry.shown && !entry.take()) {
            SetActivePage(i);
            return;
        }
    }
    // Storing starts only after every shown page has accepted, so no page's data is written unless
    // all of them accepted.
    for (Entry& entry : m_pages) {
        if (entry.shown) entry.store();
    }
    QDialog::accept();
}
