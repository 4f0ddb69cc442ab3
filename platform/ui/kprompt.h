#pragma once

#include <string>

// Message boxes and yes/no questions. The programs install an implementation
// over QMessageBox; tests install a KRecordingPrompt. With nothing installed a
// message goes nowhere and a question is answered "no".
class KPrompt {
public:
    enum class IconEnum { None, Information, Warning, Error };
    enum class AnswerEnum { Yes, No, Cancel };

    virtual ~KPrompt();

    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             IconEnum icon) = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    // A question with Yes, No and Cancel; a prompt without its own form
    // answers through AskYesNo.
    virtual AnswerEnum AskYesNoCancel(const std::string& text, const std::string& caption);

    // The installed prompt is not owned here.
    static void Install(KPrompt* prompt);
    static KPrompt* Installed();

    static void Message(const std::string& text, const std::string& caption = std::string(),
                        IconEnum icon = IconEnum::None);
    static bool Ask(const std::string& text, const std::string& caption = std::string());
    // Cancel with nothing installed.
    static AnswerEnum AskWithCancel(const std::string& text,
                                    const std::string& caption = std::string());
};
