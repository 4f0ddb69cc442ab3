#pragma once

#include <string>

// One error record: a code, a caption and a message.
class KError {
public:
    KError() = default;
    virtual ~KError();

    virtual void _SetErrorInfo(int code, const std::string& caption, const std::string& message);
    virtual void _GetErrorInfo(int& code, std::string& caption, std::string& message) const;
    // Shows the message with the caption as title through the installed prompt;
    // nothing happens when the program installed none.
    virtual void Report() const;

private:
    int m_code = 0;
    std::string m_caption;
    std::string m_message;
};
