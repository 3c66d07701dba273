#pragma once
// The settings dialog: a hidden form made at start-up and shown modally from
// the clock window's menu. It works directly on the clock window's controls
// (F1): the transparency slider and the background page act on them live;
// colours, styles and dot patterns are previewed here and reach the clock
// window on OK, which also saves every setting.
#include "platform/forms/core/TForm.h"
#include "platform/forms/pickers/TColorPicker.h"
#include "platform/forms/stdctrls/TCellCursor.h"
#include "platform/forms/stdctrls/TCheckBox.h"
#include "platform/forms/stdctrls/TEdit.h"
#include "platform/forms/stdctrls/TGroupBox.h"
#include "platform/forms/stdctrls/TImage.h"
#include "platform/forms/stdctrls/TLabel.h"
#include "platform/forms/stdctrls/TOpenDialog.h"
#include "platform/forms/stdctrls/TPageControl.h"
#include "platform/forms/stdctrls/TRadioButton.h"
#include "platform/forms/stdctrls/TShape.h"
#include "platform/forms/stdctrls/TSpeedButton.h"
#include "platform/forms/stdctrls/TTrackBar.h"
#include "platform/forms/stdctrls/TUpDown.h"
#include "platform/graphics/TImageList.h"
#include "settings_store/IniFileIo.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class TF2 : public TForm {
    // The form's texts are translated in the context "TF2".
    Q_DECLARE_TR_FUNCTIONS(TF2)

public:
    TF2();
    ~TF2() override;

    std::unique_ptr<TSpeedButton> SpeedButton1; // "ОК"
    std::unique_ptr<TSpeedButton> SpeedButton2; // "Отмена"
    std::unique_ptr<TPageControl> PageControl1;
    std::unique_ptr<TTabSheet> TabSheet1; // "Общие"
    std::unique_ptr<TTabSheet> TabSheet2; // " Фон "

    // Transparency and the dot-pattern editors.
    std::unique_ptr<TGroupBox> GroupBox1;
    std::unique_ptr<TTrackBar> TrB;
    std::unique_ptr<TGroupBox> GroupBox2;
    std::unique_ptr<TColorPicker> Col;
    std::unique_ptr<TImage> Im1; // small dot editor, 5 x 5 cells
    std::unique_ptr<TImage> Im2; // large dot editor, 7 x 7 cells
    // The keyboard's cell in each editor: arrows move it, Space paints it.
    std::unique_ptr<TCellCursor> Im1Cursor, Im2Cursor;

    // Label colours and text styles; rows 1 day number, 2 year, 3 month, 4 weekday.
    std::unique_ptr<TGroupBox> GroupBox3;
    std::unique_ptr<TShape> Shape1; // the previews' dark background
    std::unique_ptr<TLabel> chis;
    std::unique_ptr<TLabel> god;
    std::unique_ptr<TLabel> mes;
    std::unique_ptr<TLabel> den;
    std::unique_ptr<TColorPicker> col1, col2, col3, col4;
    std::unique_ptr<TCheckBox> g1, g2, g3, g4; // bold
    std::unique_ptr<TCheckBox> k1, k2, k3, k4; // italic
    std::unique_ptr<TCheckBox> h1, h2, h3, h4; // underline

    // The file operations that OK writes the settings through; tests put in
    // ones that refuse.
    TIniFileIo* SettingsIo = &TIniFileIo::Standard();

    // Background choice and adjustment.
    std::unique_ptr<TGroupBox> GroupBox5;
    std::unique_ptr<TRadioButton> R1; // built-in picture
    std::unique_ptr<TShape> Shape2;
    std::unique_ptr<TLabel> Lab;
    std::unique_ptr<TUpDown> Up;
    std::unique_ptr<TGroupBox> GroupBox4;
    std::unique_ptr<TRadioButton> R2; // the user's picture
    std::unique_ptr<TEdit> e;
    std::unique_ptr<TSpeedButton> Sp;
    std::unique_ptr<TGroupBox> Gr6;
    std::unique_ptr<TLabel> Label1, Label2, Label3;
    std::unique_ptr<TTrackBar> TrB1, TrB2, TrB3; // brightness, contrast, saturation
    std::unique_ptr<TRadioButton> R3;            // no background

    std::unique_ptr<TOpenDialog> Op;
    std::unique_ptr<TImageList> ImL; // the 21 built-in backgrounds

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    // Escape cancels as "Отмена" does and Enter confirms as "ОК" does, as
    // in any dialog of a desktop; keys that a drop-down or another dialog
    // has never reach the form.
    void FormKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);

    void TrBChange(TObject* Sender);
    void Im1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Im2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    void col1Change(TObject* Sender);
    void col2Change(TObject* Sender);
    void col3Change(TObject* Sender);
    void col4Change(TObject* Sender);
    // g1Click to h4Click: the box's cell takes its state, then ApplyStyleFlags.
    void StyleBoxClick(TObject* Sender);

    void R1Click(TObject* Sender);
    void R2Click(TObject* Sender);
    void R3Click(TObject* Sender);
    void UpClick(TObject* Sender, TUDBtnType Button);
    void SpClick(TObject* Sender);
    void TrB1Change(TObject* Sender);
    void TrB2Change(TObject* Sender);
    void TrB3Change(TObject* Sender);

    // ApplyStyleFlags: every row's code rebuilt from its flag cells, and the
    // preview labels styled from the code table.
    void ApplyStyleFlags();

