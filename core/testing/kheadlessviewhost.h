#pragma once

#include <chrono>
#include <functional>
#include <vector>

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
    // Counts the frames shown and the pauses between them; never waits.
    void ShowNow() override {
        ++m_shownFrames;
        if (m_onShowNow) {
            m_onShowNow();
        }
    }
    void Wait(std::chrono::milliseconds duration) override { m_waits.push_back(duration); }
    bool SetCapture() override {
        m_captured = true;
        return true;
    }
    void ReleaseCapture() override { m_captured = false; }
    bool Captured() const { return m_captured; }
    int LogicalDpiX() const override { return m_dpiX; }
    int LogicalDpiY() const override { return m_dpiY; }

    void SetHasWindow(bool has) { m_hasWindow = has; }
    void SetLogicalDpi(int x, int y) {
        m_dpiX = x;
        m_dpiY = y;
    }
    // Run at every frame shown, to look at the image as it is then.
    void OnShowNow(std::function<void()> hook) { m_onShowNow = std::move(hook); }
    int ShownFrames() const { return m_shownFrames; }
    const std::vector<std::chrono::milliseconds>& Waits() const { return m_waits; }
    void ClearFrames() {
        m_shownFrames = 0;
        m_waits.clear();
    }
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
    bool m_captured = false;
    int m_invalidations = 0;
    int m_scrollChanges = 0;
    int m_shownFrames = 0;
    std::function<void()> m_onShowNow;
    std::vector<std::chrono::milliseconds> m_waits;
    int m_dpiX = kDefaultDpi;
    int m_dpiY = kDefaultDpi;
};
