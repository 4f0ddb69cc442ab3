/*
 * A pane split into a tree of the top layer's contents and a property list built from the system
 * property table, both placed by hand on one page. Tree nodes store their kind and a raw pointer
 * to their object in item roles. Clicks, double-clicks, key moves and the toolbar buttons dispatch
 * on that kind to make something current, edit it or delete it, then repaint or broadcast a
 * command. OnCommand rebuilds the tree, the list or both by command number. m_filling is set
 * during either rebuild, so the signals the rebuild raises are not taken for user actions.
 */
#include "apps/draftor/widgets/cworkspacebar.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWidgetAction>
#include <filesystem>

#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/view/draftorview.h"
#include "apps/draftor/widgets/cbcgpformulaprop.h"
#include "apps/draftor/widgets/ccolorgrid.h"
#include "apps/draftor/widgets/cmainframe.h"
#include "apps/draftor/widgets/kpattabledlg.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/registry/kpropertytable.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/base/kobject.h"
#include "core/model/tools/ktool.h"
#include "core/model/tools/ktoolcommands.h"
#include "frame/document/kdocument.h"
#include "platform/text/knumbertext.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kfolderchooser.h"
#include "platform/widgets/kdialogrunner.h"
#include "pattern/model/kdeleteobject.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "pattern/model/kpatterninfo.h"

namespace {
// kKindRole is shared: tree nodes keep their node kind in it and property entries their property
// kind; GetNodeKind tells them apart by the widget that owns the item.
constexpr int kKindRole = Qt::UserRole;
constexpr int kObjectRole = Qt::UserRole + 1;
constexpr int kEntryRole = Qt::UserRole + 2;  // a property entry's position
// Command numbers that this pane passes to the other panes or sends.
constexpr int kFrameCurrent = 10;
constexpr int kPieceCurrent = 14;
constexpr int kObjectsChanged = 17;
constexpr int kDeleted = 8;
constexpr int kGroupAdded = 7;
// Commands after which OnCommand refills the tree and keeps its scroll. A command in both lists,
// such as 14, also rebuilds the property list.
constexpr int kTreeCommands[] = {1, 2, 5, 6, 7, 8, 11, 12, 13, 14};
constexpr int kListCommands[] = {10, 14, 18};
// The colour a new piece group starts with before its dialog opens.
constexpr KColorRef kNewGroupColor = KRgb(192, 255, 255);

// Our tree pictures: a square in a colour of its own per picture number.
QIcon NodeIcon(int image) {
    static const QColor kColors[] = {
        {90, 90, 160},  {200, 160, 60}, {60, 150, 200}, {90, 170, 90},  {180, 120, 60}, {220, 220, 240}, {240, 200, 90},
        {120, 200, 240}, {150, 220, 150}, {220, 80, 80}, {230, 230, 255}, {130, 130, 130}, {170, 170, 170},
    };
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // Picture numbers wrap over the thirteen colours, so picture 14 gets the second colour.
    painter.setBrush(kColors[static_cast<size_t>(image) % std::size(kColors)]);
    painter.drawRect(2, 2, 11, 11);
    return QIcon(picture);
}

template <class T>
T* Target(const QTreeWidgetItem* node) {
    // Reads back the pointer that AddNode stored. The caller picks T from the node's kind, and
    // nothing here checks it. A null node gives null.
    return node ? reinterpret_cast<T*>(node->data(0, kObjectRole).value<quintptr>()) : nullptr;
}

KCommand PaneCommand(int command, const void* sender) {
    return KCommand(static_cast<KCommandEnum>(command), sender);
}

bool Contains(std::span<const int> list, int value) {
    return std::ranges::find(list, value) != list.end();
}

// The "..." button beside an entry's value.
QToolButton* MakeEditButton(QWidget* parent) {
    // Used for the list's third column, and unparented to measure that column's width.
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    return button;
}
}  // namespace

