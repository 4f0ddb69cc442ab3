#pragma once

#include <string>

// The free text's string: OK refuses an empty one.
class KTextPresenter {
public:
    static constexpr int kIdDialog = 4156;
    static constexpr int kIdEdit = 4059;
    static constexpr const char* kCaption = "文字";
    static constexpr const char* kEmptyText = "请输入文字!";

    // Takes the edit's text; false, with "请输入文字!" shown, when it is empty.
    bool OnOK(const std::string& text);

    std::string m_strText;
};
