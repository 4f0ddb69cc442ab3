#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/testing/kviewdriver.h"
#include "core/view/kviewcore.h"

// The order of repaint requests between two paints, checked the same way
// on every view of the core: a full repaint asked for stays asked for until
// it is made, whatever quick repaints are asked for after it.
//
// The view's test says how to change what the view draws (mark(true)) and
// take the change back (mark(false)), and whether the shown image holds the
// change; only a full repaint brings a change on screen, a quick one shows
// the picture cached before it.
namespace kpendingrepaint {

inline void Check(KViewDriver& driver, const std::function<void(bool)>& mark,
                  const std::function<bool()>& shown) {
    struct Case {
        std::vector<int> requests;  // DelayEraseBkgnd arguments, in order
        bool full;
    };
    const Case cases[] = {
        {{1, 0}, true},
        {{1, 0, 0}, true},
        {{0, 1}, true},
        {{0, 1, 0}, true},
        {{1}, true},
        // The full repaint before each case took the request with it.
        {{0}, false},
        {{0, 0}, false},
    };
    KViewCore& view = driver.View();
    for (const Case& c : cases) {
        std::string name;
        for (const int r : c.requests) name += std::to_string(r) + " ";
        mark(false);
        view.DelayEraseBkgnd(1);
        driver.Paint();
        ASSERT_FALSE(shown()) << name;
        mark(true);
        for (const int r : c.requests) view.DelayEraseBkgnd(r);
        ASSERT_TRUE(driver.Paint()) << name;
        EXPECT_EQ(shown(), c.full) << "requests " << name;
        EXPECT_EQ(view.GetEraseAll(), 1) << name;
    }
    mark(false);
    view.DelayEraseBkgnd(1);
    driver.Paint();
}

}  // namespace kpendingrepaint