CWorkSpaceBar::CWorkSpaceBar(unsigned id, const QString& title, CMainFrame& frame)
    : DraftorPane(id, title, &frame), m_frame(frame) {
    // The page has no layout: AdjustLayout places the two bars, the tree and the list at every
    // resize of the page.
    m_page = new QWidget(this);
    m_treeBar = new QToolBar(m_page);
    m_treeBar->setObjectName(QStringLiteral("158"));
    m_treeBar->setMovable(false);
    m_treeBar->setFloatable(false);
    // Each toolbar action is named by its command number and runs its handler with the bar as its
    // connection context.
    const auto addButton = [](QToolBar* bar, unsigned command, const char* text, std::function<void()> run) {
        QAction* action = bar->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::number(command));
        QObject::connect(action, &QAction::triggered, bar, std::move(run));
        return action;
    };
    addButton(m_treeBar, kCmdNew, "新建", [this] { OnNewNode(); });
    addButton(m_treeBar, kCmdEdit, "编辑", [this] { OnEditNode(); });
    addButton(m_treeBar, kCmdDelete, "删除", [this] { OnDeleteNode(); });
    m_tree = new QTreeWidget(m_page);
    m_tree->setObjectName(QStringLiteral("2024"));
    m_tree->header()->hide();
    m_tree->setExpandsOnDoubleClick(false);
    // The filter marks key presses on the tree, so the current-item change that follows is handled
    // like a click.
    m_tree->installEventFilter(this);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu position arrives in viewport coordinates and is turned into screen coordinates for
    // popup.
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { OnContextMenu(m_tree->viewport()->mapToGlobal(at)); });
    m_propertyBar = new QToolBar(m_page);
    m_propertyBar->setObjectName(QStringLiteral("153"));
    m_propertyBar->setMovable(false);
    m_propertyBar->setFloatable(false);
    m_showGroups = addButton(m_propertyBar, kCmdShowGroups, "列表", [this] { OnShowGroups(); });
    m_showFormulas = addButton(m_propertyBar, kCmdShowFormulas, "公式", [this] { OnShowFormulas(); });
    m_showGroups->setCheckable(true);
    m_showFormulas->setCheckable(true);
    m_properties = new QTreeWidget(m_page);
    m_properties->setObjectName(QStringLiteral("2"));
    // Three columns: the name, the value, and the picker or formula button.
    m_properties->setColumnCount(3);
    m_properties->header()->hide();
    // Name and value share the list's width and the buttons keep theirs, so
    // a narrow pane still shows every button whole.
    QHeaderView* columns = m_properties->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    columns->setSectionResizeMode(1, QHeaderView::Stretch);
    columns->setSectionResizeMode(2, QHeaderView::Fixed);
    {
        // The probe has no parent, so the unique_ptr deletes it once its width has been taken.
        const std::unique_ptr<QToolButton> probe(MakeEditButton(nullptr));
        columns->resizeSection(2, probe->sizeHint().width());
    }
    m_page->installEventFilter(this);
    // Whatever widget the pane held before is deleted, and the page takes its place.
    delete widget();
    setWidget(m_page);

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { OnTreeClick(node); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        const QRect row = m_tree->visualItemRect(node);
        const QPoint at = m_tree->viewport()->mapFromGlobal(QCursor::pos());
        // A double-click counts as on the icon when the cursor lies within the icon width plus 4
        // pixels of the row's left edge. With a 16-pixel icon and a row starting at x 20, that is
        // x 20 to 39.
        const bool onIcon = at.x() >= row.left() && at.x() < row.left() + m_tree->iconSize().width() + 4;
        OnTreeDblClk(node, onIcon);
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        // Only a change that follows a key press acts, because mouse clicks come through
        // itemClicked. The flag is cleared only here, so it stays set until the next change that
        // is not part of a refill.
        if (m_keyMoved && !m_filling) {
            m_keyMoved = false;
            ActOnSelectedNode();
        }
    });
    connect(m_properties, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* entry, int column) {
        // Only the value column counts. setText on column 1 from the combo boxes, pickers and
        // formula buttons also arrives here as an edit.
        if (!m_filling && column == 1) {
            OnPropertyChanged(entry);
        }
    });
    connect(m_properties, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* entry) {
        if (!m_filling) {
            OnPropertySelected(entry);
        }
    });
    // Both views are filled once at construction, from whatever the document holds at that moment.
    FillTree(false);
    FillPropertyList();
}

CWorkSpaceBar::~CWorkSpaceBar() = default;

bool CWorkSpaceBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        m_keyMoved = true;
    } else if (watched == m_page && event->type() == QEvent::Resize) {
        AdjustLayout();
    }
    // The filter only watches; every event goes on to the base filter.
    return DraftorPane::eventFilter(watched, event);
}

// Example: a page 400 high with bars 30 high leaves 340. The tree gets 204 from y 31, the property
// bar sits at 235, and the list runs from 265 for 400 - 2 - 265 = 133. The max calls keep sizes
// from going negative on a tiny page.
void CWorkSpaceBar::AdjustLayout() {
    const QRect client = m_page->rect();
    const int a = m_treeBar->sizeHint().height();
    const int b = m_propertyBar->sizeHint().height();
    const int rest = client.height() - a - b;
    m_treeBar->setGeometry(0, 0, client.width(), a);
    const int treeHeight = static_cast<int>(0.6 * rest);
    m_tree->setGeometry(1, a + 1, std::max(0, client.width() - 2), std::max(0, treeHeight));
    const int barTop = a + 1 + treeHeight;
    m_propertyBar->setGeometry(0, barTop, client.width(), b);
    const int listTop = barTop + b;
    m_properties->setGeometry(1, listTop, std::max(0, client.width() - 2), std::max(0, client.height() - 2 - listTop));
}

void CWorkSpaceBar::Repaint() {
    m_frame.RepaintView();
}

