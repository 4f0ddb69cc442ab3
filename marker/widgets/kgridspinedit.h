#pragma once

#include <QLineEdit>
#include <functional>

// The marker grid's edit box (id 2): centred text that scrolls sideways,
// with the bounds and type of the cell it edits for the up and down
// buttons. Enter stays in the box and hands the text to the grid.
class KGridSpinEdit : public QLineEdit {
public:
    static constexpr int kId = 2;

    explicit KGridSpinEdit(QWidget* parent);
    // What Enter does: the grid's end-of-edit message.
    void SetOnEnter(std::function<void()> onEnter) { m_onEnter = std::move(onEnter); }

    void SetCell(int type, int minimum, int maximum) {
        m_type = type;
        m_minimum = minimum;
        m_maximum = maximum;
    }
    int GetType() const { return m_type; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_onEnter;
    int m_type = 3;
    int m_minimum = -1;
    int m_maximum = -1;
};
