// The page "Общие": the transparency slider that acts on the clock at once,
// the two dot-pattern editors, and the label colours and text styles that
// the dark panel previews until OK.
#include "clock_window/TF1.h"
#include "settings_dialog/Placed.h"
#include "settings_dialog/TF2.h"

#include <utility>

// Builds the controls of one dialog page, wires their handlers and moves colours and styles
// between them and the clock. Pending edits live in the controls themselves: the pixels of the two
// editors hold the dot patterns and the preview labels' fonts hold the colours, and
// SpeedButton1Click reads both from there. StyleFlags is the shared state for styles: FormCreate
// and StyleBoxClick write its flag cells, ApplyStyleFlags joins them into codes, and preview and
// clock labels are styled from those codes. CreateGeneralPage has to run first, since the other
// methods dereference the controls without a check.
std::array<TStyleRow, 4> StyleFlags;

namespace {

// An editor cell stands for one pattern pixel.
constexpr int CellSize = 10;

constexpr TColor PreviewPanelColor = 3947580; // dark grey, 0x3C3C3C

// Row by row: the pickers' tops and the boxes' tops; the boxes' lefts, bold, italic, underline.
constexpr int PickerTops[4] = {23, 47, 71, 95};
// Each top is 3 below its picker's, which centres a box 17 high on a picker 21 high to within a
// pixel.
constexpr int StyleBoxTops[4] = {26, 50, 74, 98};
constexpr int StyleBoxLefts[3] = {64, 88, 112};

// Holds all eight combinations, so a code made of three "0" or "1" flags is always found.
const std::pair<const char*, TFontStyles> CodeTable[] = {
    {"000", {}},
    {"100", {fsBold}},
    {"010", {fsItalic}},
    {"001", {fsUnderline}},
    {"110", {fsBold, fsItalic}},
    {"101", {fsBold, fsUnderline}},
    {"011", {fsItalic, fsUnderline}},
    {"111", {fsBold, fsItalic, fsUnderline}},
};

std::unique_ptr<TGroupBox> Group(TF2* form, const char* name, TTabSheet& page, TRect bounds, const QString& caption)
{
    auto box = Placed<TGroupBox>(form, name, &page, bounds);
    box->SetCaption(caption);
    return box;
}

// White is only a start value: FormShow gives the four row pickers their labels' colours, but does
// not touch Col.
std::unique_ptr<TColorPicker> Picker(TF2* form, const char* name, TGroupBox& box, TRect bounds)
{
    auto picker = Placed<TColorPicker>(form, name, &box, bounds);
    picker->SetSelectedColor(clWhite);
    picker->SetOptions({coNoneButton, coColorsButton});
    return picker;
}

std::unique_ptr<TImage> Editor(TF2* form, const char* name, TGroupBox& box, TRect bounds)
{
    return Placed<TImage>(form, name, &box, bounds);
}

std::unique_ptr<TLabel> Preview(TF2* form, const char* name, TGroupBox& box, TRect bounds, const QString& caption)
{
    auto label = std::make_unique<TLabel>(form);
    label->SetName(name);
    label->SetParent(&box);
    // Off before the bounds and caption are set, so that the text is centred in the designed width
    // instead of shrinking the label to fit.
    label->SetAutoSize(false);
    label->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    label->SetAlignment(taCenter);
    // Lets the dark panel of Shape1 show behind the text.
    label->SetTransparent(true);
    label->Font().SetName("MS Sans Serif");
    label->Font().SetHeight(-11);
    label->Font().SetColor(clYellow);
    label->SetCaption(caption);
    return label;
}

std::unique_ptr<TCheckBox> StyleCheckBox(TF2* form, std::string name, TGroupBox& box, int left, int top)
{
    return Placed<TCheckBox>(form, name, &box, Bounds(left, top, 17, 17));
}

// Fills cell (x, y) of an editor with a colour: the one-pixel pen of the
// same colour outlines exactly the cell's edge.
void PaintCell(TCanvas& canvas, int x, int y, TColor color)
{
    canvas.Pen().SetColor(color);
    canvas.Brush().SetColor(color);
    // Right and bottom are exclusive: cell (2, 1) gives Rectangle(20, 10, 30, 20), which fills
    // pixels 20 to 29 across and 10 to 19 down.
    canvas.Rectangle(CellSize * x, CellSize * y, CellSize * x + CellSize, CellSize * y + CellSize);
}

// Enlarges the pattern: its pixel (3, 4) becomes the block that starts at (30, 40). `size` counts
// pattern pixels and editor cells alike.
void PaintEditor(TImage& editor, TImage& pattern, int size)
{
    TCanvas& from = pattern.Canvas();
    TCanvas& to = editor.Canvas();
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            PaintCell(to, x, y, from.Pixels(x, y));
}


// The row's code, looked up; a code the table lacks leaves the label alone.
void StyleLabel(TLabel& label, const TStyleRow& row)
{
    if (const std::optional<TFontStyles> style = StyleOfCode(row[3]))
        label.Font().SetStyle(*style);
}

}

