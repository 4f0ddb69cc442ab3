#pragma once

// The kind of copy the group copy tool makes: plain, flipped top to bottom
// or flipped left to right.
class KCopyModePresenter {
public:
    static constexpr int kIdDialog = 10027;
    static constexpr const char* kCaption = "复制";
    static constexpr int kIdCopy = 10036;
    static constexpr int kIdCopyUD = 10037;
    static constexpr int kIdCopyLR = 10038;
    static constexpr const char* kCopyText = "复制";
    static constexpr const char* kCopyUDText = "上下翻转复制";
    static constexpr const char* kCopyLRText = "左右翻转复制";

    // The radio checked on opening: "复制" with both flags 0, then the
    // left-right one when its flag is set, then the up-down one when its flag
    // is set; the last checked stays.
    int CheckedOnOpen() const;
    // The radios' states, tested in the order plain, left-right, up-down:
    // the last checked of them decides the flags.
    void OnOK(bool copy, bool copyLR, bool copyUD);

    int m_nLR = 0;
    int m_nUD = 0;
};
