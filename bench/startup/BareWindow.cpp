// A bare frameless Qt window of the clock's size that paints itself one
// colour: the floor that the clock's start-up is compared with. With
// --tick it repaints 5 x 5 pixels once a second, in another colour each
// time: the floor of a Qt program's CPU while it runs.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

class TBareWindow final : public QWidget {
public:
    int Ticks = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkBlue);
        painter.fillRect(QRect(0, 0, 5, 5), Ticks % 2 ? Qt::white : Qt::darkBlue);
    }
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
    QTimer tick;
    if (argc > 1 && std::strcmp(argv[1], "--tick") == 0) {
        QObject::connect(&tick, &QTimer::timeout, &window, [&window] {
            ++window.Ticks;
            window.update(QRect(0, 0, 5, 5));
        });
        tick.start(1000);
    }
    return application.exec();
}
