#pragma once

#include <functional>
#include <string>
#include <vector>

class KNestTask;

// The result dialog of the own nesting engine: the time limit, the list of
// attempts and the buttons that start, pause, continue and stop a run.
class KNestResultPresenter {
public:
    static constexpr int kIdDialog = 2019;
    static constexpr const char* kCaption = "自动排料结果";
    static constexpr int kIdExit = 1;
    static constexpr const char* kExitText = "退出";
    static constexpr int kIdTimeLimit = 2027;
    static constexpr const char* kTimeLimitText = "排料时间限制";
    static constexpr const char* kMinutesText = "分钟";
    static constexpr int kIdList = 2030;
    static constexpr int kIdPause = 2026;
    static constexpr const char* kPauseText = "暂停";
    static constexpr int kIdContinue = 2028;
    static constexpr const char* kContinueText = "继续";
    static constexpr int kIdStop = 2029;
    static constexpr const char* kStopText = "停止";
    static constexpr int kIdStart = 2046;
    static constexpr const char* kStartText = "开始";

    struct Row {
        std::string number;       // "第%d次"
        std::string length;       // "长度%.3f米"
        std::string utilisation;  // "利用率%.3f %"
    };

    // The task is not owned (may be null); the dialog's time limit goes
    // into it.
    explicit KNestResultPresenter(KNestTask* task);

    // Every change of the edit: the value read and stored in the task.
    void OnTimeLimitChanged(const std::string& text);
    // A run when there is a task and no worker runs.
    void OnStart();
    void OnPause();
    void OnContinue();
    void OnStop();

    // On the user-interface thread, by the task after each attempt.
    void AddRow(int number, double lengthMetres, double utilisation);
    const std::vector<Row>& GetRows() const { return m_rows; }
    // The dialog shows each row added.
    void OnRowAdded(std::function<void(const Row&)> hook) { m_onRow = std::move(hook); }

    int m_nTimeLimit = 0;

private:
    KNestTask* m_task;
    std::vector<Row> m_rows;
    std::function<void(const Row&)> m_onRow;
};
