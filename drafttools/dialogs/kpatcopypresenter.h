#pragma once

// The piece copy choice: plain, flipped horizontally or flipped vertically.
class KPATCopyPresenter {
public:
    static constexpr int kIdDialog = 4303;
    static constexpr int kIdPlain = 4326;
    static constexpr int kIdMirrorH = 4327;
    static constexpr int kIdMirrorV = 4328;
    static constexpr const char* kCaption = "裁片复制";

    static constexpr int GetCheckedOnOpening() { return kIdPlain; }
    void OnOK(bool mirrorHChecked, bool mirrorVChecked);

    bool m_bMirrorH = false;
    bool m_bMirrorV = false;
};
