/*
 * Imports a pattern file into the marker. OnRead or ReadPath fills m_file, m_path and the group
 * and size lists through ReadPatternFile and selects every entry. OnOK needs a read file and a
 * selected bed. It then builds one new KMFile whose groups, patterns and marker pieces follow the
 * layer's selected groups, the visible pieces in them and the selected sizes of each piece's
 * grading. BuildPiece turns each graded size into a KMMarkEnding, and the finished file is
 * appended to the bed.
 */
#include "marker/dialogs/kimportpatternpresenter.h"

#include "core/model/registry/kundomanage.h"
#include "marker/import/kmsourcedefaults.h"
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

// The sizes already on the bed: per source file, the pieces of the first
// pattern of its first group.
int SizesOnBed(const KMBed& bed) {
    // Files without groups, and first groups without patterns, add nothing to the count.
    int sizes = 0;
    for (const std::unique_ptr<KMFile>& file : bed.GetFile()) {
        if (file->GetCount() == 0) continue;
        const KMPatternGroup* group = file->GetAt(0);
        if (group->GetCount() > 0) sizes += group->GetAt(0)->GetCount();
    }
    return sizes;
}

}  // namespace

bool KImportPatternPresenter::OnRead() {
    std::string path;
    // Only a cancelled chooser answers false; a failed read still answers true.
    if (!ChoosePatternFile(m_maker, path)) return false;
    ReadPath(path);
    return true;
}

void KImportPatternPresenter::ReadPath(const std::string& path) {
    // On a failed read the lists stay as the reader left them and nothing is reselected.
    if (!ReadPatternFile(m_file, path, m_maker.GetMakerUi(), m_path, m_groups, m_sizes)) return;
    for (KListEntry& entry : m_groups) entry.selected = true;
    for (KListEntry& entry : m_sizes) entry.selected = true;
}

std::unique_ptr<KMMarkEnding> KImportPatternPresenter::BuildPiece(KMarkEnding& graded,
                                                                  const KPattern& piece,
                                                                  const std::string& fileName,
                                                                  int colour) {
    auto marker = std::make_unique<KMMarkEnding>();
    marker->SetName(graded.GetName());
    marker->SetStyleName(fileName);
    marker->SetSizeName(graded.GetSizeName());
    marker->SetGroupName(graded.GetGroupName());
    const int n = piece.GetPatternInfo().GetPatCount();
    // The pieces split into left and right, with the odd one going left: n = 5 gives 3 left and 2
    // right, and n = 4 gives 2 and 2.
    marker->SetLDouble(n % 2 == 0 ? n / 2 : n / 2 + 1);
    marker->SetRDouble(n / 2);
    marker->SetPATCount(1);
    marker->SetPATRevCount(0);
    marker->SetDirect(graded.GetDirect());
    double shrinkX = 0, shrinkY = 0;
    graded.GetShrink(shrinkX, shrinkY);
    marker->SetShrink(shrinkX, shrinkY);
    marker->SetSpace(0);
    marker->SetLRVDouble(n);
    // The conversion runs after the fields above are set; the shaping and the colours follow it.
    ConvertMarkEnding(marker.get(), &graded);
    ShapeImportedPiece(*marker);
    marker->SetFillColor(DefaultPATColor(colour));
    marker->SetRevFillColor(DefaultPATRevColor(colour));
    return marker;
}

bool KImportPatternPresenter::OnOK() {
    if (!m_file.HasFile()) {
        KPrompt::Message(kChooseFile);
        return false;
    }
    KMLayer* markerLayer = m_maker.GetLayer();
    KMBed* bed = markerLayer ? markerLayer->GetSelBed() : nullptr;
    if (!bed) return false;
    // Counted before the new file is added, so the new sizes take colour numbers after those
    // already on the bed: with 6 sizes on the bed, size 0 gets colour 6.
    const int sizesOnBed = SizesOnBed(*bed);
    if (!m_file.CheckGrading()) return false;
    // An undo step is recorded only when the bed already holds files.
    if (!bed->GetFile().empty()) {
        if (KUndoManage* undo = m_maker.GetUndoManage()) undo->_AddTail();
    }

    const std::string fileName = PatternFileName(m_path);
    auto file = std::make_unique<KMFile>();
    file->SetFileID(static_cast<int>(NextFileID(bed)));
    file->SetName(fileName);
    const KLayer& layer = *m_file.GetLayer();
    for (int g = 0; g < layer.GetPatternGroupCount(); ++g) {
        // A group without a list entry is skipped like an unselected one.
        if (g >= static_cast<int>(m_groups.size()) || !m_groups[g].selected) continue;
        const KPatternGroup* source = layer.GetAtPatternGroup(g);
        auto group = std::make_unique<KMPatternGroup>();
        group->SetName(source->GetName());
        for (int p = 0; p < source->GetPatternCount(); ++p) {
            const KPattern* piece = source->GetAtPattern(p);
            if (!piece || !piece->GetVisible()) continue;
            auto pattern = std::make_unique<KMPattern>();
            pattern->SetName(piece->GetName());
            const KMarkData& grading = piece->GetMarkData();
            for (int k = 0; k < grading.GetMarkEndingCount(); ++k) {
                // A size without a list entry is skipped like an unselected one.
                if (k >= static_cast<int>(m_sizes.size()) || !m_sizes[k].selected) continue;
                pattern->Add(BuildPiece(*grading.GetAtMarkEnding(k), *piece, fileName,
                                        sizesOnBed + k));
            }
            // The pattern is added even when no size was kept, so a group counts as filled once it
            // has any pattern.
            group->Add(std::move(pattern));
        }
        if (group->GetCount() > 0) file->Add(std::move(group));
    }
    bed->AddFile(std::move(file));
    return true;
}
