/*
 * Builds the converter dialog: a log list above a row of four buttons, each tagged with a control
 * id so callers and tests find them by id. The two convert buttons run the member converter and
 * then call ShowLog, which copies only the lines the converter has added since the last call. The
 * about button runs a modal about box through the dialog runner, and quit (id 1) accepts the
 * dialog. Both dialogs take their icon from the application style.
 */
#include "apps/layport/widgets/layportdlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
QIcon ProgramIcon() {
    // A standard icon of the application style, so both dialogs show the same picture whatever
    // style is active.
    return QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
}

QPushButton* Button(QWidget* parent, int id, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    SetControlId(button, id);
    // With auto default off, a focused button never becomes the dialog's default, so Enter does
    // not start a conversion.
    button->setAutoDefault(false);
    return button;
}
}  // namespace

LayportDlg::LayportDlg(QWidget* parent) : QDialog(parent) {
    SetControlId(this, kIdDialog);
    setWindowTitle(QString::fromUtf8("格式转换"));
    setWindowIcon(ProgramIcon());
    setFont(KDialogFont::Song());
    auto* layout = new QVBoxLayout(this);
    m_log = new QListWidget(this);
    SetControlId(m_log, kIdLog);
    // Several log rows can be selected at once, and sorting is off so rows keep the order the
    // converter logged them in.
    m_log->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_log->setSortingEnabled(false);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setFrameShape(QFrame::Box);
    m_log->setMinimumSize(420, 200);
    layout->addWidget(m_log);
    auto* buttons = new QHBoxLayout;
    QPushButton* file = Button(this, kIdConvertFile, "单文件数据格式转换");
    QPushButton* folder = Button(this, kIdConvertFolder, "批量数据格式转换");
    QPushButton* about = Button(this, kIdAbout, "关于文件转换(&A)...");
    QPushButton* quit = Button(this, 1, "退出");
    for (QPushButton* button : {file, folder, about, quit}) buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(file, &QPushButton::clicked, this, [this] {
        m_converter.OnConvertFile();
        // The log is refreshed after every conversion, whatever the conversion did.
        ShowLog();
    });
    connect(folder, &QPushButton::clicked, this, [this] {
        m_converter.OnConvertFolder();
        ShowLog();
    });
    connect(about, &QPushButton::clicked, this, [this] { OnAbout(); });
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
}

void LayportDlg::ShowLog() {
    const std::vector<std::string>& lines = m_converter.GetLog();
    for (size_t i = static_cast<size_t>(m_log->count()); i < lines.size(); ++i) {
        m_log->addItem(QString::fromStdString(lines[i]));
    }
}

void LayportDlg::OnAbout() {
    // The box is parented to this dialog and run modally through KDialogRunner, which tests answer
    // with a scripted runner.
    LayportAboutDlg about(this);
    KDialogRunner::Exec(about);
}

LayportAboutDlg::LayportAboutDlg(QWidget* parent) : QDialog(parent) {
    SetControlId(this, kIdDialog);
    setWindowTitle(QString::fromUtf8("关于 LayportClass"));
    setFont(KDialogFont::Song());
    auto* layout = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    layout->addWidget(icon);
    layout->addWidget(new QLabel(QString::fromUtf8("LayportClass 1.0 版"), this));
    auto* ok = new QPushButton(QString::fromUtf8("确定"), this);
    // The same id 1 as the main dialog's quit button.
    SetControlId(ok, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
}
