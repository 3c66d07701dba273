// The page " Фон ": which background the clock window shows behind its face
// (a built-in picture, a picture file of the user's, or none) and its
// brightness, contrast and saturation. Every choice and adjustment acts on
// the clock's background control fon at once; OK saves them.
#include "clock_window/TF1.h"
#include "platform/controls/PictureControl.h"
#include "platform/graphics/TBitmap.h"
#include "platform/system/Exceptions.h"
#include "settings_dialog/Placed.h"
#include "settings_dialog/TF2.h"
#include "settings_store/IniText.h"
#include "settings_store/TIniFile.h"

#include <QFileInfo>
#include <QPainter>

#include <algorithm>

namespace {

// The frame of Shape2 round the picture's name: red 128, green 128, blue 192.
constexpr TColor FrameColor = 12615808;

// A group box whose caption of spaces leaves a gap in its top line for the
// radio button that stands in it.
std::unique_ptr<TGroupBox> ChoiceBox(TF2* form, const char* name, TControlHost* page, TRect bounds)
{
    auto box = Placed<TGroupBox>(form, name, page, bounds);
    box->SetCaption(QStringLiteral("         "));
    return box;
}

std::unique_ptr<TRadioButton> Choice(TF2* form, const char* name, TControlHost* page, TRect bounds,
                                     const QString& caption, TColor color)
{
    auto radio = Placed<TRadioButton>(form, name, page, bounds);
    radio->SetCaption(caption);
    radio->Font().SetColor(color);
    return radio;
}

std::unique_ptr<TLabel> CourierLabel(TF2* form, const char* name, TControlHost* parent, TRect bounds,
                                     const QString& caption, int height)
{
    auto label = Placed<TLabel>(form, name, parent, bounds);
    label->Font().SetName("Courier New");
    label->Font().SetHeight(height);
    label->SetCaption(caption);
    return label;
}

std::unique_ptr<TTrackBar> Adjustment(TF2* form, const char* name, TControlHost* box, int top)
{
    auto bar = Placed<TTrackBar>(form, name, box, Bounds(8, top, 265, 26));
    bar->SetMin(-255);
    bar->SetMax(255);
    bar->SetFrequency(10);
    bar->SetThumbLength(15);
    return bar;
}

// The small picture above the "..." of Sp: an open folder.
TBitmap FolderGlyph()
{
    TBitmap glyph(10, 6, pf24bit);
    TCanvas& canvas = glyph.Canvas();
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 10, 6));
    canvas.Brush().SetColor(RGB(128, 96, 0));
    canvas.FillRect(Rect(0, 0, 4, 1));
    canvas.FillRect(Rect(0, 1, 9, 5));
    canvas.Brush().SetColor(RGB(255, 208, 64));
    canvas.FillRect(Rect(2, 2, 10, 5));
    return glyph;
}

// Why the settings file, Windows-1251 text of lines, would not give a path
// back whole at the next start, where the picture would then be lost; empty
// when it would.
QString PathLoss(const QString& path)
{
    switch (ValueLossOf(path)) {
    case TValueLoss::None:
        return {};
    case TValueLoss::LineBreak:
        return TF2::tr("Путь «%1» содержит перевод строки, которого файл настроек не хранит: после перезапуска "
                       "рисунок не нашёлся бы. Выберите рисунок, в пути к которому нет перевода строки.")
            .arg(path);
    case TValueLoss::NotCp1251:
        return TF2::tr("Путь «%1» содержит знаки, которых нет в кодировке Windows-1251 файла настроек: после "
                       "перезапуска рисунок не нашёлся бы. Выберите рисунок в папке, в имени которой только "
                       "латинские и русские буквы, цифры и знаки.")
            .arg(path);
    case TValueLoss::TooLong:
        return TF2::tr("Путь к рисунку длиной %1 знаков длиннее %2, которые хранит файл настроек: после "
                       "перезапуска рисунок не нашёлся бы. Выберите рисунок с более коротким путём.")
            .arg(path.size())
            .arg(TIniText::MaxValueLength);
    case TValueLoss::Ends:
        return TF2::tr("Путь «%1» кончается пробелом, которого файл настроек не хранит: после перезапуска "
                       "рисунок не нашёлся бы. Выберите рисунок, имя которого не кончается пробелом.")
            .arg(path);
    }
    return {};
}

