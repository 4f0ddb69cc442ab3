#pragma once

#include <QDialog>

#include <memory>
#include <string>

#include "plotserver/devices/plotui.h"

class PlotSender;

// The modeless send window over the send engine: serial (3004), port (3010)
// or copy (3009). It owns the sender; the sender's notices come on its
// worker thread and are queued onto the window's thread. When the send ends
// the window destroys itself; the close box stops the send. A send that
// fails closes the window and then tells why in a box of its own.
class SendDlg : public QDialog {
public:
    static constexpr int kIdSerial = 3004;
    static constexpr int kIdPort = 3010;
    static constexpr int kIdCopy = 3009;
    static constexpr int kIdProgress = 3024;
    static constexpr int kIdPercent = 3025;
    static constexpr int kIdStart = 3026;
    static constexpr int kIdJobName = 3030;
    static constexpr int kIdUpdate = 3034;
    static constexpr int kIdStop = 3037;
    static constexpr int kIdDestroy = 3038;
    static constexpr int kIdNextPage = 3043;
    static constexpr const char* kTitle = "正在发送绘图数据..";
    // Pixels between the main window's top and the window's.
    static constexpr int kBelowMainTop = 20;

    explicit SendDlg(PlotUi::SendRequest request);
    ~SendDlg() override;

    // Starts the send; the serial window closes again when the port cannot
    // be reached.
    void Start();
    PlotSender& GetSender() { return *m_sender; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCommand(int command);
    void Refresh();
    // Horizontally centred on the main window, 20 pixels below its top.
    void PlaceOnMainWindow();

    std::unique_ptr<PlotSender> m_sender;
    PlotSender::Kind m_kind;
    bool m_destroying = false;
    // The failure of the send, told when the window goes.
    std::string m_failure;
};