std::optional<TFontStyles> StyleOfCode(const QString& code)
{
    // The whole text must match: flags "1", "" and "0" join to "10", which finds nothing.
    for (const auto& [text, style] : CodeTable)
        if (code == QLatin1String(text))
            return style;
    return std::nullopt;
}

void TF2::CreateGeneralPage()
{
    GroupBox1 = Group(this, "GroupBox1", *TabSheet1, Bounds(0, 8, 289, 57), TransparencyCaption(0));
    TrB = std::make_unique<TTrackBar>(this);
    TrB->SetName("TrB");
    TrB->SetParent(GroupBox1.get());
    TrB->SetBounds(8, 16, 273, 29);
    // The far end leaves the clock an alpha of 255 - 230 = 25, shown as 90 %.
    TrB->SetMax(230);
    TrB->SetFrequency(10);
    TrB->OnChange = [this](TObject* sender) { TrBChange(sender); };
    // Passes the function itself, so the slider's value is given in the caption's percentages, not
    // as a raw position.
    TrB->ShownValue = TransparencyPercent;

    GroupBox2 = Group(this, "GroupBox2", *TabSheet1, Bounds(1, 66, 289, 84), tr(" Цвет точек "));
    Col = Picker(this, "Col", *GroupBox2, Bounds(8, 32, 105, 21));
    Im1 = Editor(this, "Im1", *GroupBox2, Bounds(141, 20, 50, 50));
    Im1->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        Im1MouseDown(sender, button, shift, x, y);
    };
    Im2 = Editor(this, "Im2", *GroupBox2, Bounds(206, 10, 70, 70));
    Im2->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        Im2MouseDown(sender, button, shift, x, y);
    };
    // Made after the editors, whose bounds are copied and whose references the callbacks keep. TF2
    // declares the cursors after the images, so they are also destroyed first.
    Im1Cursor = EditorCursor("Im1Cursor", *Im1, SmallDotSize);
    Im2Cursor = EditorCursor("Im2Cursor", *Im2, LargeDotSize);

    GroupBox3 = Group(this, "GroupBox3", *TabSheet1, Bounds(2, 152, 289, 121), tr(" Стиль текста "));
    Shape1 = std::make_unique<TShape>(this);
    Shape1->SetName("Shape1");
    Shape1->SetParent(GroupBox3.get());
    Shape1->SetBounds(160, 11, 121, 105);
    Shape1->Brush().SetColor(PreviewPanelColor);
    // The four texts are samples; FormShow replaces them, and the fonts, with the clock's own.
    chis = Preview(this, "chis", *GroupBox3, Bounds(179, 16, 81, 25), QStringLiteral("25"));
    chis->Font().SetName("Times New Roman");
    chis->Font().SetHeight(-19);
    chis->Font().SetCharset(RUSSIAN_CHARSET);
    god = Preview(this, "god", *GroupBox3, Bounds(173, 43, 97, 17), QStringLiteral("2008"));
    mes = Preview(this, "mes", *GroupBox3, Bounds(173, 64, 97, 17), QStringLiteral("сентябрь"));
    den = Preview(this, "den", *GroupBox3, Bounds(173, 85, 97, 17), QStringLiteral("понедельник"));

    std::unique_ptr<TColorPicker>* pickers[4] = {&col1, &col2, &col3, &col4};
    void (TF2::*const colourChanges[4])(TObject*) = {&TF2::col1Change, &TF2::col2Change, &TF2::col3Change,
                                                     &TF2::col4Change};
    // Indexed by cell, then row: row 2, cell 1 is k3, placed at left 88, top 74.
    std::unique_ptr<TCheckBox>* boxes[3][4] = {{&g1, &g2, &g3, &g4}, {&k1, &k2, &k3, &k4}, {&h1, &h2, &h3, &h4}};
    const char boxLetters[3] = {'g', 'k', 'h'};
    for (int row = 0; row < 4; ++row) {
        const std::string number = std::to_string(row + 1);
        std::unique_ptr<TColorPicker>& picker = *pickers[row];
        picker = Picker(this, ("col" + number).c_str(), *GroupBox3, Bounds(8, PickerTops[row], 42, 21));
        // Attached after Picker has set white, so that this first colour does not run the handler.
        // The member pointer is captured by value because the array ends with this method.
        picker->OnChange = [this, change = colourChanges[row]](TObject* sender) { (this->*change)(sender); };
        for (int cell = 0; cell < 3; ++cell) {
            std::unique_ptr<TCheckBox>& box = *boxes[cell][row];
            box = StyleCheckBox(this, boxLetters[cell] + number, *GroupBox3, StyleBoxLefts[cell], StyleBoxTops[row]);
            box->OnClick = [this](TObject* sender) { StyleBoxClick(sender); };
        }
    }
}

