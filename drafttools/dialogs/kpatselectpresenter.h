#pragma once

#include <string>
#include <vector>

#include "drafttools/dialogs/kpatpreviewpresenter.h"

class KPattern;

// The piece choice without its window: the pieces' names in a list, the
// chosen piece's clean outline in the preview (as both parts, so a press
// only recolours it).
class KPATSelectPresenter {
public:
    static constexpr int kIdDialog = 4163;
    static constexpr int kIdList = 4060;
    static constexpr int kIdPreview = 4050;
    static constexpr const char* kCaption = "裁片选择";
    static constexpr const char* kPreviewText = "图形框";

    // Not owned; they outlive the dialog.
    void AddPattern(KPattern* pattern) { m_patterns.push_back(pattern); }
    // The chosen piece; null when none is or the choice lies outside the list.
    KPattern* GetSelPattern() const;

    std::vector<std::string> GetNames() const;
    // Opening: the first piece shown and chosen. The row to select, -1 for an
    // empty list.
    int OnInitDialog(int previewWidth, int previewHeight);
    // The list's selection moved: that piece shown and chosen.
    void OnSelChange(int row, int previewWidth, int previewHeight);
    // False, with the message, while nothing is chosen.
    bool OnOK() const;

    KPATPreviewPresenter& GetPreview() { return m_preview; }
    int GetIndex() const { return m_index; }

private:
    std::vector<KPattern*> m_patterns;
    int m_index = -1;
    KPATPreviewPresenter m_preview;
};
