#pragma once

// The host's side of the digitizer tools for tests: a bridge and a view
// window over a 1000 x 600 surface that record what the tools ask of them
// (refreshes, messages, cursor pictures, screen cursor moves, scrolling).

#include <vector>

#include <QImage>

#include "core/draw/kdc.h"
#include "digitizer/tools/kbasemessage.h"
#include "digitizer/tools/kbasewnd.h"
#include "platform/surface/ksurface.h"

class ITool;

class KFakeDigitView : public KBaseMessage, public KBaseWnd {
public:
    struct Message {
        unsigned type;
        unsigned wParam;
        long lParam;
        friend bool operator==(const Message&, const Message&) = default;
    };

    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 600;

    // Scale 1 (a millimetre a pixel) and no scrolling.
    KFakeDigitView();

    // The bridge.
    KBaseWnd* _GetWnd() override { return m_hasWindow ? this : nullptr; }
    KDC* _GetKDC(KSurface* surface) override;
    void _Refresh(int erase) override { refreshes.push_back(erase); }
    void _EraseBkgnd() override { ++erases; }
    void _SendMessage(unsigned type, unsigned wParam, long lParam) override {
        messages.push_back({type, wParam, lParam});
    }
    unsigned _SetIconCursor(unsigned id) override;

    // The window.
    KDeviceRect GetClientRect() const override { return m_client; }
    int GetScrollPos(int bar) const override { return m_scroll[bar == kVert ? 1 : 0]; }
    void SetScrollPos(int bar, int position, bool) override {
        m_scroll[bar == kVert ? 1 : 0] = position;
    }
    void SetScreenCursor(KDevicePoint client) override { screenCursors.push_back(client); }
    bool IsWindowVisible() const override { return m_shown; }

    void SetClientRect(const KDeviceRect& rect) { m_client = rect; }
    void SetShown(bool shown) { m_shown = shown; }
    // Without a window the bridge answers null for the window and the context.
    void SetHasWindow(bool has) { m_hasWindow = has; }
    KDC& GetDC() { return m_dc; }
    KSurface& GetSurface() { return m_surface; }
    double GetScale() const { return m_dc.GetScale(); }
    unsigned GetIcon() const { return icons.empty() ? 0 : icons.back(); }

    // World millimetres to client pixels and back with the current view.
    KDevicePoint ToDevice(double x, double y);
    // Paints the layer's selected piece nowhere: only the tool draws, on white.
    const QImage& Render(ITool& tool);

    std::vector<int> refreshes;
    std::vector<Message> messages;
    std::vector<unsigned> icons;
    std::vector<KDevicePoint> screenCursors;
    int erases = 0;

private:
    KSurface m_surface{kWidth, kHeight};
    KDC m_dc;
    KDeviceRect m_client{0, 0, kWidth, kHeight};
    int m_scroll[2] = {0, 0};
    bool m_shown = false;
    bool m_hasWindow = true;
};
