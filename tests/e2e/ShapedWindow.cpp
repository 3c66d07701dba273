// A colour-keyed frameless form for the window-system test: a white disc on
// the key green, at the position and opacity given on the command line.
#include "platform/forms/core/TApplication.h"
#include "tests/e2e/DiscForm.h"

namespace {

class TShapedForm final : public TDiscForm {
public:
    TShapedForm() : TDiscForm(QStringLiteral("ShapedWindow")) { }
};

TShapedForm* Disc = nullptr;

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
