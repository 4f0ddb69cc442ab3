#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "marker/dialogs/kauxlinepresenter.h"
#include "marker/dialogs/kcopymodepresenter.h"
#include "marker/dialogs/khempresenter.h"
#include "marker/dialogs/kmeasurelistpresenter.h"
#include "marker/dialogs/kmtextpresenter.h"
#include "marker/dialogs/krotatetippresenter.h"
#include "marker/model/maker/kmakerui.h"

// A KMakerUi for tests: each dialog takes the next scripted step, which may
// edit what the dialog was given and answers OK (true) or Cancel; with no
// step left a dialog answers Cancel. The tools' prompts take their own
// queue of presenter edits (a prompt of another kind than the edit expects
// fails the test and is cancelled). Names the dialogs it ran and records
// the cursor ids set.
class KScriptedMakerUi : public KMakerUi {
public:
    using Step = std::function<bool(KMBed* bed, int page)>;

    void Push(Step step) { m_steps.push_back(std::move(step)); }
    void PushAnswer(bool ok) {
        Push([ok](KMBed*, int) { return ok; });
    }
    // The next prompt must be one over a Presenter; the edit answers OK.
    template <class Presenter>
    void PushPrompt(std::function<bool(Presenter&)> edit) {
        m_prompts.push_back([edit = std::move(edit)](const std::type_info& type, void* presenter) {
            if (type != typeid(Presenter)) {
                ADD_FAILURE() << "a prompt over " << type.name() << " came, not one over "
                              << typeid(Presenter).name();
                return false;
            }
            return edit(*static_cast<Presenter*>(presenter));
        });
    }
    const std::deque<std::string>& Ran() const { return m_ran; }
    const std::vector<unsigned>& Cursors() const { return m_cursors; }
    int PendingPrompts() const { return static_cast<int>(m_prompts.size()); }

    bool RunSystemSheet() override { return Next("system", nullptr, 0); }
    bool RunBedSheet(KMBed* bed, int page) override { return Next("bed", bed, page); }
    bool RunPieceSetting() override { return Next("piece", nullptr, 0); }
    bool RunStripeDialog() override { return Next("stripe", nullptr, 0); }
    bool RunImportDialog() override { return Next("import", nullptr, 0); }
    bool RunUpdateDialog() override { return Next("update", nullptr, 0); }
    bool RunBackBedDialog() override { return Next("backbed", nullptr, 0); }

    bool RunTextDlg(KMTextPresenter& p) override { return Prompt("text", p); }
    bool RunCopyModeDlg(KCopyModePresenter& p) override { return Prompt("copymode", p); }
    bool RunRotateTip(KRotateTipPresenter& p) override { return Prompt("rotatetip", p); }
    bool RunHemDlg(KHemPresenter& p) override { return Prompt("hem", p); }
    bool RunAuxLineDlg(KAuxLinePresenter& p) override { return Prompt("auxline", p); }
    bool RunMeasureList(KMeasureListPresenter& p) override { return Prompt("measurelist", p); }
    void SetCursorId(unsigned id) override { m_cursors.push_back(id); }
    // The next scripted password: typed (true) or cancelled (false).
    void PushPassword(bool typed, std::string password = {}) {
        m_passwords.emplace_back(typed, std::move(password));
    }
    bool AskPassword(std::string& password) override {
        m_ran.push_back("password");
        if (m_passwords.empty()) return false;
        const auto [typed, text] = std::move(m_passwords.front());
        m_passwords.pop_front();
        password = text;
        return typed;
    }

private:
    using PromptStep = std::function<bool(const std::type_info&, void*)>;

    bool Next(const std::string& name, KMBed* bed, int page) {
        m_ran.push_back(name);
        if (m_steps.empty()) return false;
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        return step(bed, page);
    }
    template <class Presenter>
    bool Prompt(const std::string& name, Presenter& presenter) {
        m_ran.push_back(name);
        if (m_prompts.empty()) return false;
        PromptStep step = std::move(m_prompts.front());
        m_prompts.pop_front();
        return step(typeid(Presenter), &presenter);
    }

    std::deque<Step> m_steps;
    std::deque<PromptStep> m_prompts;
    std::deque<std::string> m_ran;
    std::vector<unsigned> m_cursors;
    std::deque<std::pair<bool, std::string>> m_passwords;
};
