#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

    // The two data pointers exactly as EditData received them; this class does not own them.
    struct EditRequest {
        KData* first = nullptr;
        KData* second = nullptr;
    };
    // One entry per open or save choice. suggestedName stays empty for opens, because
    // ChooseOpenFile has no such parameter.
    struct FileRequest {
        bool save = false;
        std::string filter;
        std::string defaultExtension;
        std::string suggestedName;
        std::string startFolder;
    };

    // One piece dialog asked: its kind ("Sew", "InnerSew", "Flags",
    // "Symbol", "ZhiKouLine", "Net", "Shrink", "Simulate") and what it
    // was handed; a script changes the objects or values and answers 1, or 0.
    struct DialogRequest {
        std::string kind;
        KSewData* sew = nullptr;
        KSewInfo* sewInfo = nullptr;
        int hemAllowed = 0;
        KSewAnswer* sewAnswer = nullptr;
        std::vector<KFlagData*> marks;
        int inner = 0;
        KSymbolData* symbol = nullptr;
        KZhiKouLineData* line = nullptr;
        KNetData* grid = nullptr;
        // These point at the caller's own variables, so a script's writes through them are what
        // the dialog hands back.
        double* horizontal = nullptr;
        double* vertical = nullptr;
        int* count = nullptr;
        bool several = false;  // a symbol edited for several selected
    };
    using DialogAnswer = std::function<int(DialogRequest& request)>;

    // The previous service is captured before installing this one, and the destructor restores it.
    // Nested instances therefore unwind in reverse order.
    KScriptedUiService() : m_previous(Installed()) { Install(this); }
    ~KScriptedUiService() override { Install(m_previous); }

    void QueueEdit(EditAnswer answer) { m_edits.push_back(std::move(answer)); }
    void QueueEditCancel() {
        // A queued cancel uses up one answer, while an empty queue also answers 0 but uses up
        // nothing.
        m_edits.push_back([](KData*, KData*) { return 0; });
    }
    // The path, answered as chosen under the filter of that 1-based index.
    void QueuePath(const std::string& path, int filter = 1) {
        // Paths and filters are always pushed in pairs, so AnswerPath can pop one of each.
        m_paths.push_back(path);
        m_filters.push_back(filter);
    }
    void QueueCancel() {
        m_paths.push_back(std::nullopt);
        // A cancel still queues filter 1, so the two queues stay the same length.
        m_filters.push_back(1);
    }
    // The filter of the last path taken from the queue, including a cancelled one; it is 1 before
    // any choice.
    int GetChosenFilter() override { return m_chosenFilter; }
    // The next choice confirms with the value: the type for the type choices,
    // the scale, or for the piece copy 0 plain, 1 flipped horizontally, 2
    // vertically.
    void QueueChoice(double value) { m_choices.push_back(value); }
    void QueueChoiceCancel() { m_choices.push_back(std::nullopt); }
    void QueueText(const std::string& text) { m_texts.push_back(text); }
    void QueueMeasure(MeasureAnswer answer) { m_measures.push_back(std::move(answer)); }
    void QueueTextCancel() { m_texts.push_back(std::nullopt); }

    // The next piece dialog runs the script; with none queued it cancels.
    void QueueDialog(DialogAnswer answer) { m_dialogs.push_back(std::move(answer)); }

    // The request carries pointers to the caller's seam data, first info and answer, so a script
    // edits them in place.
    int EditSew(KSewData& sew, KSewInfo* first, int hemAllowed, KSewAnswer& answer) override {
        DialogRequest request;
        request.kind = "Sew";
        request.sew = &sew;
        request.sewInfo = first;
        request.hemAllowed = hemAllowed;
        request.sewAnswer = &answer;
        return AnswerDialog(request);
    }
    // Identical to EditSew except for the kind "InnerSew", which is what lets tests tell the two
    // dialogs apart.
    int EditInnerSew(KSewData& sew, KSewInfo* first, int hemAllowed,
                     KSewAnswer& answer) override {
        DialogRequest request;
        request.kind = "InnerSew";
        request.sew = &sew;
        request.sewInfo = first;
        request.hemAllowed = hemAllowed;
        request.sewAnswer = &answer;
        return AnswerDialog(request);
    }
    int EditFlags(const std::vector<KFlagData*>& marks, int inner) override {
        DialogRequest request;
        request.kind = "Flags";
        // The vector of pointers is copied, so a script changes the caller's marks through the
        // same pointers.
        request.marks = marks;
        request.inner = inner;
        return AnswerDialog(request);
    }
    int EditSymbol(KSymbolData& symbol) override {
        DialogRequest request;
        request.kind = "Symbol";
        request.symbol = &symbol;
        return AnswerDialog(request);
    }
    // Shares the kind "Symbol" with EditSymbol; only `several` distinguishes the two calls.
    int EditSymbols(KSymbolData& symbol, bool several) override {
        DialogRequest request;
        request.kind = "Symbol";
        request.symbol = &symbol;
        request.several = several;
        return AnswerDialog(request);
    }
    int EditZhiKouLine(KZhiKouLineData& line) override {
        DialogRequest request;
        request.kind = "ZhiKouLine";
        request.line = &line;
        return AnswerDialog(request);
    }
    int EditNet(KNetData& grid) override {
        DialogRequest request;
        request.kind = "Net";
        request.grid = &grid;
        return AnswerDialog(request);
    }
    int EditShrink(double& horizontal, double& vertical) override {
        DialogRequest request;
        request.kind = "Shrink";
        request.horizontal = &horizontal;
        request.vertical = &vertical;
        return AnswerDialog(request);
    }
    int EditSimulate(int& count) override {
        DialogRequest request;
        request.kind = "Simulate";
        request.count = &count;
        return AnswerDialog(request);
    }
    // Every piece dialog asked, as it was handed over.
    const std::vector<DialogRequest>& DialogRequests() const { return m_dialogRequests; }

    int EditData(KData* first, KData* second) override {
        // When both pointers are null it answers 0 without recording anything or using up a queued
        // answer.
        if (!first && !second) {
            return 0;
        }
        // Recorded before the queue is checked, so requests answered by an empty queue are logged
        // too.
        m_editRequests.push_back({first, second});
        if (m_edits.empty()) {
            return 0;
        }
        // The answer is moved out and popped before it runs, so if it causes another EditData,
        // that call gets the next queued answer.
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
                        const std::string& startFolder, const std::string& suggestedName,
                        std::string& path) override {
        m_fileRequests.push_back({true, filter, defaultExtension, suggestedName, startFolder});
        return AnswerPath(path);
    }
    // Cursor ids are only recorded; nothing is answered.
    void SetCursorId(unsigned id) override { m_cursorIds.push_back(id); }
    int ChooseLinkType(int& type) override { return AnswerType("LinkType", type); }
    int ChooseDingchangType(int& type) override { return AnswerType("DingchangType", type); }
    int ChoosePointMarkType(int& type) override { return AnswerType("PointMarkType", type); }
    int ChooseZoomScale(double& scale) override {
        m_choiceRequests.push_back("ZoomScale");
        // ZoomScale takes its answer from the same m_choices queue as the type choices and
        // PATCopy, so queued values must follow the order in which the requests arrive across all
        // these kinds.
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
        // 1 gives a horizontal mirror and 2 a vertical one. Any other value, e.g. 0 or 3, mirrors
        // neither way and still confirms.
        mirrorH = *answer == 1;
        mirrorV = *answer == 2;
        return 1;
    }
    // The next point grading copy confirms with these options and angle.
    void QueuePointMarkCopy(uint32_t options, double angle = 0) {
        m_markCopies.push_back(std::make_pair(options, angle));
    }
    void QueuePointMarkCopyCancel() { m_markCopies.push_back(std::nullopt); }
    // Uses its own queue, m_markCopies, rather than m_choices; the kind is recorded even when the
    // queue is empty.
    int ChoosePointMarkCopy(uint32_t& options, double& angle) override {
        m_choiceRequests.push_back("PointMarkCopy");
        if (m_markCopies.empty()) {
            return 0;
        }
        const auto answer = m_markCopies.front();
        m_markCopies.pop_front();
        if (!answer) {
            return 0;
        }
        options = answer->first;
        angle = answer->second;
        return 1;
    }
    int EditText(std::string& text) override {
        // The text is recorded as it was offered, before a queued answer overwrites it.
        m_textRequests.push_back(text);
        // An empty queue has nothing to pop, while a queued cancel is popped. Both answer 0 and
        // leave the text unchanged.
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
        // Measurement namings are only counted, not recorded, and the count includes cancelled
        // ones.
        ++m_measureRequests;
        if (m_measures.empty()) {
            return 0;
        }
        MeasureAnswer answer = std::move(m_measures.front());
        m_measures.pop_front();
        return answer(dataType, items, name);
    }
    int MeasureRequests() const { return m_measureRequests; }

    // The viewer: each one asked is recorded (mode and piece) and handed to
    // the next answer with the items.
    using ViewAnswer = std::function<int(int mode, KFrame* piece, const std::vector<KMeasureItem>& items)>;
    struct ViewRequest {
        int mode = 0;
        KFrame* piece = nullptr;
    };
    void QueueView(ViewAnswer answer) { m_views.push_back(std::move(answer)); }
    int ViewPatMeasure(int mode, KFrame* piece, const std::vector<KMeasureItem>& items) override {
        // Mode and piece are recorded before the queue is checked; the items are passed only to
        // the answer.
        m_viewRequests.push_back({mode, piece});
        if (m_views.empty()) {
            return 0;
        }
        ViewAnswer answer = std::move(m_views.front());
        m_views.pop_front();
        return answer(mode, piece, items);
    }
    const std::vector<ViewRequest>& ViewRequests() const { return m_viewRequests; }
    // The next piece choice takes the piece of that index (outside the list:
    // none, answered 1 all the same); an empty script cancels.
    void QueuePatternChoice(int index) { m_patternChoices.push_back(index); }
    void QueuePatternChoiceCancel() { m_patternChoices.push_back(std::nullopt); }
    int SelectPattern(const std::vector<KPattern*>& patterns, KPattern*& chosen) override {
        // The number of pieces offered is recorded even when the choice is cancelled.
        m_patternChoiceSizes.push_back(patterns.size());
        if (m_patternChoices.empty()) {
            return 0;
        }
        const std::optional<int> answer = m_patternChoices.front();
        m_patternChoices.pop_front();
        if (!answer) {
            return 0;
        }
        // With 3 pieces, an index of 3 or -1 sets chosen to null and still answers 1.
        const bool inside = *answer >= 0 && *answer < static_cast<int>(patterns.size());
        chosen = inside ? patterns[static_cast<size_t>(*answer)] : nullptr;
        return 1;
    }
    // How many pieces each piece choice offered.
    const std::vector<size_t>& PatternChoiceSizes() const { return m_patternChoiceSizes; }
    // The next split choice confirms with these parts selected.
    void QueueSplitPart(bool first, bool second) { m_splitChoices.push_back(std::make_pair(first, second)); }
    void QueueSplitPartCancel() { m_splitChoices.push_back(std::nullopt); }
    struct SplitRequest {
        const KVertexList* first = nullptr;
        const KVertexList* second = nullptr;
        bool mustSelect = false;
        std::string title;
    };
    int SelectSplitPart(const KVertexList* first, const KVertexList* second, bool mustSelect,
                        const std::string& title, bool& selectFirst, bool& selectSecond) override {
        m_splitRequests.push_back({first, second, mustSelect, title});
        // Follows the same pattern as EditText: a queued cancel is popped, an empty queue pops
        // nothing, and both answer 0.
        if (m_splitChoices.empty() || !m_splitChoices.front()) {
            if (!m_splitChoices.empty()) {
                m_splitChoices.pop_front();
            }
            return 0;
        }
        selectFirst = m_splitChoices.front()->first;
        selectSecond = m_splitChoices.front()->second;
        m_splitChoices.pop_front();
        return 1;
    }
    const std::vector<SplitRequest>& SplitRequests() const { return m_splitRequests; }

    const std::vector<EditRequest>& EditRequests() const { return m_editRequests; }
    const std::vector<FileRequest>& FileRequests() const { return m_fileRequests; }
    const std::vector<unsigned>& CursorIds() const { return m_cursorIds; }
    // The kind of every choice asked ("LinkType", "DingchangType",
    // "PointMarkType", "ZoomScale", "PATCopy", "PointMarkCopy"), and the text of every text
    // entry as it was offered.
    const std::vector<std::string>& ChoiceRequests() const { return m_choiceRequests; }
    const std::vector<std::string>& TextRequests() const { return m_textRequests; }

