/*
 * Builds the send window: a progress bar, a percent label, a read-only job name and a row of
 * command buttons made hidden, of which only Next page is shown here, for a copy of more than one
 * file. The window owns its PlotSender and gives it callbacks that post every notice back onto the
 * window's thread. There OnCommand handles refreshes, button commands and the destroy notice. A
 * close by the user stops the send. The destroy notice closes the window for good and shows any
 * posted failure text from the application.
 */
#include "plotserver/widgets/senddlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>

#include "platform/ui/kprompt.h"
#include "platform/widgets/kcontrolid.h"
#include "platform/widgets/kdialogfont.h"
#include "plotserver/devices/plotsender.h"
#include "plotserver/widgets/plotwidgetsui.h"

namespace {

// Gives the window's id, one for each kind. A value outside the three kinds falls back to the port
// id.
int TemplateOf(PlotSender::Kind kind) {
    switch (kind) {
        case PlotSender::Kind::Serial: return SendDlg::kIdSerial;
        case PlotSender::Kind::Port: return SendDlg::kIdPort;
        case PlotSender::Kind::Copy: return SendDlg::kIdCopy;
    }
    return SendDlg::kIdPort;
}

}  // namespace

SendDlg::SendDlg(PlotUi::SendRequest request) : m_kind(request.kind) {
    // close() therefore ends in deletion, which runs the destructor and stops the sender.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    SetControlId(this, TemplateOf(m_kind));
    setWindowTitle(QString::fromUtf8(kTitle));
    const QFont font = KDialogFont::Song();
    setFont(font);
    auto place = [&font](QWidget* control, int id, const QRect& units) {
        SetControlId(control, id);
        KDialogFont::Place(control, font, units);
    };
    auto* progress = new QProgressBar(this);
    progress->setTextVisible(false);
    place(progress, kIdProgress, {7, 7, 170, 10});
    place(new QLabel(QStringLiteral("%"), this), kIdPercent, {182, 7, 25, 10});
    auto* name = new QLineEdit(this);
    name->setReadOnly(true);
    place(name, kIdJobName, {7, 22, 200, 13});

    // The port window gets shorter labels on its start and update buttons.
    const bool port = m_kind == PlotSender::Kind::Port;
    struct Button {
        int id;
        const char* text;
        int x;
    };
    const Button buttons[] = {{kIdStart, port ? "开始" : "开始发送", 7},
                              {kIdUpdate, port ? "更新" : "更新过程", 48},
                              {kIdStop, "停止", 89},
                              {kIdDestroy, "销毁窗口", 130},
                              {kIdNextPage, "下一页", 171}};
    for (const Button& spec : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(spec.text), this);
        button->setAutoDefault(false);
        place(button, spec.id, {spec.x, 40, 38, 14});
        button->hide();
        // Each button sends its own id through OnCommand, the same path that the sender's queued
        // commands take.
        connect(button, &QPushButton::clicked, this, [this, id = spec.id] { OnCommand(id); });
    }
    setFixedSize(KDialogFont::ToPixels(font, QSize(214, 60)));

    // The notices come on the worker thread: queued onto this window, which
    // outlives the thread (the sender's destruction waits for it).
    PlotSender::Display display;
    display.command = [this](int command) {
        // Arguments are captured by value into the queued call, so they are still valid when it
        // runs on the window's thread.
        QMetaObject::invokeMethod(this, [this, command] { OnCommand(command); }, Qt::QueuedConnection);
    };
    display.progressRange = [this](int low, int high) {
        QMetaObject::invokeMethod(
            this, [this, low, high] { FindControl<QProgressBar>(this, kIdProgress)->setRange(low, high); },
            Qt::QueuedConnection);
    };
    display.progress = [this](int position) {
        QMetaObject::invokeMethod(
            this, [this, position] { FindControl<QProgressBar>(this, kIdProgress)->setValue(position); },
            Qt::QueuedConnection);
    };
    // A failure is told once the window has gone (it goes right after).
    display.message = [this](const std::string& text) {
        // The text is only stored here; the kDestroy command shows it.
        QMetaObject::invokeMethod(this, [this, text] { m_failure = text; }, Qt::QueuedConnection);
    };
    m_sender = std::make_unique<PlotSender>(m_kind, request.setting, request.file, std::move(display));
    for (auto& [job, file] : request.files) m_sender->AddFile(std::move(job), std::move(file));
    // Files are added before the count is checked, so the copy window offers Next page only when
    // there is a second file.
    if (m_kind == PlotSender::Kind::Copy && m_sender->GetFileCount() > 1) {
        FindControl<QWidget>(this, kIdNextPage)->show();
    }
    // This comes after setFixedSize, so the centring uses the window's final width.
    PlaceOnMainWindow();
}

SendDlg::~SendDlg() {
    // Stops the send and waits for its thread before the window goes.
    m_sender.reset();
}

void SendDlg::PlaceOnMainWindow() {
    const QWidget* main = PlotWidgetsUi::MainWindow();
    if (!main || main == this) return;
    const QRect frame = main->frameGeometry();
    // The window's left edge is the main window's centre less half the window's width: a main
    // frame centred at x 500 and a window 400 wide give x 300.
    move(frame.center().x() - frameGeometry().width() / 2, frame.top() + kBelowMainTop);
}

void SendDlg::Start() {
    // A send that cannot reach its port tells the window to go.
    m_sender->Start();
}

void SendDlg::Refresh() {
    FindControl<QLabel>(this, kIdPercent)->setText(QString::fromStdString(m_sender->GetPercentText()));
    FindControl<QLineEdit>(this, kIdJobName)->setText(QString::fromStdString(m_sender->GetJobNameText()));
}

void SendDlg::OnCommand(int command) {
    switch (command) {
        case PlotSender::kRefresh:
        case PlotSender::kSerialRefresh: Refresh(); break;
        case kIdStart: Start(); break;
        case PlotSender::kStopCommand:
        case PlotSender::kNextPageCommand: m_sender->Command(command); break;
        case PlotSender::kDestroy:
            // This is set before close so that closeEvent lets the window go without stopping the
            // sender again.
            m_destroying = true;
            close();
            if (!m_failure.empty()) {
                // Shown from the application, not from this window, which is
                // deleted while the box waits for OK.
                QMetaObject::invokeMethod(
                    qApp, [text = m_failure] { KPrompt::Message(text); }, Qt::QueuedConnection);
            }
            break;
        default: break;
    }
}

void SendDlg::closeEvent(QCloseEvent* event) {
    if (m_destroying) {
        event->accept();
        return;
    }
    // A close by the user always stops the send first.
    m_sender->Stop();
    // A running serial send ends by itself and then destroys the window.
    if (m_kind == PlotSender::Kind::Serial && m_sender->IsRunning()) {
        event->ignore();
        return;
    }
    event->accept();
}
