/*
 * Joins the marker view to the main frame. The constructor builds the placement sink and the
 * printing helper, registers itself as the view's host, becomes the frame's central widget,
 * attaches the piece pane and turns each entry of the view's command table into a frame action.
 * Afterwards the frame calls UpdateCommands to copy the view's states, and the view calls back
 * through the host methods to read and fill the toolbar boxes, run dialogs and start the
 * spreadsheet export. The destructor unhooks the frame, the pane, the sink and the host, so none
 * of them calls into a window that is gone.
 */
#include "apps/layplan/widgets/clayplanviewwnd.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>

#include "apps/layplan/view/layplanview.h"
#include "apps/layplan/widgets/carrangebar.h"
#include "apps/layplan/widgets/clooktoolbar.h"
#include "apps/layplan/widgets/cmainframe.h"
#include "apps/layplan/dialogs/kmarkspacepresenter.h"
#include "apps/layplan/dialogs/kunitconvertpresenter.h"
#include "apps/layplan/widgets/kbmpoutputdlg.h"
#include "apps/layplan/widgets/kmarkspacedlg.h"
#include "apps/layplan/widgets/kunitconvertdlg.h"
#include "core/model/values/klenunittable.h"
#include "marker/model/maker/kmaker.h"
#include "apps/layplan/widgets/ksmallmarkerdlg.h"
#include "apps/layplan/widgets/layplanprinting.h"
#include "platform/system/kprogramfolder.h"
#include "platform/widgets/kdialogrunner.h"
#include "core/widgets/view/kviewwidget.h"
#include "marker/model/maker/kcommand.h"
#include "marker/widgets/kmqtplacementsink.h"