QTreeWidgetItem* CWorkSpaceBar::AddNode(QTreeWidgetItem* parent, int kind, const QString& text, void* object,
                                        int image, int) {
    // A null parent makes a top-level node.
    auto* node = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(m_tree, {text});
    node->setData(0, kKindRole, kind);
    node->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    node->setIcon(0, NodeIcon(image));
    return node;
}

int CWorkSpaceBar::GetNodeKind(const QTreeWidgetItem* node) const {
    // Gives -1 for null and for items of any other widget, such as property entries, so no switch
    // on the kind matches them.
    return node && node->treeWidget() == m_tree ? node->data(0, kKindRole).toInt() : -1;
}

void* CWorkSpaceBar::GetNodeTarget(const QTreeWidgetItem* node) const {
    return Target<void>(node);
}

QTreeWidgetItem* CWorkSpaceBar::GetSelectedNode() const {
    return m_tree->currentItem();
}

void CWorkSpaceBar::FillTree(bool keepScroll) {
    m_filling = true;
    // The scroll position and the trash node's expanded state are read before clear. The trash
    // reopens only if it was expanded and had children.
    const int scroll = m_tree->verticalScrollBar()->value();
    bool trashOpen = false;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_tree->topLevelItem(i);
        for (int j = 0; j < root->childCount(); ++j) {
            if (GetNodeKind(root->child(j)) == kTrash) {
                trashOpen = root->child(j)->childCount() > 0 && root->child(j)->isExpanded();
            }
        }
    }
    m_tree->clear();
    KLayer* layer = KDocument::GetTopLayer();
    // With no top layer the tree stays empty.
    if (!layer) {
        m_filling = false;
        return;
    }
    const KFrame* current = KDocument::GetCurrFrame();
    QTreeWidgetItem* selected = nullptr;
    const QString layerName = QString::fromStdString(layer->GetName());
    QTreeWidgetItem* root = AddNode(nullptr, kRoot, layerName.isEmpty() ? QStringLiteral("款式") : layerName, nullptr, 0, 0);
    QTreeWidgetItem* frames = AddNode(root, kFrames, QStringLiteral("结构图"), nullptr, 1, 6);
    QTreeWidgetItem* groups = AddNode(root, kGroups, QStringLiteral("裁片组"), nullptr, 3, 8);
    QTreeWidgetItem* trash = AddNode(root, kTrash, QStringLiteral("垃圾桶"), nullptr, 11, 12);
    for (int i = 0; i < layer->GetFrameCount(); ++i) {
        KFrame* frame = layer->GetAtFrame(i);
        QTreeWidgetItem* node = AddNode(frames, kFrame, QString::fromStdString(frame->GetName()), frame, 2, 7);
        // A piece can be the current frame too, because MakePieceCurrent sets it with SetSelFrame.
        // The node whose object is current becomes the current item.
        selected = frame == current ? node : selected;
    }
    QTreeWidgetItem* ungrouped = AddNode(groups, kUngrouped, QStringLiteral("轮廓"), nullptr, 2, 7);
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        // Only visible pieces that belong to no group go under 轮廓; FindPatternGroup gives a
        // negative index for those.
        if (piece && piece->GetVisible() && layer->FindPatternGroup(piece) < 0) {
            QTreeWidgetItem* node = AddNode(ungrouped, kPiece, QString::fromStdString(piece->GetName()), piece, 5, 10);
            selected = piece == current ? node : selected;
        }
    }
    ungrouped->setExpanded(true);
    for (int g = 0; g < layer->GetPatternGroupCount(); ++g) {
        KPatternGroup* group = layer->GetAtPatternGroup(g);
        // The layer's selected group is marked with picture 9 and the other groups with picture 4.
        const int image = group == layer->GetSelGroup() ? 9 : 4;
        QTreeWidgetItem* groupNode = AddNode(groups, kGroup, QString::fromStdString(group->GetName()), group, image, image);
        for (int i = 0; i < group->GetPatternCount(); ++i) {
            KPattern* piece = group->GetAtPattern(i);
            if (piece && piece->GetVisible()) {
                // Grouped pieces also show their count: a piece named A with count 2 reads A(2).
                const QString text = QStringLiteral("%1(%2)")
                                         .arg(QString::fromStdString(piece->GetName()))
                                         .arg(piece->GetPatternInfo().GetPatCount());
                QTreeWidgetItem* node = AddNode(groupNode, kPiece, text, piece, 5, 10);
                selected = piece == current ? node : selected;
            }
        }
        groupNode->setExpanded(true);
    }
    // Every invisible piece of the layer goes to the trash, grouped or not, and appears nowhere
    // else in the tree.
    for (int i = 0; i < layer->GetPatternCount(); ++i) {
        KPattern* piece = layer->GetAtPattern(i);
        if (piece && !piece->GetVisible()) {
            QTreeWidgetItem* node = AddNode(trash, kPiece, QString::fromStdString(piece->GetName()), piece, 5, 10);
            selected = piece == current ? node : selected;
        }
    }
    root->setExpanded(true);
    frames->setExpanded(true);
    groups->setExpanded(true);
    trash->setExpanded(trashOpen);
    if (selected) {
        // This is set while m_filling is on, so the current-item handler does not act on it.
        m_tree->setCurrentItem(selected);
    }
    if (keepScroll) {
        m_tree->verticalScrollBar()->setValue(scroll);
    }
    m_filling = false;
}

