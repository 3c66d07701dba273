#pragma once
// The about box: a hidden borderless form made at start-up and shown
// modally from the clock window's menu. It has no control to close it with:
// shown opaque, it fades by itself and closes after about 12.6 seconds.
#include "platform/forms/core/TForm.h"
#include "platform/forms/core/TTimer.h"
#include "platform/forms/stdctrls/TLabel.h"
#include "platform/forms/stdctrls/TShape.h"

#include <QCoreApplication>
#include <cstdint>
#include <memory>

class TF3 : public TForm {
    // The form's texts are translated in the context "TF3".
    Q_DECLARE_TR_FUNCTIONS(TF3)

public:
    TF3();
    ~TF3() override;

    // The controls, from the bottom of the stacking order to the top.
    std::unique_ptr<TShape> Shape1; // the thin black frame
    std::unique_ptr<TLabel> L;      // the text
    // The fade's steps. The handler is named TTimer after the timer's event,
    // so inside the class the timer's type is written ::TTimer.
    std::unique_ptr<::TTimer> T;

    void FormShow(TObject* Sender);
    void TTimer(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};

extern TF3* F3;

// How far the about box has faded, in steps of 2: 0 when it is shown.
extern std::int32_t FadeCounter;
