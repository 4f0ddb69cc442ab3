#pragma once

#include <string>

#include "core/model/values/kdata.h"

class KData2;
class KUnitTable;

// Evaluates formulas: numbers, the four operators, signs and parentheses,
// with the names of measurements replaced by their values from the list of
// named values.
class KDataStringComputer {
public:
    // The longest expression text in GBK bytes, and the longest number in it.
    static constexpr int kMaxExpressionBytes = 98;
    static constexpr size_t kMaxNumberChars = 19;

    // Run the value's evaluation; the object itself holds nothing.
    KDataStringComputer(KData* data, KUnitTable* table, const KSimpleDataList* list);
    KDataStringComputer(KData2* data, KUnitTable* table, const KSimpleDataList* list);

    // Computes a purely numeric expression. False, with a result of 0, for
    // malformed input, division by zero, a result out of range and texts
    // longer than kMaxExpressionBytes.
    static bool EvaluateExpression(const std::string& text, double* result);

    // Substitutes the names of a formula and evaluates it; an empty text is 0.
    // An unknown name sets the error to keFormulaError; 0 on any failure.
    static int Computer(const std::string& text, double* result, const KSimpleDataList* list,
                        keComputerError* error);
    // Evaluate a value's text (both texts of a pair) and store the result;
    // only lengths and angles resolve names, other types read a number.
    static int Computer(KData* data, KUnitTable* table, const KSimpleDataList* list,
                        keComputerError* error);
    static int Computer(KData2* data, KUnitTable* table, const KSimpleDataList* list,
                        keComputerError* error);

    // The first named value of that exact name, as a number or as "%f" text;
    // through the registry's name index when it covers the list.
    static int SearchDataValue(const std::string& name, double* value, const KSimpleDataList* list);
    static int SearchDataValue(const std::string& name, std::string& text,
                               const KSimpleDataList* list);
};
