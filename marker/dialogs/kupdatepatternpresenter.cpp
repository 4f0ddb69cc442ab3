/*
 * Updates the marker pieces of one source file on the selected bed from a re-read pattern file.
 * OnInit lists the bed's files; ChooseFile fills the current group and size lists; OnRead or
 * ReadPath loads the pattern file and preselects matching entries. OnOK validates, then Update
 * pairs each marker piece with a graded piece by group, piece and size name, asks before going on
 * when some pieces will not be updated, and rewrites the paired pieces in place. After that it
 * refreshes every placed arrangement and the bed's suits.
 */
#include "marker/dialogs/kupdatepatternpresenter.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "core/model/registry/kundomanage.h"
#include "marker/model/arrange/kmarrange.h"
#include "marker/model/convert/convertmarkending.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/source/kmfile.h"
#include "pattern/grading/kmarkdata.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/ui/kprompt.h"

namespace {

bool HasSelection(const KListEntries& entries) {
    for (const KListEntry& entry : entries) {
        if (entry.selected) return true;
    }
    return false;
}

// Exact text comparison; an empty list holds nothing.
bool Holds(const KListEntries& entries, const std::string& text) {
    for (const KListEntry& entry : entries) {
        if (entry.text == text) return true;
    }
    return false;
}

// The graded pieces of a layer by group, piece and size name: the first
// group of a name, its first visible piece of a name, that piece's first
// graded piece of a size.
using GradedIndex = std::map<std::tuple<std::string, std::string, std::string>, KMarkEnding*>;

// A repeated group name skips the whole later group, and a repeated visible piece name skips that
// piece. Because emplace keeps the first entry, a repeated size within one piece keeps the first
// graded piece.
GradedIndex IndexGraded(const KLayer& layer) {
    GradedIndex index;
    std::map<std::string, bool> seenGroups;
    for (int g = 0; g < layer.GetPatternGroupCount(); ++g) {
        const KPatternGroup* group = layer.GetAtPatternGroup(g);
        const std::string groupName = group->GetName();
        if (!seenGroups.emplace(groupName, true).second) continue;
        std::map<std::string, bool> seenPieces;
        for (int p = 0; p < group->GetPatternCount(); ++p) {
            const KPattern* piece = group->GetAtPattern(p);
            if (!piece || !piece->GetVisible()) continue;
            const std::string pieceName = piece->GetName();
            if (!seenPieces.emplace(pieceName, true).second) continue;
            const KMarkData& grading = piece->GetMarkData();
            for (int k = 0; k < grading.GetMarkEndingCount(); ++k) {
                KMarkEnding* graded = grading.GetAtMarkEnding(k);
                index.emplace(std::make_tuple(groupName, pieceName, graded->GetSizeName()),
                              graded);
            }
        }
    }
    return index;
}

// The marker settings of from on a fresh piece.
void CopySettings(const KMMarkEnding& from, KMMarkEnding& to) {
    to.SetName(from.GetName());
    to.SetStyleName(from.GetStyleName());
    to.SetSizeName(from.GetSizeName());
    to.SetGroupName(from.GetGroupName());
    to.SetFileID(from.GetFileID());
    to.SetLDouble(from.GetLDouble());
    to.SetRDouble(from.GetRDouble());
    to.SetPATCount(from.GetPATCount());
    to.SetPATRevCount(from.GetPATRevCount());
    to.SetRotate(from.GetRotate());
    to.SetDirect(from.GetDirect());
    to.SetHem(from.GetHem());
    to.SetFillColor(from.GetFillColor());
    to.SetRevFillColor(from.GetRevFillColor());
    to.SetSpace(from.GetSpace());
    to.SetLRVDouble(from.GetLRVDouble());
    to.SetHemState(from.GetHemState());
    // Shrink is read and written as an x and y pair because it has no single-value getter here.
    double x = 0, y = 0;
    from.GetShrink(x, y);
    to.SetShrink(x, y);
}

}  // namespace

KMBed* KUpdatePatternPresenter::SelectedBed() const {
    const KMLayer* layer = m_maker.GetLayer();
    return layer ? layer->GetSelBed() : nullptr;
}

// Null when there is no bed or the index is outside the bed's file list, for example -1 after
// OnInit found no files.
const KMFile* KUpdatePatternPresenter::ChosenFile() const {
    const KMBed* bed = SelectedBed();
    if (!bed || m_chosenFile < 0 || m_chosenFile >= static_cast<int>(bed->GetFile().size())) {
        return nullptr;
    }
    return bed->GetFile()[m_chosenFile].get();
}

void KUpdatePatternPresenter::OnInit() {
    m_files.clear();
    if (const KMBed* bed = SelectedBed()) {
        for (const std::unique_ptr<KMFile>& file : bed->GetFile()) m_files.push_back(file->GetName());
    }
    // The first file is chosen at once, so both current lists are filled without waiting for a
    // user choice.
    ChooseFile(m_files.empty() ? -1 : 0);
}

