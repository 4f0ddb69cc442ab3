#pragma once

// Scroll bar requests, numbered as a window's scroll bars send them. The
// window cores take them as int and name them in their own scope through
// `using enum KScrollCode::Code;`.
struct KScrollCode {
    enum Code {
        kLineUp = 0,
        kLineDown = 1,
        kPageUp = 2,
        kPageDown = 3,
        kThumbPosition = 4,
        kThumbTrack = 5,
        kTop = 6,
        kBottom = 7,
        kEndScroll = 8,
    };
};
