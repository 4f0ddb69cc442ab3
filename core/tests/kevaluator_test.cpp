#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdata2.h"
#include "core/model/values/kdatastringcomputer.h"
#include "core/model/values/kdatastringfinder.h"
#include "core/model/values/ksimpledata.h"
#include "core/model/values/ksimpledataindex.h"
#include "platform/testing/klocaletest.h"

namespace {

// Numbers are read and substituted with a point under any locale.
class KEvaluatorExpressions : public KLocaleTest {};

TEST_P(KEvaluatorExpressions, Expressions) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    std::string ninetyEight = "11";  // 98 characters
    for (int i = 0; i < 48; ++i) {
        ninetyEight += "+1";
    }
    const Case cases[] = {
        {"1+2*3", true, 7},
        {"(1+2)*3", true, 9},
        {"((1+2))*3", true, 9},
        {"1-2-3", true, -4},
        {"8/2/2", true, 2},
        {"-5+2", true, -3},
        {"-(2+3)", true, -5},
        {"2*-3", true, -6},    // a minus where an operand belongs is a sign
        {"2*(-3)", true, -6},
        {"10--5", true, 15},
        {"-2*3+1", true, -5},
        {"+4-+1", true, 3},
        {"--3", true, 3},
        {".5*4", true, 2},
        {"7.", true, 7},
        {"1234567890123456789", true, 1234567890123456789.0},
        {"2+", false, 0},      // malformed: no partial answers
        {"2(3)", false, 0},
        {"(2)3", false, 0},
        {"()", false, 0},
        {"(1+2", false, 0},
        {"1+2)", false, 0},
        {"*3", false, 0},
        {"2*/3", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"1/0", false, 0},     // division by zero fails
        {"1/(2-2)", false, 0},
        {"2 + 3", false, 0},   // spaces are not part of a numeric expression
        {"1.2.3", false, 0},
        {".", false, 0},
        {"A+1", false, 0},
        {"12345678901234567890", false, 0},  // longer than a typed number
        {ninetyEight, true, 59},
        {"1" + ninetyEight, false, 0},  // 99 characters
        {std::string(49, '(') + "1" + std::string(48, ')'), false, 0},  // unclosed
        {std::string(48, '(') + "12" + std::string(48, ')'), true, 12},  // 98 characters
        {std::string(97, '-') + "1", true, -1},
        {std::string(98, '-') + "1", false, 0},  // 99 characters
        {"1+1" + std::string(200, ' '), false, 0},
        {"１+1", false, 0},  // a full-width digit is no digit
    };
    for (const Case& c : cases) {
        double value = 99;
        EXPECT_EQ(KDataStringComputer::EvaluateExpression(c.text, &value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
}

// The list of named values a design program builds from the current size.
class KEvaluatorNames : public KLocaleTest {
protected:
    KEvaluatorNames()
        : m_a("A", 10), m_negative("N", -3), m_chest("胸围", 96), m_list{&m_a, &m_negative, &m_chest} {}

    KSimpleData m_a;
    KSimpleData m_negative;
    KSimpleData m_chest;
    KSimpleDataList m_list;
};

TEST_P(KEvaluatorNames, SubstitutesNamesFromTheList) {
    struct Case {
        std::string text;
        int ok;
        keComputerError error;
        double value;
    };
    const Case cases[] = {
        {"A/4+2", 1, keNoError, 4.5},
        {"胸围/4+2", 1, keNoError, 26},
        {"2*N", 1, keNoError, -6},    // a negative value keeps its sign
        {"A-N", 1, keNoError, 13},
        {"-N*N", 1, keNoError, -9},
        {"(A+N)*2", 1, keNoError, 14},
        {"12", 1, keNoError, 12},
        {"", 1, keNoError, 0},
        {"B/2", 0, keFormulaError, 0},
        {"A /4", 0, keFormulaError, 0},  // spaces belong to names
        {"a/4", 0, keFormulaError, 0},   // names are case-sensitive
        {"A/0", 0, keNoError, 0},        // known names, failed evaluation
        {"A+", 0, keNoError, 0},
    };
    for (const Case& c : cases) {
        double value = 99;
        keComputerError error = keFormulaError;
        EXPECT_EQ(KDataStringComputer::Computer(c.text, &value, &m_list, &error), c.ok) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    double value = 0;
    EXPECT_EQ(KDataStringComputer::Computer("A", &value, nullptr, nullptr), 0);
}

// The parentheses around substituted values take no room from the formula:
// what fits in the 98 characters with bare values ("1234.500000") evaluates.
TEST(KEvaluator, SubstitutedValuesKeepTheFormulaRoom) {
    KSimpleData big("W", 1234.5);
    KSimpleDataList list{&big};
    struct Case {
        int names;     // W+W+...: 11 characters a value, one between values
        bool ok;
    };
    const Case cases[] = {{8, true}, {9, false}};  // 95 and 107 characters bare
    for (const Case& c : cases) {
        std::string formula = "W";
        for (int i = 1; i < c.names; ++i) {
            formula += "+W";
        }
        double value = 0;
        EXPECT_EQ(KDataStringComputer::Computer(formula, &value, &list, nullptr), c.ok ? 1 : 0)
            << c.names;
        EXPECT_DOUBLE_EQ(value, c.ok ? 1234.5 * c.names : 0.0) << c.names;
    }
}

TEST_P(KEvaluatorNames, SearchFindsTheFirstOfAName) {
    KSimpleData second("A", 20);
    m_list.push_back(&second);
    double value = 0;
    EXPECT_EQ(KDataStringComputer::SearchDataValue("A", &value, &m_list), 1);
    EXPECT_EQ(value, 10);
    std::string text;
    EXPECT_EQ(KDataStringComputer::SearchDataValue("N", text, &m_list), 1);
    EXPECT_EQ(text, "-3.000000");
    EXPECT_EQ(KDataStringComputer::SearchDataValue("A ", &value, &m_list), 0);
    EXPECT_EQ(KDataStringComputer::SearchDataValue("A", &value, nullptr), 0);
}

// Through the owner's name index the same entry wins as in a walk down the
// list; a list the index was not built over, or one that changed length since,
// is walked.
TEST_P(KEvaluatorNames, IndexFindsWhatTheWalkFinds) {
    KSimpleData second("A", 20);
    m_list.push_back(&second);
    KSimpleDataIndex index;
    index.Reset(&m_list);
    for (const KSimpleData* entry : m_list) {
        index.Append(entry);
    }
    KGlobalData::SetSimpleDataIndex(&index);
    double value = 0;
    EXPECT_EQ(KDataStringComputer::SearchDataValue("A", &value, &m_list), 1);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(KDataStringComputer::SearchDataValue("胸围", &value, &m_list), 1);
    EXPECT_EQ(value, 96);
    EXPECT_EQ(KDataStringComputer::SearchDataValue("B", &value, &m_list), 0);
    m_a.SetValue(11);  // values are read from the entries
    EXPECT_EQ(KDataStringComputer::Computer("A*2", &value, &m_list, nullptr), 1);
    EXPECT_EQ(value, 22);

    KSimpleData added("B", 5);
    m_list.push_back(&added);  // the index no longer covers the list
    EXPECT_EQ(KDataStringComputer::SearchDataValue("B", &value, &m_list), 1);
    EXPECT_EQ(value, 5);
    KSimpleDataList other{&second};
    EXPECT_EQ(KDataStringComputer::SearchDataValue("A", &value, &other), 1);
    EXPECT_EQ(value, 20);
    index.Rebuild();
    EXPECT_TRUE(index.Covers(&m_list));
    EXPECT_EQ(index.Find("B"), &added);
    m_a.SetDataName("Z");  // renamed: the second "A" comes first now
    index.Rebuild();
    EXPECT_EQ(KDataStringComputer::SearchDataValue("A", &value, &m_list), 1);
    EXPECT_EQ(value, 20);
    KGlobalData::SetSimpleDataIndex(nullptr);
}

TEST_P(KEvaluatorNames, ValuesComputeInTheDisplayUnit) {
    KSizeTable sizes;  // centimetres are current
    KGlobalData::SetSysSizeTable(&sizes);
    KGlobalData::SetSimpleDataList(&m_list);

    KData length("袖长", kDataLength);
    length.SetData("A/4+2");
    keComputerError error = keFormulaError;
    EXPECT_EQ(length.Computer(&error), 1);
    EXPECT_EQ(error, keNoError);
    EXPECT_DOUBLE_EQ(length.GetUnsignedValue(), 45.0);
    EXPECT_EQ(length.GetData(), "A/4+2");

    length.SetData("B+1");
    EXPECT_EQ(length.Computer(&error), 0);
    EXPECT_EQ(error, keFormulaError);
    EXPECT_DOUBLE_EQ(length.GetUnsignedValue(), 45.0);  // unchanged

    KData ratio(kDataNumber);  // no names for other types: a plain number
    ratio.SetData("1/4");
    EXPECT_EQ(ratio.Computer(nullptr), 1);
    EXPECT_DOUBLE_EQ(ratio.GetValue(), 0.25);

    KData2 pair(kDataLength);
    pair.SetData(0, "A");
    pair.SetData(1, "A/2");
    EXPECT_EQ(pair.Computer(&error), 1);
    EXPECT_DOUBLE_EQ(pair.GetValue(0), 100.0);
    EXPECT_DOUBLE_EQ(pair.GetValue(1), 50.0);
    pair.SetData(1, "Z");
    EXPECT_EQ(pair.Computer(&error), 0);
    EXPECT_EQ(error, keFormulaError);
    EXPECT_DOUBLE_EQ(pair.GetValue(0), 100.0);

    // Without named values the text is read as a number in the table's unit.
    KGlobalData::SetSimpleDataList(nullptr);
    length.SetData("3");
    length.SetUnsignedValue(0);
    EXPECT_EQ(length.Computer(&error), 1);
    EXPECT_DOUBLE_EQ(length.GetUnsignedValue(), 30.0);
    KSimpleDataList empty;
    KData angle(kDataAngle);
    angle.SetData("45");
    EXPECT_EQ(KData::_Computer(&angle, nullptr, &empty, nullptr), 1);
    EXPECT_DOUBLE_EQ(angle.GetValue(), 45.0);

    KGlobalData::SetSysSizeTable(nullptr);
}

TEST(KEvaluator, FinderListsNamesInOrder) {
    struct Case {
        std::string formula;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"A/4+B-12+C", {"A", "B", "C"}},
        {"12+AB", {"AB"}},
        {"A+A*2", {"A", "A"}},
        {"(胸围/4)+0.5", {"胸围"}},
        {"12.5", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        KDataStringFinder finder(c.formula);
        std::vector<std::string> found;
        for (std::string name = finder.FindFirstKeyString(); !name.empty();
             name = finder.FindNextString()) {
            found.push_back(name);
        }
        EXPECT_EQ(found, c.names) << c.formula;
        EXPECT_EQ(finder.FindNextString(), "") << c.formula;
    }
}

VZ_INSTANTIATE_LOCALES(KEvaluatorExpressions);
VZ_INSTANTIATE_LOCALES(KEvaluatorNames);

}  // namespace