void CWorkSpaceBar::OnCommand(const KCommand& command) {
    // Without a current document nothing is refreshed.
    if (!DraftorDoc::GetCurrentDoc()) {
        return;
    }
    const int number = static_cast<int>(command.Command);
    if (Contains(kTreeCommands, number)) {
        FillTree(true);
    }
    if (Contains(kListCommands, number)) {
        RebuildPropertyTable();
        FillPropertyList();
    }
}

void CWorkSpaceBar::RebuildPropertyTable() {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    if (!table) {
        return;
    }
    // The table is emptied and then each selected object is called with Selected(-1).
    // FillPropertyList afterwards shows whatever the table holds then.
    table->Empty();
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        if (KObject* object = KDocument::GetAtSelObject(i)) {
            object->Selected(-1);
        }
    }
}

// ---- node actions

QMenu* CWorkSpaceBar::MakeContextMenu() {
    // Only pieces and groups have a menu. It holds the main window's own copy action, and without
    // that action no menu shows.
    const int kind = GetNodeKind(GetSelectedNode());
    if (kind != kPiece && kind != kGroup) {
        return nullptr;
    }
    const unsigned command = kind == kPiece ? CMainFrame::kCmdCopyPiece : CMainFrame::kCmdCopyGroupPieces;
    QAction* action = m_frame.FindAction(command);
    if (!action) {
        return nullptr;
    }
    // The menu is parented to the main window and named by its menu kind.
    auto* menu = new QMenu(&m_frame);
    menu->setObjectName(QString::number(kind == kPiece ? kPieceMenu : kGroupMenu));
    menu->addAction(action);
    return menu;
}

void CWorkSpaceBar::OnContextMenu(const QPoint& screen) {
    QMenu* menu = MakeContextMenu();
    if (!menu) {
        return;
    }
    m_tree->setFocus();
    // The menu deletes itself once it closes; the tree takes focus first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(screen);
}

void CWorkSpaceBar::OnTreeClick(QTreeWidgetItem* node) {
    switch (GetNodeKind(node)) {
    // A single click makes frames and pieces current; a group is selected only by a double-click
    // on its icon or by a key move onto it.
    case kFrame: MakeFrameCurrent(Target<KFrame>(node)); break;
    case kPiece: MakePieceCurrent(Target<KPattern>(node)); break;
    default: break;
    }
}

void CWorkSpaceBar::OnTreeDblClk(QTreeWidgetItem* node, bool onIcon) {
    switch (GetNodeKind(node)) {
    // A double-click on a group's icon selects the group, and on a piece's icon flips the piece's
    // visibility; a double-click elsewhere opens the matching edit.
    case kRoot: EditLayerName(); break;
    case kGroup:
        if (onIcon) {
            SelectGroup(Target<KPatternGroup>(node));
        } else {
            EditPatternGroup(Target<KPatternGroup>(node), node);
        }
        break;
    case kFrame: EditFrameName(Target<KFrame>(node), node); break;
    case kPiece:
        if (onIcon) {
            TogglePieceVisible(Target<KPattern>(node));
        } else {
            EditPieces();
        }
        break;
    default: break;
    }
}

void CWorkSpaceBar::ActOnSelectedNode() {
    QTreeWidgetItem* node = GetSelectedNode();
    switch (GetNodeKind(node)) {
    case kFrame: MakeFrameCurrent(Target<KFrame>(node)); break;
    case kPiece: MakePieceCurrent(Target<KPattern>(node)); break;
    // Unlike a click, a key move onto a group also selects it.
    case kGroup: SelectGroup(Target<KPatternGroup>(node)); break;
    default: break;
    }
}

void CWorkSpaceBar::OnNewNode() {
    switch (GetNodeKind(GetSelectedNode())) {
    // New acts on a folder node or on any item in it; pieces, the root and the trash take none.
    case kFrames:
    case kFrame: NewFrame(); break;
    case kGroups:
    case kGroup: NewPatternGroup(); break;
    default: break;
    }
}

void CWorkSpaceBar::OnEditNode() {
    QTreeWidgetItem* node = GetSelectedNode();
    switch (GetNodeKind(node)) {
    case kFrame: EditFrameName(Target<KFrame>(node), node); break;
    case kPiece: EditPieces(); break;
    case kGroup: EditPatternGroup(Target<KPatternGroup>(node), node); break;
    default: break;
    }
}

