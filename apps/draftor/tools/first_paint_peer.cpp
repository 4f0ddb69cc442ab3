// The peer of Draftor's start-up benchmark: the least a Qt Widgets program
// does to show a window, maximized as Draftor's main window is; it ends once
// the window has painted, as Draftor does when its benchmark asks it to.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class FirstPaintWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::white);
        // After the paint has reached the window.
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    FirstPaintWindow window;
    window.showMaximized();
    return QApplication::exec();
}
