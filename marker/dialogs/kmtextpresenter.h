#pragma once

#include <string>

// The string of a marker text. An empty string is the caller's concern.
class KMTextPresenter {
public:
    static constexpr int kIdDialog = 6029;
    static constexpr int kIdEdit = 6005;
    static constexpr const char* kCaption = "文字";

    void OnOK(const std::string& text) { m_strText = text; }

    std::string m_strText;
};
