#pragma once

#include "platform/ui/kwaitcursor.h"

// The programs' wait cursor: the application's override cursor. Installs
// itself while it lives.
class KQtWaitCursor : public KWaitCursor::Display {
public:
    KQtWaitCursor();
    ~KQtWaitCursor() override;
    KQtWaitCursor(const KQtWaitCursor&) = delete;
    KQtWaitCursor& operator=(const KQtWaitCursor&) = delete;

    void ShowWait(bool shown) override;

private:
    KWaitCursor::Display* m_previous;
};
