#pragma once

#include <QComboBox>
#include <QPixmap>
#include <vector>

// A drop-down list whose items are pictures: every item has the text " " and
// shows the picture of its index; the closed combo shows the chosen picture.
// The selected item is filled RGB(192, 192, 225) with a focus frame. Tab
// moves to the next control of the parent, Esc gives the focus to the
// window, Up and Down (without Alt or Ctrl) open a closed list.
class CImageComboBox : public QComboBox {
public:
    static constexpr int kItemHeight = 16;
    static inline const QColor kSelectedFill{192, 192, 225};

    CImageComboBox(std::vector<QPixmap> pictures, QWidget* parent);

    const QPixmap& Picture(int index) const { return m_pictures[static_cast<size_t>(index)]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<QPixmap> m_pictures;
};

// The four line types 0 to 3 of the format bar, 64 × 16 each.
class CLineComboBox : public CImageComboBox {
public:
    explicit CLineComboBox(QWidget* parent = nullptr);
};

// The two cut types: a black line (0) and a red one (1), 24 × 16 each.
class CCutComboBox : public CImageComboBox {
public:
    explicit CCutComboBox(QWidget* parent = nullptr);
};
