#pragma once

#include "platform/ui/kprompt.h"

class QWidget;

// The programs' prompt: a QMessageBox run through the dialog runner, owned by
// the window the user works in (KDialogOwner), centred over it or, while it
// has not its size, on the screen (KCentredPlace), and never narrower than
// its whole title.
class KMessageBoxPrompt : public KPrompt {
public:
    // Line heights a window frame takes beside the title (icon, buttons,
    // margins).
    static constexpr int kTitleBarLines = 6;

    void ShowMessage(const std::string& text, const std::string& caption, IconEnum icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    AnswerEnum AskYesNoCancel(const std::string& text, const std::string& caption) override;

    // The width a window needs to show its whole title in its frame.
    static int TitleWidth(const QWidget& box);
};
