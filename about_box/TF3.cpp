// The about box as designed: its window properties and its controls.
#include "about_box/TF3.h"

TF3* F3 = nullptr;

TF3::TF3()
{
    DisableAutoSizingUntilShown();
    SetCaption(QStringLiteral("F3"));
    SetBorderStyle(bsNone);
    SetBorderIcons({});
    SetAccessibleRole(QAccessible::Dialog);
    SetColor(clBtnFace);
    SetClientSize(218, 131);
    // The design position: the box is neither centred nor moved.
    SetLeft(519);
    SetTop(264);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    SetAlphaBlend(false);
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };

    Shape1 = std::make_unique<TShape>(this);
    Shape1->SetName("Shape1");
    Shape1->SetParent(this);
    Shape1->SetBounds(1, 1, 215, 129);
    Shape1->Brush().SetColor(clBtnFace);

    // Auto size, the form's font, and the form's colour behind the text.
    L = std::make_unique<TLabel>(this);
    L->SetName("L");
    L->SetParent(this);
    L->SetLeft(24);
    L->SetTop(27);
    L->SetColor(clBtnFace);

    T = std::make_unique<::TTimer>();
    T->SetEnabled(false);
    T->SetInterval(100);
    T->SetOnTimer([this](TObject* sender) { TTimer(sender); });
}

TF3::~TF3() = default;
