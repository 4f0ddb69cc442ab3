#pragma once

#include <string>
#include <vector>

class KAngleUnit;
class KLenUnit;

// The unit table without its window: the rows of the process-wide length and
// angle unit tables, the current unit made by a click on a row's picture, and
// the start units current at opening. It changes the tables at once; nothing
// is copied or rolled back.
class KUnitTablePresenter {
public:
    static constexpr int kIdDialog = 4350;
    static constexpr int kIdLengthList = 4352;
    static constexpr int kIdAngleList = 4353;
    static constexpr int kIdAdd = 4354;
    static constexpr int kIdLengthLabel = 8000;
    static constexpr int kIdAngleLabel = 8001;
    static constexpr const char* kCaption = "单位表";
    static constexpr const char* kAddText = "添加单位";
    static constexpr const char* kLengthText = "长度单位";
    static constexpr const char* kAngleText = "角度单位";
    static constexpr const char* kNameColumn = "名称";
    static constexpr const char* kRatioColumn = "比值";

    // 0 lengths, 1 angles, as the add dialog's kind.
    enum KindEnum { kLength = 0, kAngle = 1 };

    struct Row {
        std::string name;
        std::string ratio;  // "%f", untrimmed
        int image;          // 1 for the current unit, else 0
    };

    // Keeps the current units as start units.
    void OnInitDialog();
    std::vector<Row> GetRows(int kind) const;
    // A click on the row's picture: that unit becomes current.
    void OnClickIcon(int kind, int row);
    // The unit of the row: name and ratio; false outside the table.
    bool GetUnit(int kind, int row, std::string& name, double& ratio) const;
    void SetUnit(int kind, int row, const std::string& name, double ratio);
    // Appends a unit with no id.
    void AddUnit(int kind, const std::string& name, double ratio);

    // The units current at opening; pointers into the tables as they stand
    // now (appending may have moved them), null when there was none.
    KLenUnit* GetStartLenUnit() const;
    KAngleUnit* GetStartAngUnit() const;
    // Whether a unit was added or edited.
    bool IsEdited() const { return m_edited; }

private:
    KLenUnit* UnitAt(int kind, int row) const;

    int m_startLen = -1;
    int m_startAng = -1;
    bool m_edited = false;
};