private:
    void CreateGeneralPage();
    // GroupBox1's caption at `percent` transparency: " Прозрачность ( 50 % ) ".
    static QString TransparencyCaption(int percent);
    // The percentage that the caption shows at a slider position.
    static int TransparencyPercent(int position);
    // The rows of the style boxes and labels, 0 to 3 for rows 1 to 4.
    TLabel& PreviewLabel(int row) const;
    TColorPicker& RowPicker(int row) const;
    // cell 0 bold, 1 italic, 2 underline.
    TCheckBox& StyleBox(int row, int cell) const;
    // The dot editors painted from the clock's patterns, and copied back.
    void PaintEditors();
    void CopyEditorsToPatterns();
    // The colour of editor cell (x, y), read inside its outline.
    static TColor EditorCellColor(TImage& editor, int x, int y);
    // The keyboard's cursor over an editor of size x size cells.
    std::unique_ptr<TCellCursor> EditorCursor(const char* name, TImage& editor, int size);
    // The clock's labels styled from the codes of StyleFlags.
    void ApplyStyleFlagsToClock();
    void CreateBackgroundPage();
    // Lab's name of built-in picture `index` (0 to 20): "Рисунок 1" to "Рисунок 21".
    static QString PictureCaption(int index);
    // Names that say what each control sets (ScreenReaderNames.cpp).
    void NameControlsForScreenReaders();
    // The background steps that the page's handlers and the creation share.
    void DrawBuiltInPicture(int index);
    void CommitBackground();
    // Loads a picture file into fon's original picture: only what fon shows
    // of it.
    void LoadUserPicture(const QString& path);
    // The creation's last background step: the saved choice on the clock.
    void ApplySavedBackground();
    // Which of the page's controls a background choice makes usable.
    enum class TBackgroundChoice { BuiltIn, UserPicture, None };
    void EnableBackgroundControls(TBackgroundChoice choice);
};

extern TF2* F2;

// The text styles of the four rows (1 day number, 2 year, 3 month, 4
// weekday; StyleFlags[0] is row 1): cells 0 to 2 the bold, italic and
// underline flags ("1", "0", or what the settings file held), cell 3 the
// row's code, the three flags joined. Every cell is empty until written.
using TStyleRow = std::array<QString, 4>;
extern std::array<TStyleRow, 4> StyleFlags;

// The font style that a code stands for: "000" none … "111" bold, italic
// and underline; any other code stands for none of them (nullopt).
std::optional<TFontStyles> StyleOfCode(const QString& code);

// Starts drawing the saved built-in background at the screens' scale when it
// is not 1, so that the clock window is made while it is drawn; the
// dialog's creation then takes the picture (ArtBackgroundAhead).
void DrawSavedBackgroundAhead();
