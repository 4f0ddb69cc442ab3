/*
 * Holds the pieces offered for choice and the index of the chosen one, and shows the chosen
 * piece's clean outline in the embedded preview. OnInitDialog and OnSelChange set the index and
 * refit the preview at the given size. OnOK only checks that GetSelPattern yields a piece.
 */
#include "drafttools/dialogs/kpatselectpresenter.h"

#include "core/model/geometry/kpolygon.h"
#include "pattern/model/kpattern.h"
#include "platform/ui/kprompt.h"

KPattern* KPATSelectPresenter::GetSelPattern() const {
    // An index of -1, or one left past the end of the list, yields null, so OnOK refuses it.
    if (m_index < 0 || m_index >= static_cast<int>(m_patterns.size())) {
        return nullptr;
    }
    return m_patterns[static_cast<size_t>(m_index)];
}

std::vector<std::string> KPATSelectPresenter::GetNames() const {
    std::vector<std::string> names;
    names.reserve(m_patterns.size());
    for (const KPattern* pattern : m_patterns) {
        // A null entry shows as an empty name, so rows still match indices.
        names.push_back(pattern ? pattern->GetName() : std::string());
    }
    return names;
}

int KPATSelectPresenter::OnInitDialog(int previewWidth, int previewHeight) {
    if (m_patterns.empty()) {
        m_index = -1;
        m_preview.SetParts(nullptr, nullptr, previewWidth, previewHeight);
        return -1;
    }
    // Choosing row 0 also fits the first piece into the preview.
    OnSelChange(0, previewWidth, previewHeight);
    return 0;
}

void KPATSelectPresenter::OnSelChange(int row, int previewWidth, int previewHeight) {
    m_index = row;
    const KPattern* pattern = GetSelPattern();
    // A piece without a clean outline shows an empty preview.
    const KPolygon* outline = pattern ? pattern->GetCleanOutline() : nullptr;
    // The same outline is passed as both parts, so they draw on top of each other.
    m_preview.SetParts(outline, outline, previewWidth, previewHeight);
}

bool KPATSelectPresenter::OnOK() const {
    if (!GetSelPattern()) {
        KPrompt::Message("请选择裁片!");
        return false;
    }
    return true;
}
