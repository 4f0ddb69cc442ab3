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
    // What a measurement naming does with the pieces and the name; its answer.
    using MeasureAnswer = std::function<int(int dataType, std::vector<KMeasureItem>& items, std::string& name)>;

    struct EditRequest {
        KData* first = nullptr;
        KData* second = nullptr;
    };
    struct FileRequest {
        bool save = false;
        std::string filter;
        std::string defaultExtension;
        std::string suggestedName;
        std::string startFolder;  // of an open choice
    };

    KScriptedUiService() : m_previous(Installed()) { Install(this); }
    ~KScriptedUiService() override { Install(m_previous); }

    void QueueEdit(EditAnswer answer) { m_edits.push_back(std::move(answer)); }
    void QueueEditCancel() {
        m_edits.push_back([](KData*, KData*) { return 0; });
    }
    // The path, answered as chosen under the filter of that 1-based index.
    void QueuePath(const std::string& path, int filter = 1) {
        m_paths.push_back(path);
        m_filters.push_back(filter);
    }
    void QueueCancel() {
        m_paths.push_back(std::nullopt);
        m_filters.push_back(1);
    }
    int GetChosenFilter() override { return m_chosenFilter; }
    // The next choice confirms with the value: the type for the type choices,
    // the scale, or for the piece copy 0 plain, 1 flipped horizontally, 2
    // vertically.
    void QueueChoice(double value) { m_choices.push_back(value); }
    void QueueChoiceCancel() { m_choices.push_back(std::nullopt); }
    void QueueText(const std::string& text) { m_texts.push_back(text); }
    void QueueMeasure(MeasureAnswer answer) { m_measures.push_back(std::move(answer)); }
    void QueueTextCancel() { m_texts.push_back(std::nullopt); }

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
                        const std::string& startFolder, std::string& path) override {
        m_fileRequests.push_back({false, filter, defaultExtension, {}, startFolder});
        return AnswerPath(path);
    }
    bool ChooseSaveFile(const std::string& filter, const std::string& defaultExtension,
                        const std::string& suggestedName, std::string& path) override {
        m_fileRequests.push_back({true, filter, defaultExtension, suggestedName, {}});
        return AnswerPath(path);
    }
    void SetCursorId(unsigned id) override { m_cursorIds.push_back(id); }
    int ChooseLinkType(int& type) override { return AnswerType("LinkType", type); }
    int ChooseDingchangType(int& type) override { return AnswerType("DingchangType", type); }
    int ChoosePointMarkType(int& type) override { return AnswerType("PointMarkType", type); }
    int ChooseZoomScale(double& scale) override {
        m_choiceRequests.push_back("ZoomScale");
        const std::optional<double> answer = NextChoice();
        if (!answer) {
            return 0;
        }
        scale = *answer;
        return 1;
    }
    int ChoosePATCopy(bool& mirrorH, bool& mirrorV) override {
        m_choiceRequests.push_back("PATCopy");
        const std::optional<double> answer = NextChoice();
        if (!answer) {
            return 0;
        }
        mirrorH = *answer == 1;
        mirrorV = *answer == 2;
        return 1;
    }
    int EditText(std::string& text) override {
        m_textRequests.push_back(text);
        if (m_texts.empty() || !m_texts.front()) {
            if (!m_texts.empty()) {
                m_texts.pop_front();
            }
            return 0;
        }
        text = *m_texts.front();
        m_texts.pop_front();
        return 1;
    }

    int EditMeasureData(int dataType, std::vector<KMeasureItem>& items, std::string& name) override {
        ++m_measureRequests;
        if (m_measures.empty()) {
            return 0;
        }
        MeasureAnswer answer = std::move(m_measures.front());
        m_measures.pop_front();
        return answer(dataType, items, name);
    }
    int MeasureRequests() const { return m_measureRequests; }

    const std::vector<EditRequest>& EditRequests() const { return m_editRequests; }
    const std::vector<FileRequest>& FileRequests() const { return m_fileRequests; }
    const std::vector<unsigned>& CursorIds() const { return m_cursorIds; }
    // The kind of every choice asked ("LinkType", "DingchangType",
    // "PointMarkType", "ZoomScale", "PATCopy"), and the text of every text
    // entry as it was offered.
    const std::vector<std::string>& ChoiceRequests() const { return m_choiceRequests; }
    const std::vector<std::string>& TextRequests() const { return m_textRequests; }

private:
    std::optional<double> NextChoice() {
        if (m_choices.empty()) {
            return std::nullopt;
        }
        const std::optional<double> answer = m_choices.front();
        m_choices.pop_front();
        return answer;
    }
    int AnswerType(const char* kind, int& type) {
        m_choiceRequests.push_back(kind);
        const std::optional<double> answer = NextChoice();
        if (!answer) {
            return 0;
        }
        type = static_cast<int>(*answer);
        return 1;
    }

    bool AnswerPath(std::string& path) {
        if (m_paths.empty()) {
            return false;
        }
        std::optional<std::string> answer = std::move(m_paths.front());
        m_paths.pop_front();
        m_chosenFilter = m_filters.front();
        m_filters.pop_front();
        if (!answer) {
            return false;
        }
        path = *answer;
        return true;
    }

    KUiService* m_previous;
    std::deque<EditAnswer> m_edits;
    std::deque<std::optional<std::string>> m_paths;
    std::deque<int> m_filters;  // one per path
    int m_chosenFilter = 1;
    std::vector<EditRequest> m_editRequests;
    std::vector<FileRequest> m_fileRequests;
    std::vector<unsigned> m_cursorIds;
    std::deque<std::optional<double>> m_choices;
    std::deque<std::optional<std::string>> m_texts;
    std::vector<std::string> m_choiceRequests;
    std::vector<std::string> m_textRequests;
    std::deque<MeasureAnswer> m_measures;
    int m_measureRequests = 0;
};
