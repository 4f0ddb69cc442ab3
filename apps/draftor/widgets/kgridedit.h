#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

// The grid's in-place edit box (id 2): centred text; every change, the loss
// of the focus and Enter (swallowed) hand its text to the grid. Arrows at
// the ends of the text ask the grid to move; a right click opens the phrase
// picker on the phrase file when the phrase list is on.
class KGridEdit : public QLineEdit {
public:
    struct Hooks {
        std::function<void()> commit;
        // Left, Right, Up or Down: true when the grid moved (key swallowed).
        std::function<bool(int key)> move;
    };

    explicit KGridEdit(QWidget* parent);
    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetLimits(int minimum, int maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    void SetPhraseList(bool on, const std::string& file);
    bool GetPhraseList() const { return m_phraseList; }
    const std::string& GetPhraseFile() const { return m_phraseFile; }
    // What a right click does: the phrase picker when its file exists.
    void ChoosePhrase();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Commit();

    Hooks m_hooks;
    int m_kind = 3;
    int m_minimum = -1;
    int m_maximum = -1;
    bool m_phraseList = false;
    std::string m_phraseFile;
};
