#pragma once

#include <functional>
#include <string>

// The naming dialogs (168 "款式名称" for a design frame, 6041 "款式名称" for
// the style): the target's name in edit 1042; OK with an empty name says
// "名称不能为空" ("提示") and stays open, otherwise names the target.
class KNamePresenter {
public:
    static constexpr const char* kTitle = "款式名称";
    static constexpr int kIdName = 1042;
    static constexpr const char* kEmpty = "名称不能为空";
    static constexpr const char* kEmptyCaption = "提示";

    using Setter = std::function<void(const std::string&)>;

    // A null setter names nothing (the dialog has no target).
    KNamePresenter(std::string name, Setter setter);

    const std::string& GetName() const { return m_name; }
    // The typed name; false, with the message, when it is empty.
    bool Accept(const std::string& typed);

private:
    std::string m_name;
    Setter m_setter;
};