void CWorkSpaceBar::OnDeleteNode() {
    QTreeWidgetItem* node = GetSelectedNode();
    const int kind = GetNodeKind(node);
    // Acts only on frames, pieces and groups that carry an object, and only when there is a top
    // layer; folders, the root and the trash are ignored.
    if ((kind != kFrame && kind != kPiece && kind != kGroup) || !Target<void>(node) || !KDocument::GetTopLayer()) {
        return;
    }
    // For all three kinds, the selection, the hot objects and the running tool are let go of
    // before the object is deleted.
    KDocument::RemoveAllSelObject();
    KDocument::RemoveAllHotObject();
    if (KTool* tool = m_frame.GetView().GetToolCommands().GetCurrTool()) {
        tool->Exit();
    }
    switch (kind) {
    case kFrame: DeleteFrame(Target<KFrame>(node)); break;
    case kPiece: DeletePiece(Target<KPattern>(node)); break;
    // Only the group kind is left at this point.
    default: DeletePatternGroup(Target<KPatternGroup>(node)); break;
    }
}

void CWorkSpaceBar::MakeFrameCurrent(KFrame* frame) {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer || !frame) {
        return;
    }
    layer->SetSelFrame(frame);
    KDocument::RemoveAllSelObject();
    m_frame.PassCommandToPanes(PaneCommand(kFrameCurrent, this));
    m_frame.UpdateStatusPanes();
    // A frame always switches the view to design state, while MakePieceCurrent restores the state
    // kept by GetViewPState.
    KFrame::SetViewState(kViewDesign);
    Repaint();
}

void CWorkSpaceBar::MakePieceCurrent(KPattern* piece) {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer || !piece) {
        return;
    }
    layer->SetSelFrame(piece);
    KDocument::RemoveAllSelObject();
    m_frame.PassCommandToPanes(PaneCommand(kPieceCurrent, this));
    m_frame.UpdateStatusPanes();
    // The view state kept for pieces comes back, and the view's tool is refreshed from the
    // document, a step the frame path does not take.
    KFrame::SetViewState(KFrame::GetViewPState());
    m_frame.GetView().RefreshToolFromDocument();
    Repaint();
}

void CWorkSpaceBar::SelectGroup(KPatternGroup* group) {
    if (KLayer* layer = KDocument::GetTopLayer(); layer && group) {
        layer->SetSelGroup(group);
        // The refill moves the selected-group picture to the new group and keeps the scroll.
        FillTree(true);
    }
}

void CWorkSpaceBar::TogglePieceVisible(KPattern* piece) {
    if (!piece || !KDocument::GetTopLayer()) {
        return;
    }
    // Flipping visibility moves the piece between the trash and its group or 轮廓 on the refill; the
    // piece then becomes current.
    piece->SetVisible(piece->GetVisible() ? 0 : 1);
    FillTree(true);
    MakePieceCurrent(piece);
}

void CWorkSpaceBar::EditLayerName() {
    KLayer* layer = KDocument::GetTopLayer();
    // Each edit goes through an optional callback in m_dialogs: an unset callback or a false
    // return changes nothing. The root is top-level item 0.
    if (layer && m_dialogs.layerName && m_dialogs.layerName(*layer) && m_tree->topLevelItemCount() > 0) {
        m_tree->topLevelItem(0)->setText(0, QString::fromStdString(layer->GetName()));
    }
}

void CWorkSpaceBar::EditFrameName(KFrame* frame, QTreeWidgetItem* node) {
    // Only this one node's text is updated, not the whole tree.
    if (frame && m_dialogs.frameName && m_dialogs.frameName(*frame) && node) {
        node->setText(0, QString::fromStdString(frame->GetName()));
    }
}

void CWorkSpaceBar::EditPatternGroup(KPatternGroup* group, QTreeWidgetItem* node) {
    if (group && m_dialogs.patternGroup && m_dialogs.patternGroup(*group)) {
        if (node) {
            node->setText(0, QString::fromStdString(group->GetName()));
        }
        m_frame.UpdateStatusPanes();
        Repaint();
    }
}

void CWorkSpaceBar::EditPieces() {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    // An undo point is added before the dialog, so a cancelled dialog is rolled back with Undo.
    // The scroll is read before Undo and put back after it.
    KUndoManage::AddTail();
    KPATTableDlg dialog(*layer, this);
    if (dialog.DoModal() == QDialog::Accepted) {
        FillTree(true);
        Repaint();
        return;
    }
    const int scroll = m_tree->verticalScrollBar()->value();
    KUndoManage::Undo();
    m_tree->verticalScrollBar()->setValue(scroll);
}

void CWorkSpaceBar::NewFrame() {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    auto frame = std::make_unique<KFrame>();
    // The new frame starts without a name. If the dialog is unset or refused, the unique_ptr
    // destroys the frame without the layer ever holding it.
    frame->SetName(std::string());
    if (!m_dialogs.frameName || !m_dialogs.frameName(*frame)) {
        return;
    }
    KFrame* added = frame.get();
    // The raw pointer is taken before the move, which leaves frame empty.
    layer->AddFrame(std::move(frame));
    FillTree(true);
    MakeFrameCurrent(added);
}

