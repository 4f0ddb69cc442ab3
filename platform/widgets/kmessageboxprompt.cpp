#include "platform/widgets/kmessageboxprompt.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kdialogrunner.h"

namespace {
QMessageBox::Icon ToIcon(KPrompt::IconEnum icon) {
    switch (icon) {
    case KPrompt::IconEnum::Information:
        return QMessageBox::Information;
    case KPrompt::IconEnum::Warning:
        return QMessageBox::Warning;
    case KPrompt::IconEnum::Error:
        return QMessageBox::Critical;
    case KPrompt::IconEnum::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// An empty caption shows the program's title, as message boxes do.
QString Caption(const std::string& caption) {
    return caption.empty() ? KApplicationTitle::Get() : QString::fromStdString(caption);
}
}  // namespace

void KMessageBoxPrompt::ShowMessage(const std::string& text, const std::string& caption,
                                    IconEnum icon) {
    QMessageBox box(ToIcon(icon), Caption(caption), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    KDialogRunner::Exec(box);
}

bool KMessageBoxPrompt::AskYesNo(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, Caption(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    return KDialogRunner::Exec(box) == QMessageBox::Yes;
}

KPrompt::AnswerEnum KMessageBoxPrompt::AskYesNoCancel(const std::string& text,
                                                      const std::string& caption) {
    QMessageBox box(QMessageBox::Question, Caption(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    switch (KDialogRunner::Exec(box)) {
    case QMessageBox::Yes:
        return AnswerEnum::Yes;
    case QMessageBox::No:
        return AnswerEnum::No;
    default:
        return AnswerEnum::Cancel;
    }
}
