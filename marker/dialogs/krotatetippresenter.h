#pragma once

class KMaker;
class KMArrange;

// What the rotation prompt remembers for the controller's life: the last
// answer (1 yes, 0 no) and the placed group asked about last (compared,
// never read).
struct KRotateTipMemory {
    int lastAnswer = 0;
    const KMArrange* lastGroup = nullptr;
};

// The question before a piece whose rotation is locked is turned. "是"
// answers 1 and closes with OK; "否", Escape and the close box answer 0 and
// close with Cancel. Each first takes the hidden check box's state.
class KRotateTipPresenter {
public:
    static constexpr int kIdDialog = 10029;
    static constexpr const char* kCaption = "旋转提示";
    static constexpr const char* kText = "裁片旋转方向被锁定,是否需要旋转?";
    static constexpr int kIdYes = 1;
    static constexpr int kIdNo = 2;
    static constexpr const char* kYesText = "是";
    static constexpr const char* kNoText = "否";
    // Never shown; its state is exchanged all the same.
    static constexpr int kIdCheck = 10043;
    static constexpr const char* kCheckText = "以后遵照此操作进行";

    void OnYes(int check) {
        m_nCheck = check;
        m_nAnswer = 1;
    }
    void OnNo(int check) {
        m_nCheck = check;
        m_nAnswer = 0;
    }

    int m_nCheck = 0;
    int m_nAnswer = 0;
};

// Whether the group may be turned: always with the rotation tip off; for the
// group asked about last without asking when the answer was yes; for a piece
// that may turn without asking or remembering; otherwise the answer of the
// prompt, the group remembered. No prompt installed answers no.
bool CanRotateArrange(KMaker& maker, const KMArrange* group);
