#pragma once

#include <QEvent>

// A window message with its two parameters, sent synchronously
// (QCoreApplication::sendEvent) from a control to the window that handles it:
// the formula edit's notifications, the commands of pop-up menus.
class KMessageEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 1);
    // The message of a menu or button command; the word parameter is the id.
    static constexpr unsigned kCommand = 0x0111;
    // Base of the messages the suite defines itself.
    static constexpr unsigned kUser = 0x0400;

    KMessageEvent(unsigned message, unsigned wParam, void* lParam)
        : QEvent(kType), m_message(message), m_wParam(wParam), m_lParam(lParam) {}

    unsigned GetMessage() const { return m_message; }
    unsigned GetWParam() const { return m_wParam; }
    void* GetLParam() const { return m_lParam; }

private:
    unsigned m_message;
    unsigned m_wParam;
    void* m_lParam;
};