void CWorkSpaceBar::NewPatternGroup() {
    KLayer* layer = KDocument::GetTopLayer();
    if (!layer) {
        return;
    }
    auto group = std::make_unique<KPatternGroup>();
    group->SetColor(static_cast<long>(kNewGroupColor));
    if (!m_dialogs.patternGroup || !m_dialogs.patternGroup(*group)) {
        return;
    }
    KPatternGroup* added = group.get();
    // The new group is made the selected one and the selection is dropped. The tree is not
    // refilled here; the group-added command is sent instead.
    layer->AddPatternGroup(std::move(group));
    layer->SetSelGroup(added);
    KDocument::RemoveAllSelObject();
    KCommand::SendCommand(static_cast<KCommandEnum>(kGroupAdded));
}

void CWorkSpaceBar::DeleteFrame(KFrame* frame) {
    // Each deletion adds an undo point first and sends kDeleted afterwards.
    KUndoManage::AddTail();
    KDeleteObject remover;
    remover.SetLayer(KDocument::GetTopLayer());
    remover.DeleteFrame(frame);
    KCommand::SendCommand(static_cast<KCommandEnum>(kDeleted));
    Repaint();
}

void CWorkSpaceBar::DeletePiece(KPattern* piece) {
    KUndoManage::AddTail();
    KDeleteObject remover;
    remover.SetLayer(KDocument::GetTopLayer());
    remover.DeletePattern(piece);
    KCommand::SendCommand(static_cast<KCommandEnum>(kDeleted));
    Repaint();
}

void CWorkSpaceBar::DeletePatternGroup(KPatternGroup* group) {
    KLayer* layer = KDocument::GetTopLayer();
    // The group is found by pointer. A group not in the layer, or a missing layer, removes nothing
    // and adds no undo point.
    for (int i = 0; layer && i < layer->GetPatternGroupCount(); ++i) {
        if (layer->GetAtPatternGroup(i) == group) {
            KUndoManage::AddTail();
            layer->RemoveAtPatternGroup(i);
            KCommand::SendCommand(static_cast<KCommandEnum>(kDeleted));
            return;
        }
    }
}

// ---- property list

void CWorkSpaceBar::FillPropertyList() {
    m_filling = true;
    // m_formulas holds the formula objects that the list's buttons use, so it is cleared together
    // with the entries.
    m_properties->clear();
    m_formulas.clear();
    // Neither button is checked in alphabetic mode.
    m_showGroups->setChecked(!m_formulaMode && !m_alphabetic);
    m_showFormulas->setChecked(m_formulaMode);
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    if (!table) {
        m_filling = false;
        return;
    }
    const auto addEntry = [this](QTreeWidgetItem* parent, const KProperty& property, int position) {
        const int kind = property.GetKind();
        // Only property kinds 0 to 6 get an entry. Entries keep their table position, so skipping
        // one shifts no other.
        if (kind < 0 || kind > 6) {
            return;
        }
        auto* entry = new QTreeWidgetItem(parent, {QString::fromStdString(property.GetName()),
                                                   QString::fromStdString(property.GetValue())});
        entry->setData(0, kEntryRole, position);
        entry->setData(0, kKindRole, kind);
        // Kind 0 gets a combo box in the value column and stays non-editable. Choosing an item
        // writes its text to column 1, which raises itemChanged and so calls OnPropertyChanged.
        if (kind == 0) {
            auto* options = new QComboBox(m_properties);
            for (const std::string& item : property.GetItems()) {
                options->addItem(QString::fromStdString(item));
            }
            options->setCurrentText(QString::fromStdString(property.GetValue()));
            m_properties->setItemWidget(entry, 1, options);
            connect(options, &QComboBox::activated, entry->treeWidget(),
                    [entry, options] { entry->setText(1, options->currentText()); });
            return;
        }
        entry->setFlags(entry->flags() | Qt::ItemIsEditable);
        if (kind == kColorProperty || kind == kFileProperty || kind == kFolderProperty) {
            AddPicker(entry, kind);
        }
        // Kind 2 is a formula. Its helper object lives in m_formulas until the next refill. Its
        // button feeds the helper the current text and writes the value back only when
        // OnClickButton returns true.
        if (kind == 2) {
            m_formulas.push_back(std::make_unique<CBCGPFormulaProp>(QString::fromStdString(property.GetName()),
                                                                    QString::fromStdString(property.GetValue()), 0,
                                                                    QString(), kDataLength));
            CBCGPFormulaProp* formula = m_formulas.back().get();
            QToolButton* button = MakeEditButton(m_properties);
            m_properties->setItemWidget(entry, 2, button);
            connect(button, &QToolButton::clicked, entry->treeWidget(), [this, entry, formula] {
                formula->SetValue(entry->text(1));
                if (formula->OnClickButton(m_properties, nullptr)) {
                    entry->setText(1, formula->GetValue());
                }
            });
        }
    };
    if (!m_formulaMode) {
        int shown = 0;
        // At most kMaxPropertyGroups groups are shown; empty or null groups are skipped and not
        // counted. Each group node keeps its table index, so FindEntry finds the group even when
        // earlier groups were skipped.
        for (int g = 0; g < table->GetPropertyGroupCount() && shown < kMaxPropertyGroups; ++g) {
            const KPropertyGroup* group = table->GetAtPropertyGroup(g);
            if (!group || group->GetPopertyCount() == 0) {
                continue;
            }
            ++shown;
            auto* node = new QTreeWidgetItem(m_properties, {QString::fromStdString(group->GetPropertyGroupName())});
            node->setData(0, kEntryRole, g);
            for (int i = 0; i < group->GetPopertyCount(); ++i) {
                addEntry(node, *group->GetAtPoperty(i), i);
            }
        }
    } else {
        auto* node = new QTreeWidgetItem(m_properties, {QStringLiteral("公式列表")});
        // Formula mode lists every kind-2 property of every group under one node, numbered k in
        // table order; FindEntry counts the same way to map an entry back.
        int k = 0;
        for (int g = 0; g < table->GetPropertyGroupCount(); ++g) {
            const KPropertyGroup* group = table->GetAtPropertyGroup(g);
            for (int i = 0; group && i < group->GetPopertyCount(); ++i) {
                if (group->GetAtPoperty(i)->GetKind() == 2) {
                    addEntry(node, *group->GetAtPoperty(i), k++);
                }
            }
        }
    }
    if (m_alphabetic) {
        m_properties->sortItems(0, Qt::AscendingOrder);
    }
    m_properties->expandAll();
    m_filling = false;
}

