#pragma once

#include <string>

#include "drafttools/dialogs/kpatpreviewpresenter.h"

class KVertexList;

// The choice between the two parts of a split without its window: both
// parts in the preview, a press selects or deselects one.
class KPATSplitPresenter {
public:
    static constexpr int kIdDialog = 4162;
    static constexpr int kIdPreview = 4050;
    static constexpr const char* kCaption = "分割选择";
    static constexpr const char* kPreviewText = "图形框";

    void SetMustSelect(bool mustSelect) { m_mustSelect = mustSelect; }
    // A non-empty title becomes the caption.
    void SetTitle(const std::string& title) { m_title = title; }
    std::string GetCaption() const { return m_title.empty() ? kCaption : m_title; }
    // Copies both outlines as parts A and B; fitted when the dialog opens.
    void SetParts(const KVertexList* first, const KVertexList* second) {
        m_preview.SetParts(first, second, 0, 0);
    }
    // False, with the message, when a part must be selected and none is.
    bool OnOK() const;
    void GetSelect(bool& first, bool& second) const { m_preview.GetSelect(first, second); }

    KPATPreviewPresenter& GetPreview() { return m_preview; }

private:
    bool m_mustSelect = false;
    std::string m_title;
    KPATPreviewPresenter m_preview;
};
