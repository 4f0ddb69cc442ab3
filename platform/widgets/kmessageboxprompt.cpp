#include "platform/widgets/kmessageboxprompt.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>

#include "platform/widgets/kapplicationtitle.h"
#include "platform/widgets/kcentredplace.h"
#include "platform/widgets/kdialogowner.h"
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

// A box centred as the start-up pictures are: over its owner while that is
// shown in its normal state, else on the middle of the screen. Qt centres it
// over the owner's geometry, which a main window being shown maximised has
// not got yet (a file named on the command line that does not open): the
// box then stands where the window was before.
class KCentredMessageBox : public QMessageBox {
public:
    KCentredMessageBox(Icon icon, const std::string& caption, const std::string& text, StandardButtons buttons)
        : QMessageBox(icon, Caption(caption), QString::fromStdString(text), buttons, KDialogOwner::Get()) {}

protected:
    void showEvent(QShowEvent* event) override {
        // Sizes the box to its text first; the window is mapped after.
        QMessageBox::showEvent(event);
        if (event->spontaneous()) return;
        // The frame the box gets is not known before it is on the screen;
        // the owner's stands for it, and the box's own area is placed
        // inside it.
        QMargins frame;
        if (const QWidget* owner = parentWidget(); owner && owner->windowHandle()) {
            frame = owner->windowHandle()->frameMargins();
        }
        const QPoint corner = KCentredPlace::TopLeft(size().grownBy(frame), parentWidget());
        setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
    }
};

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
    KCentredMessageBox box(ToIcon(icon), caption, text, QMessageBox::Ok);
    Run(box);
}

bool KMessageBoxPrompt::AskYesNo(const std::string& text, const std::string& caption) {
    KCentredMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return Run(box) == QMessageBox::Yes;
}

KPrompt::AnswerEnum KMessageBoxPrompt::AskYesNoCancel(const std::string& text,
                                                      const std::string& caption) {
    KCentredMessageBox box(QMessageBox::Question, caption, text,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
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