TLabel& TF2::PreviewLabel(int row) const
{
    // The order must match the rows of StyleFlags and the clock label arrays in
    // ApplyStyleFlagsToClock and FormShow. `row` is not checked.
    TLabel* labels[4] = {chis.get(), god.get(), mes.get(), den.get()};
    return *labels[row];
}

TColorPicker& TF2::RowPicker(int row) const
{
    TColorPicker* pickers[4] = {col1.get(), col2.get(), col3.get(), col4.get()};
    return *pickers[row];
}

TCheckBox& TF2::StyleBox(int row, int cell) const
{
    TCheckBox* boxes[3][4] = {{g1.get(), g2.get(), g3.get(), g4.get()},
                              {k1.get(), k2.get(), k3.get(), k4.get()},
                              {h1.get(), h2.get(), h3.get(), h4.get()}};
    return *boxes[cell][row];
}

QString TF2::TransparencyCaption(int percent)
{
    // Only %1 is replaced; the second percent sign has no digit after it and stays as text.
    return tr(" Прозрачность ( %1 % ) ").arg(percent);
}

void TF2::TrBChange(TObject*)
{
    const int position = TrB->Position();
    // Positions 0 to 230 give 255 to 25, which fits the byte. FormShow does the reverse, and OK
    // saves the alpha read from the clock, not from the slider.
    F1->SetAlphaBlendValue(static_cast<std::uint8_t>(255 - position));
    GroupBox1->SetCaption(TransparencyCaption(TransparencyPercent(position)));
}

int TF2::TransparencyPercent(int position)
{
    // Rounded to the nearest: no position from 0 to 230 lies halfway.
    return (position * 100 + 127) / 255;
}

// Runs at each showing, so cells painted but not confirmed are replaced by the clock's patterns.
// The numbers cross: Im1 pairs with Im02, Im2 with Im01.
void TF2::PaintEditors()
{
    PaintEditor(*Im1, *F1->Im02, SmallDotSize);
    PaintEditor(*Im2, *F1->Im01, LargeDotSize);
    Im1Cursor->CellChanged();
    Im2Cursor->CellChanged();
}

TColor TF2::EditorCellColor(TImage& editor, int x, int y)
{
    return editor.Canvas().Pixels(CellSize * x + 1, CellSize * y + 1);
}

