#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/ui/kuiservice.h"

// The tools' way to the user for tests: answers value entries and file
// choices from a script and records what was asked. Installs itself while it
// lives. An empty script cancels.
class KScriptedUiService : public KUiService {
public:
    // What a value entry does: write the values and answer 1, or answer 0.
    using EditAnswer = std::function<int(KData* first, KData* second)>;

    struct EditRequest {
        KData* first = nullptr;
        KData* second = nullptr;
    };
    struct FileRequest {
        bool save = false;
        std::string filter;
        std::string defaultExtension;
        std::string suggestedName;
    };

    KScriptedUiService() : m_previous(Installed()) { Install(this); }
    ~KScriptedUiService() override { Install(m_previous); }

    void QueueEdit(EditAnswer answer) { m_edits.push_back(std::move(answer)); }
    void QueueEditCancel() {
        m_edits.push_back([](KData*, KData*) { return 0; });
    }
    void QueuePath(const std::string& path) { m_paths.push_back(path); }
    void QueueCancel() { m_paths.push_back(std::nullopt); }

    int EditData(KData* first, KData* second) override {
        if (!first && !second) {
            return 0;
        }
        m_editRequests.push_back({first, second});
        if (m_edits.empty()) {
            return 0;
        }
        EditAnswer answer = std::move(m_edits.front());
        m_edits.pop_front();
        return answer(first, second);
    }
    bool ChooseOpenFile(const std::string& filter, const std::string& defaultExtension,
                        std::string& path) override {
        m_fileRequests.push_back({false, filter, defaultExtension, {}});
        return AnswerPath(path);
    }
    bool ChooseSaveFile(const std::string& filter, const std::string& defaultExtension,
                        const std::string& suggestedName, std::string& path) override {
        m_fileRequests.push_back({true, filter, defaultExtension, suggestedName});
        return AnswerPath(path);
    }
    void SetCursorId(unsigned id) override { m_cursorIds.push_back(id); }

    const std::vector<EditRequest>& EditRequests() const { return m_editRequests; }
    const std::vector<FileRequest>& FileRequests() const { return m_fileRequests; }
    const std::vector<unsigned>& CursorIds() const { return m_cursorIds; }

private:
    bool AnswerPath(std::string& path) {
        if (m_paths.empty()) {
            return false;
        }
        std::optional<std::string> answer = std::move(m_paths.front());
        m_paths.pop_front();
        if (!answer) {
            return false;
        }
        path = *answer;
        return true;
    }

    KUiService* m_previous;
    std::deque<EditAnswer> m_edits;
    std::deque<std::optional<std::string>> m_paths;
    std::vector<EditRequest> m_editRequests;
    std::vector<FileRequest> m_fileRequests;
    std::vector<unsigned> m_cursorIds;
};
