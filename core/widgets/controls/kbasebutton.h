#pragma once

#include <QAbstractButton>
#include <QImage>

// A button that draws only its text (and for check boxes and radio buttons a
// small mark) in the parent's font over a transparent background. Its style
// is the classic button style number, tested in this order: radio when bit 2
// is set or bits 0 and 3 both are (4, 9, and so also 5, 6, 7), check box when
// bit 1 is set (2, 3), a push button otherwise.
class KBaseButton : public QAbstractButton {
public:
    static constexpr int kPushButton = 0;
    static constexpr int kCheckBox = 2;
    static constexpr int kAutoCheckBox = 3;
    static constexpr int kRadioButton = 4;
    static constexpr int kAutoRadioButton = 9;

    enum class KindEnum { Push, CheckBox, Radio };

    explicit KBaseButton(const QString& text = QString(), int style = kPushButton, QWidget* parent = nullptr);

    int GetStyle() const { return m_style; }
    static KindEnum KindOf(int style);
    // The 12 by 12 check-box marks: checked (2001) and not checked (2002).
    static QImage CheckMark(bool checked);
    // Where the text starts for the kind, in a client rectangle of that size.
    static QPoint TextOrigin(KindEnum kind, const QRect& client, const QSize& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_style;
};
