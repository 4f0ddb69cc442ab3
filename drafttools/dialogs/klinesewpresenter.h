#pragma once

#include <array>
#include <string>

class KSewData;
struct KSewInfo;

// The seam-allowance dialog of outline edges without its window: the
// allowance, corner type and corner amount of each end, the fold line, and
// the piece's default allowance. The inner seam dialog uses the same fields
// with only the two amounts shown (inner mode).
class KLineSewPresenter {
public:
    static constexpr int kIdSewDialog = 4357;
    static constexpr int kIdInnerDialog = 6102;
    static constexpr const char* kSewCaption = "线缝缝";
    static constexpr const char* kInnerCaption = "内缝线";
    static constexpr const char* kStartGroup = "起始端";
    static constexpr const char* kEndGroup = "末尾端";
    static constexpr int kIdStartSew = 4359;
    static constexpr int kIdEndSew = 4361;
    static constexpr const char* kSewLabel = "放份量";
    static constexpr int kIdStartType = 6031;
    static constexpr int kIdEndType = 6030;
    static constexpr const char* kTypeLabel = "类型";
    static constexpr int kIdStartCut = 6032;
    static constexpr int kIdEndCut = 6033;
    static constexpr int kIdStartVert = 6038;
    static constexpr int kIdEndVert = 6039;
    static constexpr int kIdStartExtend = 6040;
    static constexpr int kIdEndExtend = 6041;
    static constexpr int kIdEqual = 6034;
    static constexpr int kIdHem = 6035;
    static constexpr int kIdDefault = 6036;
    static constexpr int kIdUseDefault = 6037;
    static constexpr const char* kCutLabel = "剪尖角量";
    static constexpr const char* kVertLabel = "垂直量";
    static constexpr const char* kExtendLabel = "延长量";

    // One corner amount edit with its label.
    struct Corner {
        int id;
        int labelId;
        const char* label;
    };
    static constexpr std::array<Corner, 6> kCorners{{{kIdStartCut, 4333, kCutLabel},
                                                     {kIdEndCut, 4334, kCutLabel},
                                                     {kIdStartVert, 4335, kVertLabel},
                                                     {kIdEndVert, 4336, kVertLabel},
                                                     {kIdStartExtend, 4337, kExtendLabel},
                                                     {kIdEndExtend, 4338, kExtendLabel}}};
    // Shown and enabled of one corner edit (and its label).
    struct CornerState {
        bool visible = false;
        bool enabled = false;
    };
    // What the fold check turns off and on.
    static constexpr std::array<int, 11> kFoldControls{kIdStartSew,  kIdEndSew,     kIdStartType,
                                                       kIdEndType,   kIdStartCut,   kIdEndCut,
                                                       kIdStartVert, kIdEndVert,    kIdStartExtend,
                                                       kIdEndExtend, kIdEqual};

    explicit KLineSewPresenter(bool inner = false) : m_bInner(inner) {}

    bool IsInner() const { return m_bInner; }
    // Fills the fields from the seam data and the record.
    void OnInitDialog();
    // The corner edits for the two types, in kCorners order: the start
    // side's rule, then the end side's.
    static std::array<CornerState, 6> CornerStates(int startType, int endType);
    // The start allowance was typed: copied to the end while the ends are equal.
    void OnStartSewChanged(const std::string& text);
    // The equal-ends check was clicked.
    void OnEqualClicked(bool checked);
    // The fields read back; the default text must be a number (refused with
    // the number check's message, the dialog stays). True when it may close.
    bool OnOK();

    std::string m_strStartCut = "1.0";
    std::string m_strEndCut = "1.0";
    int m_bEqual = 0;
    std::string m_strStartSew = "1.0";
    std::string m_strEndSew = "1.0";
    int m_bHem = 0;
    int m_bUseDefault = 0;
    std::string m_strDefault;
    std::string m_strStartVert;
    std::string m_strEndVert;
    std::string m_strStartExtend = "1";
    std::string m_strEndExtend = "1";
    int m_nStartType = 0;
    int m_nEndType = 0;
    int m_bHemEnable = 0;
    // Set by the caller; not owned.
    KSewData* m_pSewData = nullptr;
    KSewInfo* m_pSewInfo = nullptr;
    int m_bCanHem = 0;
    // Outputs: the corner value of each end.
    std::string m_strStartValue;
    std::string m_strEndValue;

private:
    bool m_bInner;
};
