#pragma once

#include <string>

// One action record: a code and a text.
class KAction {
public:
    KAction() = default;
    virtual ~KAction();

    virtual void _SetAction(int code, const std::string& text);
    // Gives the text; the first argument is not used.
    virtual void _GetAction(int code, std::string& text) const;

    int GetCode() const { return m_code; }

private:
    int m_code = 0;
    std::string m_text;
};