void CWorkSpaceBar::OnShowGroups() {
    m_formulaMode = false;
    m_alphabetic = false;
    FillPropertyList();
}

// Shows the groups sorted by name, with neither toolbar button checked.
void CWorkSpaceBar::OnSortAlphabetic() {
    m_formulaMode = false;
    m_alphabetic = true;
    FillPropertyList();
}

void CWorkSpaceBar::OnShowFormulas() {
    m_formulaMode = true;
    m_alphabetic = false;
    FillPropertyList();
}

CWorkSpaceBar::EntryRef CWorkSpaceBar::FindEntry(QTreeWidgetItem* entry) const {
    KPropertyTable* table = KGlobalData::GetSysPropertyTable();
    // A top-level node has no parent and so maps to no entry.
    if (!table || !entry || !entry->parent()) {
        return {};
    }
    const int position = entry->data(0, kEntryRole).toInt();
    if (!m_formulaMode) {
        const int g = entry->parent()->data(0, kEntryRole).toInt();
        KPropertyGroup* group = table->GetAtPropertyGroup(g);
        return group && group->GetAtPoperty(position) ? EntryRef{group, g, position} : EntryRef{};
    }
    int k = 0;
    for (int g = 0; g < table->GetPropertyGroupCount(); ++g) {
        KPropertyGroup* group = table->GetAtPropertyGroup(g);
        for (int i = 0; group && i < group->GetPopertyCount(); ++i) {
            // k counts only formula properties, in the order FillPropertyList numbered them, so
            // the k-th one found is the entry.
            if (group->GetAtPoperty(i)->GetKind() == 2 && k++ == position) {
                return {group, g, i};
            }
        }
    }
    return {};
}

namespace {
// Every group's source is the object shown, a rule's group too (the rule's
// first result): the object hands an edit of its rule's group to the rule.
int OwnerPropertyChanged(KPropertyGroup& group, int groupIndex, int position, int choice) {
    auto* object = static_cast<KObject*>(group.GetSource());
    return object ? object->PropertyChanged(groupIndex, position, choice) : 0;
}
}  // namespace

namespace {

// Colour values are kept as the decimal text of a KRgb number.
QColor ToQColor(KColorRef colour) {
    return QColor(KRedOf(colour), KGreenOf(colour), KBlueOf(colour));
}

QString ColorText(const QColor& colour) {
    return QString::number(KRgb(colour.red(), colour.green(), colour.blue()));
}

}  // namespace

void CWorkSpaceBar::ShowColor(QTreeWidgetItem* entry) {
    QPixmap swatch(12, 12);
    // The swatch colour comes from parsing the value text as an integer.
    swatch.fill(ToQColor(static_cast<KColorRef>(KNumberText::ParseInt(entry->text(1).toStdString()))));
    // The caller's m_filling is saved and restored, so a call made during a refill leaves it on.
    const bool filling = m_filling;
    m_filling = true;  // not a change of the value
    entry->setIcon(1, QIcon(swatch));
    m_filling = filling;
}

