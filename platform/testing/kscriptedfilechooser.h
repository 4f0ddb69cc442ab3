#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/kfilechooser.h"

// A file chooser for tests: answers from a script (a path, or cancel) and
// records what was asked. Installs itself while it lives; an empty script
// cancels.
class KScriptedFileChooser : public KFileChooser {
public:
    struct Request {
        bool save = false;
        std::string filter;
        std::string defaultExtension;
        std::string suggestedName;
        std::string startFolder;
        std::string title;        // of an open choice
    };

    KScriptedFileChooser() : m_previous(Installed()) { Install(this); }
    ~KScriptedFileChooser() override { Install(m_previous); }
    KScriptedFileChooser(const KScriptedFileChooser&) = delete;
    KScriptedFileChooser& operator=(const KScriptedFileChooser&) = delete;

    // The path, answered as chosen under the filter of that 1-based index.
    void QueuePath(const std::string& path, int filter = 1) {
        m_answers.push_back(path);
        m_filters.push_back(filter);
    }
    void QueueCancel() {
        m_answers.push_back(std::nullopt);
        m_filters.push_back(1);
    }

    bool ChooseOpen(const std::string& title, const std::string& filter,
                    const std::string& defaultExtension, const std::string& startFolder,
                    std::string& path) override {
        m_requests.push_back({false, filter, defaultExtension, {}, startFolder, title});
        return Answer(path);
    }
    bool ChooseSave(const std::string& filter, const std::string& defaultExtension,
                    const std::string& startFolder, const std::string& suggestedName,
                    std::string& path) override {
        m_requests.push_back({true, filter, defaultExtension, suggestedName, startFolder, {}});
        return Answer(path);
    }

    const std::vector<Request>& Requests() const { return m_requests; }

private:
    bool Answer(std::string& path) {
        if (m_answers.empty() || !m_answers.front()) {
            if (!m_answers.empty()) {
                m_answers.pop_front();
                m_filters.pop_front();
            }
            return false;
        }
        path = *m_answers.front();
        m_answers.pop_front();
        SetChosenFilter(m_filters.front());
        m_filters.pop_front();
        return true;
    }

    KFileChooser* m_previous;
    std::deque<std::optional<std::string>> m_answers;
    std::deque<int> m_filters;  // one per answer
    std::vector<Request> m_requests;
};
