#pragma once

#include <QDialog>

class QPushButton;

// The base of the design dialogs: the installed background picture tiled
// behind the controls, and a checkable "软键盘" button (id 1134, bottom left,
// below a layout's rows) that opens or closes the soft keyboard beside the
// dialog. Its open state is remembered for the process: a dialog shown while
// it is open opens the keyboard again; one closing closes it, keeping the state.
class KBaseDialog : public QDialog {
public:
    static constexpr int kIdKeyboard = 1134;
    static constexpr const char* kKeyboardText = "软键盘";
    // Where the keyboard goes: to the right of the dialog.
    static constexpr int kKeyboardPlacement = 2;

    // A dialog without a system menu gets no keyboard button.
    explicit KBaseDialog(QWidget* parent = nullptr, bool systemMenu = true);
    ~KBaseDialog() override;

    // The keyboard item: toggles the keyboard and the remembered state.
    void OnKeyboardCommand();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncKeyboardButton();

    QPushButton* m_keyboard = nullptr;  // a child
};
