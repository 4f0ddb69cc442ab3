#pragma once

#include "core/testing/kheadlessviewhost.h"
#include "core/view/kviewcore.h"

// Drives any view core as its window would: a headless host installed while
// the driver lives, input given in world millimetres (mapped to client
// pixels at the view's present scale and scroll position) and the repaint a
// window would make. The view must outlive the driver.
//
//     KViewDriver driver(view);      // client 1000 by 600 unless given
//     driver.click(120, 40);         // down and up of the left button
//     driver.Paint();                // the due repaint, into the shown image
class KViewDriver {
public:
    static constexpr KDeviceSize kDefaultClient{1000, 600};

    explicit KViewDriver(KViewCore& view, KDeviceSize client = kDefaultClient);
    ~KViewDriver();
    KViewDriver(const KViewDriver&) = delete;
    KViewDriver& operator=(const KViewDriver&) = delete;

    KViewCore& View() { return m_view; }
    KHeadlessViewHost& Host() { return m_host; }

    // The client pixel of a world point.
    KDevicePoint ToDevice(double x, double y);

    void click(double x, double y, unsigned flags = 0);
    // The halves of a click, for drags: press, move..., release.
    void press(double x, double y, unsigned flags = 0);
    void release(double x, double y, unsigned flags = 0);
    void move(double x, double y, unsigned flags = 0);
    void rclick(double x, double y, unsigned flags = 0);
    // As a window sends it: down, up, double-click, up.
    void dblclick(double x, double y, unsigned flags = 0);
    // Key down, the character for a character key (space, digits,
    // letters), key up.
    void key(unsigned code, unsigned flags = 0);

    // The repaint a window would make now; false when none was due.
    bool Paint() { return m_host.Paint(); }

private:
    KViewCore& m_view;
    KHeadlessViewHost m_host;
};
