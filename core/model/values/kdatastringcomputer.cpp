#include "core/model/values/kdatastringcomputer.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/model/base/kstring.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/values/kdata2.h"
#include "core/model/values/kdatastringfinder.h"
#include "core/model/values/knumbertext.h"
#include "core/model/values/ksimpledataindex.h"
#include "platform/text/kcodepage.h"

namespace {

// Pending numbers or operators of one evaluation; an expression that needs
// more fails rather than growing without bound.
constexpr size_t kMaxPending = 100;

// A minus where an operand is expected negates what follows.
constexpr char kNegate = 'n';

int Precedence(char op) {
    switch (op) {
    case '+':
    case '-':
        return 1;
    case '*':
    case '/':
        return 2;
    case kNegate:
        return 3;
    default:
        return 0;  // '(' is reduced only by its ')'
    }
}

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// Operator-precedence evaluation with a number stack and an operator stack.
class Evaluation {
public:
    bool PushNumber(double value) {
        if (m_numbers.size() >= kMaxPending) {
            return false;
        }
        m_numbers.push_back(value);
        return true;
    }

    bool PushOperator(char op) {
        if (m_operators.size() >= kMaxPending) {
            return false;
        }
        m_operators.push_back(op);
        return true;
    }

    // Applies every pending operator that binds at least as tightly as an
    // incoming binary operator of this precedence (all are left-associative).
    bool ReduceWhile(int precedence) {
        while (!m_operators.empty() && m_operators.back() != '(' &&
               Precedence(m_operators.back()) >= precedence) {
            if (!Reduce()) {
                return false;
            }
        }
        return true;
    }

    bool CloseParenthesis() {
        if (!ReduceWhile(0)) {
            return false;
        }
        if (m_operators.empty()) {
            return false;  // a ')' without its '('
        }
        m_operators.pop_back();
        return true;
    }

    bool Finish(double* result) {
        if (!ReduceWhile(0) || !m_operators.empty() || m_numbers.size() != 1) {
            return false;  // an unclosed '(' or a stray number
        }
        *result = m_numbers.back();
        return true;
    }

private:
    bool Reduce() {
        char op = m_operators.back();
        m_operators.pop_back();
        if (op == kNegate) {
            if (m_numbers.empty()) {
                return false;
            }
            m_numbers.back() = -m_numbers.back();
            return true;
        }
        if (m_numbers.size() < 2) {
            return false;
        }
        double right = m_numbers.back();
        m_numbers.pop_back();
        double left = m_numbers.back();
        m_numbers.pop_back();
        double value = 0.0;
        switch (op) {
        case '+':
            value = left + right;
            break;
        case '-':
            value = left - right;
            break;
        case '*':
            value = left * right;
            break;
        case '/':
            if (right == 0.0) {
                return false;
            }
            value = left / right;
            break;
        default:
            return false;
        }
        if (!std::isfinite(value)) {
            return false;
        }
        m_numbers.push_back(value);
        return true;
    }

