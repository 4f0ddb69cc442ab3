#include "platform/widgets/kmessageboxprompt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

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

// The window a box belongs to: the active one while it is on screen, else
// the main window. A window that is closing (a send window that ends itself,
// say) would take the box with it.
QWidget* Owner() {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible()) return widget;
    }
    return nullptr;
}

// The box reserves the whole title's width: QMessageBox sizes itself to its
// text and leaves the title to the frame, which cuts it short.
void ReserveTitleWidth(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    int width = KMessageBoxPrompt::TitleWidth(box);
    // Still inside the screen, where a longer title is cut anyway.
    if (const QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width());
    // Laid over the first row, so the box grows no higher.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0, 1,
                  grid->columnCount());
}

int Run(QMessageBox& box) {
    ReserveTitleWidth(box);
    return KDialogRunner::Exec(box);
}
}  // namespace

int KMessageBoxPrompt::TitleWidth(const QWidget& box) {
    // The programs set no display name, so the frame shows the title as it
    // stands. Frames draw titles in a bold face, beside an icon, three buttons and
    // margins that take about six line heights.
    QFont font = box.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(box.windowTitle()) + kTitleBarLines * metrics.height();
}

void KMessageBoxPrompt::ShowMessage(const std::string& text, const std::string& caption,
                                    IconEnum icon) {
    QMessageBox box(ToIcon(icon), Caption(caption), QString::fromStdString(text), QMessageBox::Ok, Owner());
    Run(box);
}

bool KMessageBoxPrompt::AskYesNo(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, Caption(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, Owner());
    box.setDefaultButton(QMessageBox::No);
    return Run(box) == QMessageBox::Yes;
}

KPrompt::AnswerEnum KMessageBoxPrompt::AskYesNoCancel(const std::string& text,
                                                      const std::string& caption) {
    QMessageBox box(QMessageBox::Question, Caption(caption), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Owner());
    box.setDefaultButton(QMessageBox::Yes);
    switch (Run(box)) {
    case QMessageBox::Yes:
        return AnswerEnum::Yes;
    case QMessageBox::No:
        return AnswerEnum::No;
    default:
        return AnswerEnum::Cancel;
    }
}
