#pragma once

#include <QImage>
#include <QWidget>

// The start-up picture: a frameless window of the picture's size, owned by
// the main window and centred at its creation (on the screen while the main
// window is being shown maximised), painted at once. Its owner closes it on
// the first key or mouse press, and before any modal box shows.
class CSplashWnd : public QWidget {
public:
    CSplashWnd(QImage picture, QWidget* owner);

    // Our own picture when the program folder has none.
    static QImage BuiltInPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};