namespace {
// One row of the menu table: a command id, its UTF-8 menu text and its shortcut, which is empty
// where the command has none.
struct CommandText {
    unsigned id;
    const char* text;
    QKeySequence key;
};

// Menu texts and keys of the view's commands; the rest keep their ids.
const CommandText kCommandTexts[] = {
    {5004, "手工排料", QKeySequence(Qt::Key_Y)},
    {5005, "组变换", QKeySequence(Qt::Key_U)},
    {5006, "裁片分割", QKeySequence(Qt::Key_I)},
    {5007, "丝绺线", QKeySequence(Qt::Key_O)},
    {5008, "文字", QKeySequence(Qt::Key_P)},
    {5009, "套排", QKeySequence(Qt::Key_A)},
    {5010, "重叠", QKeySequence(Qt::Key_S)},
    {5011, "长度测量", QKeySequence(Qt::Key_J)},
    {32830, "放 大 镜", QKeySequence(Qt::Key_Q)},
    {32910, "分段测量", {}},
    {32832, "选择全部", QKeySequence(Qt::CTRL | Qt::Key_A)},
    {32840, "删除", QKeySequence(Qt::Key_Delete)},
    {32838, "清空排料", QKeySequence(Qt::Key_G)},
    {32831, "显示小样", QKeySequence(Qt::Key_W)},
    {32887, "显示打印分页", QKeySequence(Qt::Key_F)},
    {32889, "透明显示", QKeySequence(Qt::Key_H)},
    {5012, "填充色", QKeySequence(Qt::Key_D)},
    {32908, "填充翻片色", {}},
    {5002, "排料信息", QKeySequence(Qt::Key_R)},
    {5003, "裁片设置", QKeySequence(Qt::Key_T)},
    {32829, "系统设置", {}},
    {32888, "设置网格", {}},
    {32890, "任意排", {}},
    {32891, "网格格点排", {}},
    {32892, "网格中心排", {}},
    {32893, "混合排", {}},
    {32915, "条格线吸附", {}},
    {32904, "排料输出模式", {}},
    {32905, "打样输出模式", {}},
    {4201, "逆时针旋转1度", QKeySequence(Qt::Key_F1)},
    {4202, "顺时针旋转1度", QKeySequence(Qt::Key_F2)},
    {4203, "逆时针旋转5度", QKeySequence(Qt::Key_F3)},
    {4204, "顺时针旋转5度", QKeySequence(Qt::Key_F4)},
    {4205, "逆时针旋转45度", QKeySequence(Qt::Key_F5)},
    {4206, "顺时针旋转45度", QKeySequence(Qt::Key_F6)},
    {4207, "逆时针旋转90度", QKeySequence(Qt::Key_F7)},
    {4208, "顺时针旋转90度", QKeySequence(Qt::Key_F8)},
    {4209, "旋转180度", QKeySequence(Qt::Key_K)},
    {4210, "上下反转", QKeySequence(Qt::Key_F9)},
    {4211, "左右反转", QKeySequence(Qt::Key_F10)},
    {4212, "向左移动", QKeySequence(Qt::Key_Left)},
    {4213, "向右移动", QKeySequence(Qt::Key_Right)},
    {4214, "向上移动", QKeySequence(Qt::Key_Up)},
    {4215, "向下移动", QKeySequence(Qt::Key_Down)},
    {4216, "逆时针旋转...", QKeySequence(Qt::Key_L)},
    {4217, "顺时针旋转..", QKeySequence(Qt::Key_Semicolon)},
    {4231, "左上对格", {}},
    {4232, "左下对格", {}},
    {4233, "右上对格", {}},
    {4234, "右下对格", {}},
    {4235, "网格可见", {}},
    {32900, "裁片对折", {}},
    {32901, "上下对折", QKeySequence(Qt::Key_M)},
    {32902, "左右对折", QKeySequence(Qt::Key_N)},
    {32852, "自动排料", {}},
    {32853, "停止排料", {}},
    {5013, "排料类型", {}},
    {5016, "选择床", {}},
    {32899, "更新床选择框", {}},
    {32882, "变换数据", {}},
    {32912, "旋转数据", {}},
    {32906, "导入DXF文件...", {}},
    {32909, "设置背景排料", {}},
    {32884, "单位换算", {}},
    {57607, "打印", QKeySequence(Qt::CTRL | Qt::Key_P)},
    {57608, "打印", {}},
    {57609, "打印预览", {}},
    {5015, "输出小排料图...", {}},
    {32911, "输出BMP图像...", {}},
    {32845, "输出PLT文件", {}},
    {32847, "绘图机设置", {}},
    {5014, "绘图输出", {}},
};
}  // namespace

CLayplanViewWnd::CLayplanViewWnd(LayplanView& view, CMainFrame& frame)
    : KMViewWindow(view, &frame),
      m_view(view),
      m_frame(frame),
      m_sink(std::make_unique<KMQtPlacementSink>(view)),
      m_printing(std::make_unique<LayplanPrinting>(view, this)) {
    setObjectName(QStringLiteral("LayplanView"));
    // Right clicks belong to the tools.
    GetViewWidget()->setContextMenuPolicy(Qt::PreventContextMenu);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The spacing dialog and the unit calculator in the display unit.
    m_markSpace = [this](QWidget* parent, double& spacing, bool& replaceAll) {
        // The presenter works on copies of the values, so the caller's spacing and flag change
        // only on OK; Cancel leaves them as they were.
        KMarkSpacePresenter presenter(m_view.GetMaker().GetLenUnitTable()->GetCurrLenUnit());
        presenter.m_dSpacing = spacing;
        presenter.m_nReplaceAll = replaceAll ? 1 : 0;
        KMarkSpaceDlg dialog(presenter, parent);
        if (KDialogRunner::Exec(dialog) != QDialog::Accepted) return false;
        spacing = presenter.m_dSpacing;
        replaceAll = presenter.m_nReplaceAll != 0;
        return true;
    };
    m_unitConvert = [this](QWidget* parent) {
        KUnitConvertPresenter presenter(m_view.GetMaker().GetLenUnitTable()->GetCurrLenUnit());
        KUnitConvertDlg dialog(presenter, parent);
        KDialogRunner::Exec(dialog);
    };
    m_view.SetViewHost(this);
    m_view.SetPlacementSink(m_sink.get());
    frame.setCentralWidget(this);
    frame.AttachView(this, [this] { UpdateMarkInfo(); });
    frame.GetArrangeBar()->SetMarkerView(&m_view);
    AttachCommands();
    // With the host set and the combo boxes connected, the view fills the bed list now rather than
    // waiting for a toolbar reset.
    m_view.OnUpdateBedList();
}

