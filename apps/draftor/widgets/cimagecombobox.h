#pragma once

#include <QComboBox>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <vector>

// A drop-down list whose items are pictures: every item has the text " " and
// shows the picture of its index; the closed combo shows the chosen picture.
// The selected item is filled RGB(192, 192, 225) with a focus frame. Tab
// moves to the next control of the parent, Esc gives the focus to the
// window, Up and Down (without Alt or Ctrl) open a closed list. On a toolbar
// standing upright there is no room for a combo: it shows as a plain button
// with its name, which still opens the list.
class CImageComboBox : public QComboBox {
public:
    static constexpr int kItemHeight = 16;
    static inline const QColor kSelectedFill{192, 192, 225};

    CImageComboBox(std::vector<QPixmap> pictures, const QString& name, QWidget* parent);

    const QPixmap& Picture(int index) const { return m_pictures[static_cast<size_t>(index)]; }
    bool IsPlainButton() const { return m_plain; }
    // The plain button's look, as a toolbar draws its tool buttons.
    void InitPlainButton(QStyleOptionToolButton& option) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowBar();
    void ShowPlain(bool plain);

    std::vector<QPixmap> m_pictures;
    QString m_name;
    bool m_plain = false;
    int m_comboWidth = 0;
    QMetaObject::Connection m_orientation;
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
