// The settings dialog as designed: its window properties, the page control
// with its two pages, the OK and Cancel buttons, the open-file dialog and the
// image list of the built-in backgrounds. The pages' controls are made in
// GeneralPage.cpp and BackgroundPage.cpp.
#include "settings_dialog/TF2.h"

#include "resources/Art.h"
#include "settings_dialog/Placed.h"

TF2* F2 = nullptr;

namespace {

std::unique_ptr<TSpeedButton> DialogButton(TF2* form, const char* name, int left, const QString& caption)
{
    auto button = Placed<TSpeedButton>(form, name, form, Bounds(left, 309, 98, 25));
    button->SetCaption(caption);
    return button;
}

std::unique_ptr<TTabSheet> Page(TF2* form, const char* name, TPageControl& pages, const QString& caption)
{
    auto page = std::make_unique<TTabSheet>(form);
    page->SetName(name);
    page->SetCaption(caption);
    page->SetPageControl(&pages);
    return page;
}

// The 21 backgrounds, each decoded when it is first drawn; on a scaled
// screen the one drawn is also drawn at the screen's scale.
std::unique_ptr<TImageList> BuiltInBackgrounds()
{
    auto list = std::make_unique<TImageList>(ArtBackgroundSize, ArtBackgroundSize);
    for (int i = 0; i < ArtBackgroundCount; ++i)
        list->AddLoaded([i] { return ArtBackground(i); }, [i](double scale) { return ArtBackground(i, scale); });
    return list;
}

}

TF2::TF2()
{
    DisableAutoSizingUntilShown();
    SetCaption(tr("Настройки"));
    SetBorderStyle(bsDialog);
    SetBorderIcons({});
    SetAccessibleRole(QAccessible::Dialog);
    SetClientSize(303, 338);
    SetLeft(452);
    SetTop(173);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnShow = [this](TObject* sender) { FormShow(sender); };
    OnKeyDown = [this](TObject* sender, unsigned short& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
    // No OnClose: a close request from the system ends the modal showing as
    // Cancel does, and Cancel only closes.

    PageControl1 = std::make_unique<TPageControl>(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetParent(this);
    PageControl1->SetAlign(alTop);
    PageControl1->SetBounds(0, 0, 303, 305);
    TabSheet1 = Page(this, "TabSheet1", *PageControl1, tr("Общие"));
    TabSheet2 = Page(this, "TabSheet2", *PageControl1, tr(" Фон "));
    PageControl1->SetActivePage(TabSheet1.get());

    // Made after the pages, so that Tab reaches "ОК" and "Отмена" after the
    // page's controls and the dialog opens with the focus on the page.
    SpeedButton1 = DialogButton(this, "SpeedButton1", 62, tr("ОК"));
    SpeedButton1->OnClick = [this](TObject* sender) { SpeedButton1Click(sender); };
    SpeedButton2 = DialogButton(this, "SpeedButton2", 166, tr("Отмена"));
    SpeedButton2->OnClick = [this](TObject* sender) { SpeedButton2Click(sender); };

    Op = std::make_unique<TOpenDialog>(this);
    //: The open dialog's filter: a description, "|", then the patterns; translate the description only.
    Op->SetFilter(tr("Все типы изображений (*.jpg;*.jpeg;*.bmp;)| *.jpg;*.jpeg;*.bmp"));

    CreateGeneralPage();
    CreateBackgroundPage();
    NameControlsForScreenReaders();
    ImL = BuiltInBackgrounds();
}

TF2::~TF2() = default;
