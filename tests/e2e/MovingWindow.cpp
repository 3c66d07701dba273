// A colour-keyed frameless form that is moved and put on top the way the
// clock window is: every mouse motion over it asks for the window manager's
// move (which happens only while the left button is held), and a right-click
// opens a menu whose ticked item keeps it on top of other windows.
// Arguments: LEFT TOP ALPHA [follow]; with "follow" the window follows the
// pointer itself instead of asking the window manager. Each move started is
// reported on standard output.
#include "platform/forms/core/TApplication.h"
#include "platform/forms/menus/TPopupMenu.h"
#include "platform/forms/x11/WindowManager.h"
#include "tests/e2e/DiscForm.h"

#include <QMouseEvent>

#include <cstdio>

namespace {

bool FollowOnly = false;

class TMovingForm final : public TDiscForm {
public:
    TMovingForm() : TDiscForm(QStringLiteral("MovingWindow"))
    {
        setMouseTracking(true);

        TMenuItem* onTop = FMenu.Add(QStringLiteral("Поверх всех окон"));
        onTop->SetAutoCheck(true);
        onTop->OnClick = [this](TObject* sender) {
            const bool on = static_cast<TMenuItem*>(sender)->Checked();
            SetStayOnTop(*this, on);
            Report(on ? "on top" : "normal");
        };
        FMenu.Add(QStringLiteral("-"));
        FMenu.Add(QStringLiteral("Закрыть"))->OnClick = [this](TObject*) { Close(); };
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton) {
            const QPoint at = event->globalPosition().toPoint();
            FMenu.Popup(at.x(), at.y());
        }
    }

    void mouseMoveEvent(QMouseEvent*) override
    {
        if (FollowOnly) {
            if (FollowPointer(*this))
                Report("move: FollowingPointer");
            return;
        }
        switch (StartSystemMove(*this)) {
        case TWindowMove::None:
            break;
        case TWindowMove::WindowManager:
            Report("move: WindowManager");
            break;
        case TWindowMove::FollowingPointer:
            Report("move: FollowingPointer");
            break;
        }
    }

private:
    static void Report(const char* what)
    {
        std::printf("%s\n", what);
        std::fflush(stdout);
    }

    TPopupMenu FMenu;
};

TMovingForm* Moving = nullptr;

}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    FollowOnly = argc == 5 && QString::fromLocal8Bit(argv[4]) == QStringLiteral("follow");
    application.CreateForm(Moving);
    if (argc >= 4) {
        Moving->SetLeft(QString::fromLocal8Bit(argv[1]).toInt());
        Moving->SetTop(QString::fromLocal8Bit(argv[2]).toInt());
        Moving->SetAlphaBlendValue(static_cast<std::uint8_t>(QString::fromLocal8Bit(argv[3]).toInt()));
    }
    return application.Run();
}
