// The peer of Draftor's start-up benchmark: the least a Qt Widgets program
// does to show a window, maximized as Draftor's main window is; it ends once
// the window has painted, as Draftor does when its benchmark asks it to,
// and tells the time of that paint as Draftor does.
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "apps/draftor/app/draftorfirstpaint.h"

namespace {

class FirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        // After the paint has reached the window.
        QMetaObject::invokeMethod(
            qApp,
            [] {
                PrintFirstPaintTime();
                QCoreApplication::exit(0);
            },
            Qt::QueuedConnection);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    FirstPaintWindow window;
    window.showMaximized();
    return QApplication::exec();
}
