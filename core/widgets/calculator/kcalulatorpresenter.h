#pragma once

#include <string>

// The calculator without its window: the value text, the current length and
// angle units and what each control id does to them. The dialog copies the
// value field into the presenter before a command and shows the presenter's
// value text after it.
class KCalulatorPresenter {
public:
    // Control ids.
    static constexpr int kIdMm = 2005;
    static constexpr int kIdCm = 2006;
    static constexpr int kIdM = 2007;
    static constexpr int kIdInch = 2008;
    static constexpr int kIdFoot = 2009;
    static constexpr int kIdDegree = 2010;
    static constexpr int kIdRadian = 2011;
    static constexpr int kIdValue = 2012;
    static constexpr int kIdClear = 2013;
    static constexpr int kIdCompute = 2014;
    static constexpr int kIdDialog = 2015;
    // Kinds of unit.
    static constexpr int kLength = 1;
    static constexpr int kAngle = 2;

    const std::string& GetValueText() const { return m_value; }
    void SetValueText(const std::string& text) { m_value = text; }
    const std::string& GetLengthUnit() const { return m_lengthUnit; }
    const std::string& GetAngleUnit() const { return m_angleUnit; }

    // A unit button, Compute or Clear; false for any other id.
    bool OnCommand(int id);
    // Converts the value from the current unit of the kind to the unit, which
    // becomes current, when the value evaluates; otherwise nothing changes.
    void OnUnit(const std::string& unit, int kind);
    void OnCompute();
    void OnClear() { m_value.clear(); }

    // v in unit from, expressed in unit to, by the factors of the kind; an
    // unknown name counts as factor 1, any other kind leaves v as it is.
    static double Computer(const std::string& from, const std::string& to, int kind, double v);
    // "%f" with trailing zeros and a bare point removed: 12.5, 3, 3.141593.
    static std::string FormatValue(double value);

private:
    std::string m_value;
    std::string m_lengthUnit = "厘米";
    std::string m_angleUnit = "度";
};