// The reverse of PaintEditor: one sample stands for a whole cell, which works because PaintCell
// fills cells in a single colour.
void TF2::CopyEditorsToPatterns()
{
    const auto copy = [](TImage& editor, TImage& pattern, int size) {
        TCanvas& to = pattern.Canvas();
        for (int x = 0; x < size; ++x)
            for (int y = 0; y < size; ++y)
                to.SetPixels(x, y, EditorCellColor(editor, x, y));
    };
    copy(*Im2, *F1->Im01, LargeDotSize);
    copy(*Im1, *F1->Im02, SmallDotSize);
}

std::unique_ptr<TCellCursor> TF2::EditorCursor(const char* name, TImage& editor, int size)
{
    // Shares the editor's parent, GroupBox2, so the editor's coordinates place the cursor exactly
    // over it.
    auto cursor = Placed<TCellCursor>(this, name, GroupBox2.get(),
                                      Bounds(editor.Left(), editor.Top(), editor.Width(), editor.Height()));
    cursor->SetGrid(size, size, CellSize);
    // Space presses the cell as the mouse would, at its top-left pixel.
    cursor->OnCellPress = [this, &editor](TObject*, int x, int y) {
        // Cell (3, 2) is sent as pixel (30, 20), which the handler divides back to (3, 2).
        editor.OnMouseDown(&editor, mbLeft, {}, CellSize * x, CellSize * y);
    };
    cursor->CellText = [&editor](int x, int y) {
        //: A dot editor's cell: column, row (from 1), then its colour.
        return tr("клетка %1, %2: %3")
            .arg(x + 1)
            .arg(y + 1)
            .arg(ColorPickerWidget::SpokenColor(EditorCellColor(editor, x, y)));
    };
    return cursor;
}

void TF2::Im1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    // Integer division finds the cell: X 37, Y 12 is cell (3, 1). Any mouse button paints.
    PaintCell(Im1->Canvas(), X / CellSize, Y / CellSize, Col->SelectedColor());
    // Comes after the painting, because the cursor's text reads the colour from the editor's
    // pixels.
    Im1Cursor->CellChanged();
}

void TF2::Im2MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    PaintCell(Im2->Canvas(), X / CellSize, Y / CellSize, Col->SelectedColor());
    Im2Cursor->CellChanged();
}

// The colour goes into the preview's font, which is what OK saves and copies to the clock; the
// picker itself is not read again.
void TF2::col1Change(TObject*)
{
    chis->Font().SetColor(col1->SelectedColor());
}

void TF2::col2Change(TObject*)
{
    god->Font().SetColor(col2->SelectedColor());
}

void TF2::col3Change(TObject*)
{
    mes->Font().SetColor(col3->SelectedColor());
}

void TF2::col4Change(TObject*)
{
    den->Font().SetColor(col4->SelectedColor());
}

// Serves all twelve boxes and finds the clicked one by its address. It also runs while FormCreate
// loads the boxes, when other flags of a row may still be empty; the short code then leaves that
// label as it is.
void TF2::StyleBoxClick(TObject* Sender)
{
    for (int row = 0; row < 4; ++row)
        for (int cell = 0; cell < 3; ++cell) {
            TCheckBox& box = StyleBox(row, cell);
            if (static_cast<TControl*>(&box) == Sender)
                StyleFlags[row][cell] = box.Checked() ? QStringLiteral("1") : QStringLiteral("0");
        }
    ApplyStyleFlags();
}

void TF2::ApplyStyleFlags()
{
    // Joins text, not numbers: "1", "0" and "1" become "101". The codes must be rebuilt before the
    // labels are styled from them.
    for (TStyleRow& row : StyleFlags)
        row[3] = row[0] + row[1] + row[2];
    for (int row = 0; row < 4; ++row)
        StyleLabel(PreviewLabel(row), StyleFlags[row]);
}

// Uses the codes as they stand, so ApplyStyleFlags must have run since the last flag change, as it
// has in FormCreate.
void TF2::ApplyStyleFlagsToClock()
{
    TLabel* labels[4] = {F1->chis.get(), F1->god.get(), F1->mes.get(), F1->den.get()};
    for (int row = 0; row < 4; ++row)
        StyleLabel(*labels[row], StyleFlags[row]);
}
