#pragma once

#include <QWidget>

class KMScrollView;
class KViewWidget;

// The marker view's window: the shared view widget over the marker view,
// filling the window. The first showing runs the view's initial update,
// which fits the selected bed.
class KMViewWindow : public QWidget {
public:
    // The view is not owned and must outlive the window.
    explicit KMViewWindow(KMScrollView& view, QWidget* parent = nullptr);

    KViewWidget* GetViewWidget() const { return m_viewWidget; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    KMScrollView& m_view;
    KViewWidget* m_viewWidget;  // a child
    bool m_initialised = false;
};