// A user's picture as loaded for fon (TShownPart) at `scale`, scaled
// smoothly from its pixels. The row kept below the shown part for its
// bottom-left pixel is not blended into the part's last rows.
QImage SmoothlyScaled(const TBitmap& picture, int shownHeight, double scale)
{
    const QImage pixels = picture.Image().convertToFormat(QImage::Format_RGB32);
    const int shownRows = std::min(picture.Height(), shownHeight);
    QImage scaled(ScaledLength(picture.Width(), scale), ScaledLength(picture.Height(), scale), QImage::Format_RGB32);
    const QImage shown = pixels.copy(0, 0, pixels.width(), shownRows)
                             .scaled(scaled.width(), ScaledLength(shownRows, scale), Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    QPainter painter(&scaled);
    painter.drawImage(0, 0, shown);
    if (shownRows < pixels.height())
        painter.drawImage(QRect(0, shown.height(), scaled.width(), scaled.height() - shown.height()),
                          pixels.copy(0, shownRows, pixels.width(), pixels.height() - shownRows));
    painter.end();
    return scaled;
}

}

void TF2::CreateBackgroundPage()
{
    TTabSheet* page = TabSheet2.get();

    GroupBox5 = ChoiceBox(this, "GroupBox5", page, Bounds(6, 8, 281, 49));
    // Checked in the design, before its handler is attached: nothing runs.
    R1 = Choice(this, "R1", page, Bounds(21, 5, 116, 17), tr("Фоновый рисунок  "), clBlue);
    R1->SetChecked(true);
    Shape2 = Placed<TShape>(this, "Shape2", GroupBox5.get(), Bounds(8, 15, 194, 27));
    Shape2->Brush().SetStyle(bsClear);
    Shape2->Pen().SetColor(FrameColor);
    Lab = CourierLabel(this, "Lab", GroupBox5.get(), Bounds(19, 18, 90, 18), PictureCaption(0), -16);
    Lab->Font().SetCharset(RUSSIAN_CHARSET);
    Up = Placed<TUpDown>(this, "Up", GroupBox5.get(), Bounds(176, 16, 25, 25));
    Up->SetMin(0);
    Up->SetMax(20);
    // Lab shows the picture's number, one above the position.
    Up->ShownValue = [](int position) { return position + 1; };

    GroupBox4 = ChoiceBox(this, "GroupBox4", page, Bounds(6, 64, 281, 49));
    R2 = Choice(this, "R2", page, Bounds(21, 60, 120, 19), tr("Пользовательский"), clBlue);
    e = Placed<TEdit>(this, "e", GroupBox4.get(), Bounds(6, 17, 233, 21));
    e->SetReadOnly(true);
    e->SetEnabled(false);
    Sp = Placed<TSpeedButton>(this, "Sp", GroupBox4.get(), Bounds(239, 17, 23, 22));
    Sp->SetCaption(QStringLiteral("..."));
    Sp->SetGlyph(FolderGlyph());
    Sp->SetEnabled(false);

    Gr6 = Placed<TGroupBox>(this, "Gr6", page, Bounds(6, 124, 281, 125));
    Gr6->SetCaption(tr(" Настройка изображения "));
    Label1 = CourierLabel(this, "Label1", Gr6.get(), Bounds(18, 12, 50, 14), tr("Яркость"), -11);
    Label2 = CourierLabel(this, "Label2", Gr6.get(), Bounds(18, 48, 56, 14), tr("Контраст"), -11);
    Label3 = CourierLabel(this, "Label3", Gr6.get(), Bounds(18, 83, 84, 14), tr("Насыщенность"), -11);
    TrB1 = Adjustment(this, "TrB1", Gr6.get(), 24);
    TrB2 = Adjustment(this, "TrB2", Gr6.get(), 60);
    TrB3 = Adjustment(this, "TrB3", Gr6.get(), 96);

    R3 = Placed<TRadioButton>(this, "R3", page, Bounds(21, 256, 113, 17));
    R3->SetCaption(tr(" Без фона"));

    R1->OnClick = [this](TObject* sender) { R1Click(sender); };
    R2->OnClick = [this](TObject* sender) { R2Click(sender); };
    R3->OnClick = [this](TObject* sender) { R3Click(sender); };
    Up->OnClick = [this](TObject* sender, TUDBtnType button) { UpClick(sender, button); };
    // Each radio button stands in its group box's caption: Tab comes to it
    // before the box's controls, as a reader's eye does.
    Up->SetTabAfter(*R1);
    e->SetTabAfter(*R2);
    Sp->SetTabAfter(*e);
    Sp->OnClick = [this](TObject* sender) { SpClick(sender); };
    TrB1->OnChange = [this](TObject* sender) { TrB1Change(sender); };
    TrB2->OnChange = [this](TObject* sender) { TrB2Change(sender); };
    TrB3->OnChange = [this](TObject* sender) { TrB3Change(sender); };
}

void TF2::DrawBuiltInPicture(int index)
{
    // An index outside the list draws nothing.
    ImL->Draw(F1->fon->Canvas(), 0, 0, index);
}

