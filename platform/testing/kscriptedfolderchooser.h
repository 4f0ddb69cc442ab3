/*
 * Stands in for the installed folder chooser while it lives, answering each ChooseFolder call with
 * the next queued folder or cancel, in queue order, and recording every request.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/kfolderchooser.h"

// A folder chooser for tests: answers from a script (a folder, or cancel)
// and records what was asked. Installs itself while it lives; an empty
// script cancels.
class KScriptedFolderChooser : public KFolderChooser {
public:
    struct Request {
        std::string title;
        std::string startFolder;
    };

    KScriptedFolderChooser() : m_previous(Installed()) { Install(this); }
    ~KScriptedFolderChooser() override { Install(m_previous); }
    KScriptedFolderChooser(const KScriptedFolderChooser&) = delete;
    KScriptedFolderChooser& operator=(const KScriptedFolderChooser&) = delete;

    void QueueFolder(const std::string& folder) { m_answers.push_back(folder); }
    void QueueCancel() { m_answers.push_back(std::nullopt); }

    bool ChooseFolder(const std::string& title, const std::string& startFolder,
                      std::string& folder) override {
        // Logged before the queue is checked, so a cancelled or unscripted request still shows in
        // Requests.
        m_requests.push_back({title, startFolder});
        if (m_answers.empty()) {
            return false;
        }
        // Copied before the pop; a queued cancel uses up its slot and fails the choice without
        // touching the folder argument.
        const std::optional<std::string> answer = m_answers.front();
        m_answers.pop_front();
        if (!answer) {
            return false;
        }
        folder = *answer;
        return true;
    }

    const std::vector<Request>& Requests() const { return m_requests; }

private:
    KFolderChooser* m_previous;
    std::deque<std::optional<std::string>> m_answers;
    std::vector<Request> m_requests;
};
