#pragma once

#include "core/view/kviewcore.h"
#include "core/view/kviewhost.h"

// A window for the view core without a window: it remembers that a repaint
// is due, and Paint does what a window's paint would.
class KHeadlessViewHost : public KViewHost {
public:
    explicit KHeadlessViewHost(KViewCore& view) : m_view(view) { m_view.SetHost(this); }
    ~KHeadlessViewHost() override { m_view.SetHost(nullptr); }
    KHeadlessViewHost(const KHeadlessViewHost&) = delete;
    KHeadlessViewHost& operator=(const KHeadlessViewHost&) = delete;

    void InvalidateAll() override {
        m_pending = true;
        ++m_invalidations;
    }
    void ScrollChanged() override { ++m_scrollChanges; }
    bool HasWindow() const override { return m_hasWindow; }

    void SetHasWindow(bool has) { m_hasWindow = has; }
    // The erase of a due repaint; false when none was due.
    bool Paint() {
        if (!m_pending) {
            return false;
        }
        m_pending = false;
        m_view.OnEraseBkgnd();
        return true;
    }
    bool Pending() const { return m_pending; }
    int Invalidations() const { return m_invalidations; }
    int ScrollChanges() const { return m_scrollChanges; }

private:
    KViewCore& m_view;
    bool m_hasWindow = true;
    bool m_pending = false;
    int m_invalidations = 0;
    int m_scrollChanges = 0;
};
