#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "marker/model/maker/kmakerui.h"

// A KMakerUi for tests: each dialog takes the next scripted step, which may
// edit what the dialog was given and answers OK (true) or Cancel; with no
// step left a dialog answers Cancel. Names the dialogs it ran.
class KScriptedMakerUi : public KMakerUi {
public:
    using Step = std::function<bool(KMBed* bed, int page)>;

    void Push(Step step) { m_steps.push_back(std::move(step)); }
    void PushAnswer(bool ok) {
        Push([ok](KMBed*, int) { return ok; });
    }
    const std::deque<std::string>& Ran() const { return m_ran; }

    bool RunSystemSheet() override { return Next("system", nullptr, 0); }
    bool RunBedSheet(KMBed* bed, int page) override { return Next("bed", bed, page); }
    bool RunPieceSetting() override { return Next("piece", nullptr, 0); }
    bool RunStripeDialog() override { return Next("stripe", nullptr, 0); }
    bool RunImportDialog() override { return Next("import", nullptr, 0); }
    bool RunUpdateDialog() override { return Next("update", nullptr, 0); }
    bool RunBackBedDialog() override { return Next("backbed", nullptr, 0); }

private:
    bool Next(const std::string& name, KMBed* bed, int page) {
        m_ran.push_back(name);
        if (m_steps.empty()) return false;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        return step(bed, page);
    }

    std::deque<Step> m_steps;
    std::deque<std::string> m_ran;
};
