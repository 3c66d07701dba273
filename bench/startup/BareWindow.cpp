// A bare frameless Qt window of the clock's size that paints itself one
// colour: the floor that the clock's start-up is compared with.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TBareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkBlue); }
};

}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TBareWindow window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(172, 168);
    window.move(0, 0);
    window.show();
    return application.exec();
}