CLayplanViewWnd::~CLayplanViewWnd() {
    // The empty function stops the frame from calling UpdateCommands on this window while it is
    // destroyed. The other hooks are cleared in the reverse order the constructor set them.
    m_frame.SetViewCommandUpdate({});
    m_frame.GetArrangeBar()->SetMarkerView(nullptr);
    m_view.SetPlacementSink(nullptr);
    m_view.SetViewHost(nullptr);
}

void CLayplanViewWnd::AttachCommands() {
    // The texts are indexed by id so each command finds its row in one lookup. If an id appeared
    // twice in the table, the later row would win.
    std::map<unsigned, const CommandText*> texts;
    for (const CommandText& text : kCommandTexts) texts[text.id] = &text;
    for (const auto& entry : m_view.GetCommands()) {
        const unsigned id = entry.first;
        const auto found = texts.find(id);
        // A command with no row in the table shows its id as text and gets no key; for example, an
        // unlisted 5020 appears as "5020".
        const QString text = found != texts.end() ? QString::fromUtf8(found->second->text)
                                                  : QString::number(id);
        const QKeySequence key = found != texts.end() ? found->second->key : QKeySequence();
        // Each action calls the view's OnCommand with its own id. The action is made checkable
        // only when the table entry is marked as checked.
        QAction* action = m_frame.AddViewCommand(id, text, key, [this, id] { m_view.OnCommand(id); });
        if (entry.second.checked) action->setCheckable(true);
    }
    m_frame.SetViewCommandUpdate([this] { UpdateCommands(); });
    // The bed list's selection and the edit boxes' ends run their commands.
    if (QComboBox* beds = FindCombo(LayplanView::kBedCombo)) {
        // activated fires only on a user's choice, not on index changes made in code such as
        // FillCombo's.
        connect(beds, &QComboBox::activated, this, [this] { m_frame.RunCommand(LayplanView::kBedCombo); });
    }
    for (const unsigned id : {LayplanView::kStepCombo, LayplanView::kAngleCombo}) {
        if (QComboBox* box = FindCombo(id)) {
            connect(box, &QComboBox::activated, this, [this, id] { m_frame.RunCommand(id); });
        }
    }
    // The frame refreshes the action states once, now that every action and the update hook are in
    // place.
    m_frame.UpdateActions();
}

void CLayplanViewWnd::UpdateCommands() {
    for (const auto& entry : m_view.GetCommands()) {
        const unsigned id = entry.first;
        QAction* action = m_frame.FindAction(id);
        if (!action) continue;
        action->setEnabled(m_view.IsCommandEnabled(id));
        const int checked = m_view.GetCommandCheck(id);
        // A negative value means the command has no ticked state, so the action's check is left
        // alone; 0 clears it and any other value sets it.
        if (checked >= 0) action->setChecked(checked != 0);
    }
}

QComboBox* CLayplanViewWnd::FindCombo(unsigned id) const {
    // The basic bar is searched before the transform bar, and a bar not yet built is passed over.
    // Null comes back when neither bar holds the id.
    for (const CLookToolBar* bar : {m_frame.GetBasicBar(), m_frame.GetTransformBar()}) {
        if (QComboBox* combo = bar ? bar->GetCombo(id) : nullptr) return combo;
    }
    return nullptr;
}