void KUpdatePatternPresenter::ChooseFile(int index) {
    m_chosenFile = index;
    m_currentGroups.clear();
    m_currentSizes.clear();
    const KMFile* file = ChosenFile();
    if (!file) return;
    // Every group starts selected. The sizes are taken from the first pattern of the first group,
    // also all selected, and stay empty when that group has no pattern.
    for (int g = 0; g < file->GetCount(); ++g) m_currentGroups.push_back({file->GetAt(g)->GetName(), true});
    if (file->GetCount() > 0 && file->GetAt(0)->GetCount() > 0) {
        const KMPattern* pattern = file->GetAt(0)->GetAt(0);
        for (int k = 0; k < pattern->GetCount(); ++k) {
            m_currentSizes.push_back({pattern->GetAt(k)->GetSizeName(), true});
        }
    }
}

bool KUpdatePatternPresenter::OnRead() {
    std::string path;
    if (!ChoosePatternFile(m_maker, path)) return false;
    ReadPath(path);
    return true;
}

void KUpdatePatternPresenter::ReadPath(const std::string& path) {
    // On a failed read, ReadPatternFile has already emptied m_path and both lists, so nothing is
    // preselected.
    if (!ReadPatternFile(m_file, path, m_maker.GetMakerUi(), m_path, m_groups, m_sizes)) return;
    for (KListEntry& entry : m_groups) entry.selected = Holds(m_currentGroups, entry.text);
    for (KListEntry& entry : m_sizes) entry.selected = Holds(m_currentSizes, entry.text);
}

// The messages come in dialog order: file, group, size, pattern file. Grading is checked last and
// shows its own message.
bool KUpdatePatternPresenter::Validate() const {
    if (!ChosenFile()) {
        KPrompt::Message(kChooseFile, kCaption);
        return false;
    }
    if (!HasSelection(m_currentGroups)) {
        KPrompt::Message(kChooseGroup, kCaption);
        return false;
    }
    if (!HasSelection(m_currentSizes)) {
        KPrompt::Message(kChooseSize, kCaption);
        return false;
    }
    if (!m_file.HasFile()) {
        KPrompt::Message(kChoosePattern);
        return false;
    }
    return m_file.CheckGrading();
}

bool KUpdatePatternPresenter::OnOK() {
    if (!Validate()) return false;
    Update();
    return true;
}

void KUpdatePatternPresenter::Update() {
    KMBed* bed = SelectedBed();
    const KMFile* file = ChosenFile();
    // Update runs only after Validate, so the chosen file and the held pattern layer are both
    // present here.
    const GradedIndex graded = IndexGraded(*m_file.GetLayer());
    std::vector<std::pair<KMarkEnding*, KMMarkEnding*>> pairs;
    int notFound = 0;
    const int sizes = static_cast<int>(m_currentSizes.size());
    for (int g = 0; g < file->GetCount(); ++g) {
        const KMPatternGroup* group = file->GetAt(g);
        for (int p = 0; p < group->GetCount(); ++p) {
            const KMPattern* pattern = group->GetAt(p);
            // For each pattern this takes as many leading pieces as m_currentSizes has entries.
            // The loop covers every group of the file.
            for (int k = 0; k < sizes && k < pattern->GetCount(); ++k) {
                KMMarkEnding* piece = pattern->GetAt(k);
                const auto found = graded.find(std::make_tuple(
                    piece->GetGroupName(), piece->GetName(), piece->GetSizeName()));
                if (found == graded.end()) {
                    ++notFound;
                } else {
                    pairs.emplace_back(found->second, piece);
                }
            }
        }
    }
    int split = 0;
    // Counts every placed arrangement on the bed that cannot update its piece data, not only those
    // from the chosen file.
    for (const std::unique_ptr<KMArrange>& placed : bed->GetArrange()) {
        if (!placed->CanUpdateMarkEndingData()) ++split;
    }
    // For example, 2 unmatched pieces and no split arrangements use the middle message. Declining
    // the question returns before the undo step, so nothing changes.
    if (notFound > 0 || split > 0) {
        std::string question;
        if (notFound > 0 && split > 0) {
            question = "有 " + std::to_string(notFound) + "个裁片没找到对应更新裁片," +
                       std::to_string(split) + "个排片未正确更新,请更新后重排未更新排片!";
        } else if (notFound > 0) {
            question = "有 " + std::to_string(notFound) + "个裁片没找到对应更新裁片!";
        } else {
            question = "有 " + std::to_string(split) + "个排片未正确更新,请更新后重排未更新排片!";
        }
        if (!KPrompt::Ask(question + "是否更新?", kQuestionCaption)) return;
    }

    // The undo step is recorded before the callback and before any piece is modified.
    if (KUndoManage* undo = m_maker.GetUndoManage()) undo->_AddTail();
    if (m_beforeChange) m_beforeChange();
    for (const auto& [source, piece] : pairs) {
        // Each piece is rebuilt from scratch: settings from the old piece, geometry from the
        // graded one, then shaped and assigned back. The marker piece keeps its address, and its
        // old geometry is replaced whole.
        KMMarkEnding updated;
        CopySettings(*piece, updated);
        ConvertMarkEnding(&updated, source);
        ShapeImportedPiece(updated);
        *piece = updated;
    }
    // Arrangements are refreshed only after every piece has changed, and the bed's suits are
    // recounted last.
    for (const std::unique_ptr<KMArrange>& placed : bed->GetArrange()) placed->UpdateMarkEndingData();
    bed->FillSuitN();
}
