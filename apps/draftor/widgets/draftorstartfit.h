#pragma once

#include <QObject>

class QWidget;

// A file named on the command line is opened before the window has its final
// (maximised) size: while this lives, every new size of the view fits the
// drawing again, until the user's first key or click, after which the view
// is the user's.
class DraftorStartFit : public QObject {
public:
    explicit DraftorStartFit(QWidget& viewWidget);
    ~DraftorStartFit() override;
    DraftorStartFit(const DraftorStartFit&) = delete;
    DraftorStartFit& operator=(const DraftorStartFit&) = delete;

    bool IsActive() const { return m_active; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_viewWidget;
    bool m_active = true;
};
