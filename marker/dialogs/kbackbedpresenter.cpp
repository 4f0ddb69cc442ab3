/*
 * Picks a marker file and, on OK, either removes the selected bed's back bed or replaces it with
 * copies of the groups on that file's first bed. OnChoose only records the path; OnOK does all the
 * reading and changing.
 */
#include "marker/dialogs/kbackbedpresenter.h"

#include <memory>

#include "marker/model/arrange/kmarrange.h"
#include "marker/model/maker/kmaker.h"
#include "platform/file/kfile.h"
#include "platform/ui/kfilechooser.h"
#include "platform/ui/kprompt.h"

bool KBackBedPresenter::OnChoose() {
    if (!m_maker.GetLayer() || !m_maker.GetMakerUi()) return false;
    std::string path;
    if (!KFileChooser::Open(kFilter, std::string(), m_maker.GetSystemVar()->GetMarkFilePath(),
                            path)) {
        return false;
    }
    m_path = path;
    return true;
}

// Answers true even with no selected bed, no back bed or a declined question, so the dialog
// closes; only a missing layer keeps it open.
bool KBackBedPresenter::RemoveBackBed() {
    const KMLayer* layer = m_maker.GetLayer();
    if (!layer) return false;
    KMBed* bed = layer->GetSelBed();
    if (bed && bed->GetBackBed() && KPrompt::Ask(kRemoveQuestion, kRemoveCaption)) {
        bed->SetBackBed(nullptr);
    }
    return true;
}

bool KBackBedPresenter::OnOK() {
    if (m_path.empty()) return RemoveBackBed();
    KFile file;
    if (!file.Open(m_path)) {
        KPrompt::Message(kOpenFailed, kOpenCaption, KPrompt::IconEnum::Information);
        return false;
    }
    // The read document goes when this returns: the copies keep nothing of
    // it (a copied group's source is null).
    KMLayer read;
    // Past the open message, failures are silent: an unreadable or bed-less file, a first bed
    // without groups, or no selected bed.
    if (!read.Load(&file) || read.GetBed().empty()) return false;
    const KMBed& first = *read.GetBed().front();
    const KMLayer* layer = m_maker.GetLayer();
    KMBed* bed = layer ? layer->GetSelBed() : nullptr;
    if (first.GetArrange().empty() || !bed) return false;
    auto back = std::make_unique<KMBed>();
    for (const std::unique_ptr<KMArrange>& group : first.GetArrange()) {
        auto copy = std::make_unique<KMArrange>();
        *copy = *group;
        back->AddArrange(std::move(copy));
    }
    bed->SetBackBed(std::move(back));
    return true;
}