void CWorkSpaceBar::AddPicker(QTreeWidgetItem* entry, int kind) {
    QToolButton* button = MakeEditButton(m_properties);
    m_properties->setItemWidget(entry, 2, button);
    // A colour entry's button opens a menu at once. The menu offers the palette's button colour, a
    // grid of standard colours that closes the menu on a pick, and the colour dialog.
    if (kind == kColorProperty) {
        ShowColor(entry);
        const auto choose = [this, entry](const QColor& colour) {
            entry->setText(1, ColorText(colour));
            ShowColor(entry);
        };
        auto* menu = new QMenu(button);
        connect(menu->addAction(QStringLiteral("缺省颜色")), &QAction::triggered, this,
                [choose] { choose(QApplication::palette().color(QPalette::Button)); });
        // The standard colours between the automatic one and the dialog.
        auto* grid = new CColorGrid(menu);
        grid->SetPickHandler([menu, choose](const QColor& colour) {
            menu->close();
            choose(colour);
        });
        auto* standard = new QWidgetAction(menu);
        standard->setObjectName(QStringLiteral("palette"));
        standard->setDefaultWidget(grid);
        menu->addAction(standard);
        connect(menu->addAction(QStringLiteral("其他颜色...")), &QAction::triggered, this, [this, entry, choose] {
            // The dialog starts from the entry's current colour and changes it only when accepted.
            const auto now = static_cast<KColorRef>(KNumberText::ParseInt(entry->text(1).toStdString()));
            QColorDialog chooser(ToQColor(now), m_properties);
            chooser.setWindowTitle(QStringLiteral("颜色"));
            if (KDialogRunner::Exec(chooser) == QDialog::Accepted) {
                choose(chooser.currentColor());
            }
        });
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        return;
    }
    // File and folder entries open a chooser seeded with the current value; the text changes only
    // when the chooser reports success.
    connect(button, &QToolButton::clicked, this, [entry, kind] {
        std::string chosen = entry->text(1).toStdString();
        // The file chooser starts in the folder of the current path; the folder chooser is titled
        // with the entry's name.
        const bool ok = kind == kFileProperty
                            ? KFileChooser::Open(kFileChooserTitle, kAllFilesFilter, {},
                                                 std::filesystem::path(chosen).parent_path().string(), chosen)
                            : KFolderChooser::Choose(entry->text(0).toStdString(), chosen, chosen);
        if (ok) {
            entry->setText(1, QString::fromStdString(chosen));
        }
    });
}

void CWorkSpaceBar::OnPropertyChanged(QTreeWidgetItem* entry) {
    const EntryRef ref = FindEntry(entry);
    // An entry that no longer maps to a property is answered by refilling the list.
    if (!ref.group) {
        FillPropertyList();
        return;
    }
    // An undo point comes before the change, and the text is stored even if the owner then reports
    // no change.
    KUndoManage::AddTail();
    KProperty& property = *ref.group->GetAtPoperty(ref.position);
    const std::string text = entry->text(1).toStdString();
    property.SetValue(text);
    int choice = 0;
    // In grouped mode the choice is the index of the text among the property's items, or -1 when
    // the text is not one of them; formula mode always passes 0. With items X, Y, Z and the text
    // Y, the choice is 1.
    if (!m_formulaMode) {
        const std::vector<std::string>& items = property.GetItems();
        const auto found = std::ranges::find(items, text);
        choice = found == items.end() ? -1 : static_cast<int>(found - items.begin());
    }
    if (OwnerPropertyChanged(*ref.group, ref.groupIndex, ref.position, choice) == 0) {
        return;
    }
    // Only combo-box entries in grouped mode ask for the list to be rebuilt.
    AfterPropertyChange(ref, choice, !m_formulaMode && property.GetKind() == 0);
}

void CWorkSpaceBar::AfterPropertyChange(const EntryRef&, int, bool rebuild) {
    // FillPropertyList clears the list, which deletes the entry whose itemChanged is still being
    // handled. The zero-delay timer runs it once control is back in the event loop, while the
    // document refresh below happens at once.
    if (rebuild) {
        // A choice may bring or take entries that depend on it.
        QTimer::singleShot(0, this, [this] { FillPropertyList(); });
    }
    KDocument::CreateAll(nullptr);
    m_frame.GetDocument().SetModifiedFlag(1);
    Repaint();
    m_frame.PassCommandToPanes(PaneCommand(kObjectsChanged, this));
}

void CWorkSpaceBar::OnPropertySelected(QTreeWidgetItem* entry) {
    // Acts only in formula mode. Selecting an entry writes its text back to the property and, when
    // the group is owned by an object, selects that object in the document.
    if (!m_formulaMode || !entry) {
        return;
    }
    const EntryRef ref = FindEntry(entry);
    if (!ref.group) {
        return;
    }
    ref.group->GetAtPoperty(ref.position)->SetValue(entry->text(1).toStdString());
    if (ref.group->GetOwner() == KPropertyGroup::OwnerEnum::Object && ref.group->GetSource()) {
        KDocument::SetSelObject(static_cast<KObject*>(ref.group->GetSource()));
    }
    Repaint();
}