    std::vector<double> m_numbers;
    std::vector<char> m_operators;
};

// The number written as a run of digits and points; false for a run that is
// not one number ("1.2.3", ".") or too long to be a typed measurement.
bool ParseNumber(const std::string& text, size_t begin, size_t end, double& value) {
    if (end - begin > KDataStringComputer::kMaxNumberChars) {
        return false;
    }
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    auto [stop, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    return error == std::errc() && stop == last;
}

// The result, or false with a result of 0. The text may have at most
// maxBytes GBK bytes.
bool Evaluate(const std::string& text, double* result, int maxBytes) {
    *result = 0.0;
    int bytes = KCodePage::GbkLength(text);
    if (bytes < 0 || bytes > maxBytes) {
        return false;
    }
    Evaluation evaluation;
    bool expectOperand = true;
    size_t position = 0;
    while (position < text.size()) {
        char c = text[position];
        if (IsNumberChar(c)) {
            size_t end = position;
            while (end < text.size() && IsNumberChar(text[end])) {
                ++end;
            }
            double value = 0.0;
            if (!expectOperand || !ParseNumber(text, position, end, value) ||
                !evaluation.PushNumber(value)) {
                return false;
            }
            expectOperand = false;
            position = end;
            continue;
        }
        ++position;
        switch (c) {
        case '(':
            if (!expectOperand || !evaluation.PushOperator('(')) {
                return false;
            }
            break;
        case ')':
            if (expectOperand || !evaluation.CloseParenthesis()) {
                return false;
            }
            break;
        case '+':
        case '-':
            if (expectOperand) {
                // A sign: a plus changes nothing, a minus negates.
                if (c == '-' && !evaluation.PushOperator(kNegate)) {
                    return false;
                }
                break;
            }
            [[fallthrough]];
        case '*':
        case '/':
            if (expectOperand || !evaluation.ReduceWhile(Precedence(c)) ||
                !evaluation.PushOperator(c)) {
                return false;
            }
            expectOperand = true;
            break;
        default:
            return false;  // spaces and every other character
        }
    }
    if (expectOperand) {
        return false;  // an empty text or one ending in an operator
    }
    return evaluation.Finish(result);
}

// The two parentheses put around each substituted value.
constexpr int kParenthesesBytes = 2;

// A name's value in the form the evaluator reads, in parentheses so that a
// negative value keeps its sign and the name its place in the precedence.
// Counts the names substituted.
bool SubstituteToken(const std::string& token, std::string& output, int& names,
                     const KSimpleDataList* list) {
    if (KString::IsNumeric(token)) {
        output += token;
        return true;
    }
    std::string value;
    if (!KDataStringComputer::SearchDataValue(token, value, list)) {
        return false;
    }
    output += '(';
    output += value;
    output += ')';
    ++names;
    return true;
}

}  // namespace

KDataStringComputer::KDataStringComputer(KData* data, KUnitTable* table,
                                         const KSimpleDataList* list) {
    KData::_Computer(data, table, list, nullptr);
}

KDataStringComputer::KDataStringComputer(KData2* data, KUnitTable* table,
                                         const KSimpleDataList* list) {
    KData2::_Computer(data, table, list, nullptr);
}

bool KDataStringComputer::EvaluateExpression(const std::string& text, double* result) {
    return Evaluate(text, result, kMaxExpressionBytes);
}

int KDataStringComputer::Computer(const std::string& text, double* result,
                                  const KSimpleDataList* list, keComputerError* error) {
    if (error) {
        *error = keNoError;
    }
    *result = 0.0;
    if (text.empty()) {
        return 1;
    }
    std::string output;
    std::string token;
    int names = 0;
    for (char c : text) {
        if (!KDataStringFinder::IsSeparator(c)) {
            token += c;
            continue;
        }
        if (!token.empty() && !SubstituteToken(token, output, names, list)) {
            if (error) {
                *error = keFormulaError;
            }
            return 0;
        }
        output += c;
        token.clear();
    }
    if (!token.empty() && !SubstituteToken(token, output, names, list)) {
        if (error) {
            *error = keFormulaError;
        }
        return 0;
    }
    // The parentheses added around values take none of the room a formula
    // has, so every formula that fits with bare values still evaluates.
    return Evaluate(output, result, kMaxExpressionBytes + kParenthesesBytes * names) ? 1 : 0;
}

int KDataStringComputer::Computer(KData* data, KUnitTable*, const KSimpleDataList* list,
                                  keComputerError* error) {
    if (error) {
        *error = keNoError;
    }
    double value = 0.0;
    if (KData::HasUnit(data->GetDataType())) {
        if (!Computer(data->GetData(), &value, list, nullptr)) {
            if (error) {
                *error = keFormulaError;
            }
            return 0;
        }
    } else {
        value = KString::GetStringValue(data->GetData());
    }
    // The process-wide display unit, as the user typed the text in it.
    data->SetUserValue(value);
    return 1;
}

int KDataStringComputer::Computer(KData2* data, KUnitTable* table, const KSimpleDataList* list,
                                  keComputerError* error) {
    if (error) {
        *error = keNoError;
    }
    double values[2] = {0.0, 0.0};
    for (int i = 0; i < 2; ++i) {
        if (!KData::HasUnit(data->GetDataType())) {
            values[i] = KString::GetStringValue(data->GetData(i));
        } else if (!Computer(data->GetData(i), &values[i], list, nullptr)) {
            if (error) {
                *error = keFormulaError;
            }
            return 0;
        }
    }
    KData2::_SetUserValue(data, 0, values[0], table);
    KData2::_SetUserValue(data, 1, values[1], table);
    return 1;
}

int KDataStringComputer::SearchDataValue(const std::string& name, double* value,
                                         const KSimpleDataList* list) {
    if (!list) {
        return 0;
    }
    if (const KSimpleDataIndex* index = KGlobalData::GetSimpleDataIndex();
        index && index->Covers(list)) {
        const KSimpleData* data = index->Find(name);
        if (!data) {
            return 0;
        }
        *value = data->GetValue();
        return 1;
    }
    for (const KSimpleData* data : *list) {
        if (data && data->GetDataName() == name) {
            *value = data->GetValue();
            return 1;
        }
    }
    return 0;
}

int KDataStringComputer::SearchDataValue(const std::string& name, std::string& text,
                                         const KSimpleDataList* list) {
    double value = 0.0;
    if (!SearchDataValue(name, &value, list)) {
        return 0;
    }
    text = FormatFixed(value, 6);  // the digits printf's "%f" gives, with '.' always
    return 1;
}