private:
    int AnswerDialog(DialogRequest& request) {
        // The log keeps a copy taken before the script runs. Scalar fields keep the values handed
        // over, but pointer fields still lead to the caller's objects.
        m_dialogRequests.push_back(request);
        if (m_dialogs.empty()) {
            return 0;
        }
        DialogAnswer answer = std::move(m_dialogs.front());
        m_dialogs.pop_front();
        // An empty std::function in the queue counts as a cancel.
        return answer ? answer(request) : 0;
    }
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
        // The cast truncates toward zero, so a queued 2.7 answers type 2.
        type = static_cast<int>(*answer);
        return 1;
    }

    // Shared by open and save choices, and it only runs after the request has been logged.
    bool AnswerPath(std::string& path) {
        if (m_paths.empty()) {
            return false;
        }
        std::optional<std::string> answer = std::move(m_paths.front());
        m_paths.pop_front();
        // The filter is popped together with its path even when the answer is a cancel, so the two
        // queues never drift apart.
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
    std::deque<std::optional<std::pair<uint32_t, double>>> m_markCopies;
    std::vector<std::string> m_textRequests;
    std::deque<MeasureAnswer> m_measures;
    int m_measureRequests = 0;
    std::deque<DialogAnswer> m_dialogs;
    std::vector<DialogRequest> m_dialogRequests;
    std::deque<ViewAnswer> m_views;
    std::vector<ViewRequest> m_viewRequests;
    std::deque<std::optional<int>> m_patternChoices;
    std::vector<size_t> m_patternChoiceSizes;
    std::deque<std::optional<std::pair<bool, bool>>> m_splitChoices;
    std::vector<SplitRequest> m_splitRequests;
};