void TF2::CommitBackground()
{
    // The original becomes what is shown; the rebuild from it applies the
    // adjustments to it once more.
    TOrImage& fon = *F1->fon;
    fon.PictureOriginal().Assign(&fon.Picture());
}

void TF2::LoadUserPicture(const QString& path)
{
    // fon paints its picture unscaled from its top-left corner and clipped
    // to itself (neither stretched nor centred): the rest of a large photo
    // is never seen, and reading it would cost the memory and the time of
    // every adjustment for nothing.
    TOrImage& fon = *F1->fon;
    fon.PictureOriginal().LoadFromFile(path.toStdString(), TShownPart{fon.Width(), fon.Height()});
    // On a scaled screen the effects run once more, over the file's pixels
    // scaled smoothly to the screen's as well.
    auto* original = dynamic_cast<TBitmap*>(fon.PictureOriginal().Graphic());
    const std::vector<double> scales = ScreenScales();
    if (!original || scales.empty())
        return;
    for (const double scale : scales)
        original->SetScaledImage(scale, SmoothlyScaled(*original, fon.Height(), scale));
    fon.ApplyEffects();
}

void TF2::EnableBackgroundControls(TBackgroundChoice choice)
{
    const bool adjustable = choice != TBackgroundChoice::None;
    TrB1->SetEnabled(adjustable);
    TrB2->SetEnabled(adjustable);
    TrB3->SetEnabled(adjustable);
    Gr6->SetEnabled(adjustable);
    Lab->SetEnabled(choice == TBackgroundChoice::BuiltIn);
    Up->SetEnabled(choice == TBackgroundChoice::BuiltIn);
    e->SetEnabled(choice == TBackgroundChoice::UserPicture);
    Sp->SetEnabled(choice == TBackgroundChoice::UserPicture);
}

void TF2::R1Click(TObject*)
{
    EnableBackgroundControls(TBackgroundChoice::BuiltIn);
    TOrImage& fon = *F1->fon;
    fon.SetVisible(true);
    // Emptied, so that the canvas starts from a white field of fon's size.
    fon.PictureOriginal().Assign(&F1->OrI->Picture());
    DrawBuiltInPicture(Up->Position());
    CommitBackground();
}

void TF2::R2Click(TObject*)
{
    EnableBackgroundControls(TBackgroundChoice::UserPicture);
    F1->fon->SetVisible(true);
    if (!e->Text().isEmpty())
        LoadUserPicture(e->Text());
}

void TF2::R3Click(TObject*)
{
    EnableBackgroundControls(TBackgroundChoice::None);
    F1->fon->SetVisible(false);
}

QString TF2::PictureCaption(int index)
{
    return tr("Рисунок %1").arg(index + 1);
}

void TF2::UpClick(TObject*, TUDBtnType)
{
    Lab->SetCaption(PictureCaption(Up->Position()));
    // fon's canvas has a black pen and a white brush: the whole working
    // picture turns white, the outline falling outside it.
    F1->fon->Canvas().Rectangle(-1, -1, 200, 200);
    DrawBuiltInPicture(Up->Position());
    CommitBackground();
}

void TF2::SpClick(TObject*)
{
    // The dialog opens where the current picture is (also one read from the
    // settings file, which Op has not chosen), else in the user's pictures.
    if (!e->Text().isEmpty())
        Op->SetInitialDir(QFileInfo(e->Text()).absolutePath());
    if (!Op->Execute())
        return;
    const QString path = Op->FileName();
    if (const QString loss = PathLoss(path); !loss.isEmpty())
        throw Exception(loss.toStdString());
    e->SetText(path);
    TOrImage& fon = *F1->fon;
    fon.Canvas().Rectangle(-1, -1, 250, 250);
    try {
        LoadUserPicture(path);
    } catch (...) {
        // The original is kept; the clock shows it again instead of the
        // white square, and the error goes on to the message box.
        fon.ApplyEffects();
        throw;
    }
}

void TF2::TrB1Change(TObject*)
{
    F1->fon->SetPicBrightness(TrB1->Position());
}

void TF2::TrB2Change(TObject*)
{
    F1->fon->SetPicContrast(TrB2->Position());
}

void TF2::TrB3Change(TObject*)
{
    F1->fon->SetPicSaturation(TrB3->Position());
}

void TF2::ApplySavedBackground()
{
    TOrImage& fon = *F1->fon;
    if (R1->Checked()) {
        // Onto the designed picture as the saved adjustments made it.
        DrawBuiltInPicture(Up->Position());
        CommitBackground();
    } else if (R2->Checked()) {
        if (!e->Text().isEmpty())
            LoadUserPicture(e->Text());
    } else if (R3->Checked()) {
        fon.SetVisible(false);
    }
}
