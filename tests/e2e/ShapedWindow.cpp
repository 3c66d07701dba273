// A colour-keyed frameless form for the window-system test: a white disc on
// the key green, at the position and opacity given on the command line.
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"

#include <QPainter>

namespace {

class TDiscForm final : public TForm {
public:
    TDiscForm()
    {
        SetBorderStyle(bsNone);
        SetCaption(QStringLiteral("ShapedWindow"));
        SetClientSize(100, 80);
        SetColor(clGreen);
        SetTransparentColor(true);
        SetTransparentColorValue(clGreen);
        SetAlphaBlend(true);
    }

protected:
    void PaintLayers(QImage& surface, const TRect&) override
    {
        QPainter painter(&surface);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(10, 0, 80, 80));
    }
};

TDiscForm* Disc = nullptr;

}

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    application.CreateForm(Disc);
    if (argc == 4) {
        Disc->SetLeft(QString::fromLocal8Bit(argv[1]).toInt());
        Disc->SetTop(QString::fromLocal8Bit(argv[2]).toInt());
        Disc->SetAlphaBlendValue(static_cast<std::uint8_t>(QString::fromLocal8Bit(argv[3]).toInt()));
    }
    return application.Run();
}