bool CLayplanViewWnd::HasCombo(unsigned id) const { return FindCombo(id) != nullptr; }

std::string CLayplanViewWnd::GetComboText(unsigned id) const {
    const QComboBox* combo = FindCombo(id);
    return combo ? combo->currentText().toStdString() : std::string();
}

int CLayplanViewWnd::GetComboIndex(unsigned id) const {
    const QComboBox* combo = FindCombo(id);
    return combo ? combo->currentIndex() : -1;
}

int CLayplanViewWnd::GetComboCount(unsigned id) const {
    const QComboBox* combo = FindCombo(id);
    return combo ? combo->count() : 0;
}

void CLayplanViewWnd::FillCombo(unsigned id, const std::vector<std::string>& items, int selected,
                                const std::string& text) {
    QComboBox* combo = FindCombo(id);
    if (!combo) return;
    // Signals are blocked while the items are rebuilt, so clearing and reselecting do not fire the
    // box's change signals. With selected = -1, no item ends up chosen.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
    combo->setCurrentIndex(selected);
    // For a box that is not editable, the text argument has no effect.
    if (combo->isEditable()) combo->setEditText(QString::fromStdString(text));
}

void CLayplanViewWnd::TakeFocus() { GetViewWidget()->setFocus(Qt::OtherFocusReason); }

void CLayplanViewWnd::TellPane(unsigned command) { m_frame.DispatchCommand(KCommand(command)); }

void CLayplanViewWnd::UpdateMarkInfo() { m_frame.UpdateMarkInfo(); }

bool CLayplanViewWnd::RunMarkSpace(double& spacing, bool& replaceAll) {
    return m_markSpace && m_markSpace(this, spacing, replaceAll);
}

void CLayplanViewWnd::RunUnitConvert() {
    if (m_unitConvert) m_unitConvert(this);
}

void CLayplanViewWnd::Print(bool askFirst) { m_printing->Print(askFirst); }

void CLayplanViewWnd::PrintPreview() { m_printing->Preview(); }

bool CLayplanViewWnd::RunScaleDialog(bool smallMarker, KMarkerScalePresenter& presenter) {
    if (smallMarker) {
        KSmallMarkerDlg dialog(presenter, this);
        return KDialogRunner::Exec(dialog) == QDialog::Accepted;
    }
    KBmpOutputDlg dialog(presenter, this);
    return KDialogRunner::Exec(dialog) == QDialog::Accepted;
}

std::filesystem::path CLayplanViewWnd::GetExportFolder() const {
    const std::filesystem::path program = KProgramFolder::Get();
    if (QFileInfo(QString::fromStdString(program.string())).isWritable()) return program;
    // An installed program's folder is read-only: the user's cache instead.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // mkpath creates any missing parent folders and leaves an existing folder as it is, so
    // repeated exports reuse the same cache folder.
    QDir().mkpath(cache);
    return cache.toStdString();
}

bool CLayplanViewWnd::StartExportProgram(const std::filesystem::path& folder) {
    const QString program = m_exportProgram.isEmpty()
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/LayplanExcel")
                                : m_exportProgram;
    if (m_exportPid > 0) {
        // Only while that id still runs the export program.
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(m_exportPid));
        // The check reads the process's command line from /proc. If that file cannot be opened,
        // the process is treated as gone. The stored id is dropped either way.
        if (command.open(QIODevice::ReadOnly) && command.readAll().contains(program.toUtf8())) {
            ::kill(static_cast<pid_t>(m_exportPid), SIGTERM);
        }
        m_exportPid = 0;
    }
    qint64 pid = 0;
    // The program is started with the folder as its only argument and an empty working directory,
    // so it inherits this process's directory. On failure m_exportPid stays 0, because the old id
    // was already cleared.
    if (!QProcess::startDetached(program, {QString::fromStdString(folder.string())}, QString(), &pid)) {
        return false;
    }
    m_exportPid = pid;
    return true;
}
