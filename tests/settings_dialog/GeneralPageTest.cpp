// The page "Общие": the transparency slider, the dot editors and the label
// styles, driven through their widgets and judged by what the dialog and the
// clock window show.
#include "tests/settings_dialog/DialogFixture.h"

#include <QWindow>

namespace {

class GeneralPageTest : public DialogFixture { };

// Position 0 to 230 gives alpha 255 to 25 and the percentage rounded.
TEST_F(GeneralPageTest, TheSliderSetsTheAlphaAndTheCaption)
{
    StartUp();
    ShowDialog([] {
        struct Row {
            int Position;
            int Alpha;
            const char* Caption;
        };
        for (const Row& row : {Row{5, 250, " Прозрачность ( 2 % ) "}, Row{0, 255, " Прозрачность ( 0 % ) "},
                               Row{1, 254, " Прозрачность ( 0 % ) "}, Row{2, 253, " Прозрачность ( 1 % ) "},
                               Row{128, 127, " Прозрачность ( 50 % ) "}, Row{230, 25, " Прозрачность ( 90 % ) "}}) {
            F2->TrB->SetPosition(row.Position);
            EXPECT_EQ(F1->AlphaBlendValue(), row.Alpha) << row.Position;
            EXPECT_EQ(F2->GroupBox1->Caption(), QString::fromUtf8(row.Caption)) << row.Position;
        }
        // Keys on the slider act at once, and the slider stops at 230.
        QTest::keyClick(F2->TrB->Widget(), Qt::Key_Right);
        EXPECT_EQ(F1->AlphaBlendValue(), 25);
        QTest::keyClick(F2->TrB->Widget(), Qt::Key_Home);
        EXPECT_EQ(F1->AlphaBlendValue(), 255);
        EXPECT_NEAR(F1->windowOpacity(), 1.0, 0.002);
        QTest::keyClick(F2->TrB->Widget(), Qt::Key_End);
        EXPECT_EQ(F1->AlphaBlendValue(), 25);
        EXPECT_NEAR(F1->windowOpacity(), 25 / 255.0, 0.002);
    });
}

// The cells painted by presses at (49, 0), (9, 9) and (10, 10) of the small
// editor: cells (4, 0), (0, 0), (1, 1), each a whole 10 × 10 square, nothing
// else; OK writes them and copies them into the small pattern, and a press in
// the large editor reaches the marker that the clock window shows.
TEST_F(GeneralPageTest, APressPaintsTheCellUnderItAndOkCopiesTheEditors)
{
    StartUp();
    ShowDialog([] {
        F2->Col->SetSelectedColor(clRed);
        for (const QPoint press : {QPoint(49, 0), QPoint(9, 9), QPoint(10, 10)})
            QTest::mouseClick(F2->GroupBox2->Widget(), Qt::LeftButton, {}, QPoint(141, 20) + press);
        QTest::mouseClick(F2->GroupBox2->Widget(), Qt::RightButton, {}, QPoint(206 + 69, 10 + 69));

        const QImage small = Shot(*F2->Im1, *F2->GroupBox2);
        ASSERT_EQ(small.size(), QSize(50, 50));
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) {
                const int cx = x / 10, cy = y / 10;
                const bool painted = (cx == 4 && cy == 0) || (cx == 0 && cy == 0) || (cx == 1 && cy == 1);
                ASSERT_EQ((small.pixel(x, y) & 0xFFFFFFu) == 0xFF0000u, painted) << x << "," << y;
            }
        EXPECT_EQ(CountColour(Shot(*F2->Im2, *F2->GroupBox2), clRed), 100);
        QTest::mouseClick(F2->SpeedButton1->Widget(), Qt::LeftButton);
    });
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join('\n').toStdString();
    TCanvas& pattern = F1->Im02->Canvas();
    for (const QPoint cell : {QPoint(4, 0), QPoint(0, 0), QPoint(1, 1)})
        EXPECT_EQ(pattern.Pixels(cell.x(), cell.y()), clRed) << cell.x() << "," << cell.y();
    EXPECT_NE(pattern.Pixels(2, 2), clRed);
    TIniFile ini(SettingsFilePath());
    EXPECT_EQ(ini.ReadInteger(SectionSmallDot, "4 , 0", 0), static_cast<std::int32_t>(clRed));
    EXPECT_EQ(ini.ReadInteger(SectionLargeDot, "6 , 6", 0), static_cast<std::int32_t>(clRed));
    EXPECT_EQ(F1->Im01->Canvas().Pixels(6, 6), clRed);
    const QImage marker = ClockShot(F1->Im01->BoundsRect());
    EXPECT_EQ(marker.pixel(6, 6) & 0xFFFFFFu, 0xFF0000u);
}

// Cells painted before a Cancel are gone at the next showing.
TEST_F(GeneralPageTest, EachShowingRepaintsTheEditorsFromThePatterns)
{
    StartUp();
    QImage first;
    ShowDialog([&] {
        first = Shot(*F2->Im2, *F2->GroupBox2);
        F2->Col->SetSelectedColor(clRed);
        QTest::mouseClick(F2->GroupBox2->Widget(), Qt::LeftButton, {}, QPoint(206 + 30, 10 + 30));
        EXPECT_NE(Shot(*F2->Im2, *F2->GroupBox2), first);
    });
    ShowDialog([&] {
        EXPECT_EQ(Shot(*F2->Im2, *F2->GroupBox2), first);
        EXPECT_EQ(F2->Col->SelectedColor(), clRed) << "the picker keeps its colour";
    });
    // The editor shows the pattern cell for pixel: the centre of the large dot is aqua.
    EXPECT_EQ(first.pixel(35, 35) & 0xFFFFFFu, 0x00FFFFu);
}

// Checking g2, then k2, makes the year preview bold, then bold italic;
// unchecking g2 leaves it italic. OK gives the clock's year that font.
TEST_F(GeneralPageTest, StyleClicksRestyleTheYearPreviewAndOkAppliesIt)
{
    StartUp();
    ShowDialog([] {
        const auto year = [] { return Shot(*F2->god, *F2->GroupBox3); };
        const QImage plain = year();
        QTest::mouseClick(F2->g2->Widget(), Qt::LeftButton);
        EXPECT_TRUE(F2->g2->Checked());
        EXPECT_EQ(F2->god->Font().Style(), TFontStyles{fsBold});
        const QImage bold = year();
        EXPECT_NE(bold, plain);
        QTest::mouseClick(F2->k2->Widget(), Qt::LeftButton);
        EXPECT_EQ(F2->god->Font().Style(), (TFontStyles{fsBold, fsItalic}));
        const QImage boldItalic = year();
        EXPECT_NE(boldItalic, bold);
        QTest::mouseClick(F2->g2->Widget(), Qt::LeftButton);
        EXPECT_EQ(F2->god->Font().Style(), TFontStyles{fsItalic});
        EXPECT_NE(year(), boldItalic);
        EXPECT_NE(year(), plain);
        EXPECT_EQ(StyleFlags[1], (TStyleRow{"0", "1", "0", "010"}));
        QTest::mouseClick(F2->SpeedButton1->Widget(), Qt::LeftButton);
    });
    EXPECT_EQ(F1->god->Font().Style(), TFontStyles{fsItalic});
    EXPECT_EQ(TIniFile(SettingsFilePath()).ReadString(SectionFont, "Check_k2", ""), QStringLiteral("1"));
}

// After a Cancel the boxes and the table keep the clicks while the previews
// show the clock's fonts again; the next click of any box restyles all four
// previews from the table.
TEST_F(GeneralPageTest, AClickOfAnyBoxRestylesAllFourPreviews)
{
    StartUp();
    QImage boldWeekday;
    ShowDialog([&] {
        QTest::mouseClick(F2->g4->Widget(), Qt::LeftButton);
        boldWeekday = Shot(*F2->den, *F2->GroupBox3);
    });
    ShowDialog([&] {
        EXPECT_TRUE(F2->g4->Checked());
        EXPECT_TRUE(F2->den->Font().Style().Empty()) << "the preview shows the clock's font";
        EXPECT_NE(Shot(*F2->den, *F2->GroupBox3), boldWeekday);
        QTest::mouseClick(F2->h1->Widget(), Qt::LeftButton);
        EXPECT_EQ(F2->chis->Font().Style(), TFontStyles{fsUnderline});
        EXPECT_EQ(F2->den->Font().Style(), TFontStyles{fsBold});
        EXPECT_EQ(Shot(*F2->den, *F2->GroupBox3), boldWeekday);
    });
}

// "Check_g1" saved as 2 checks g1, while the bold cell holds "2": the code
// "200" matches nothing, so the day preview keeps its style until a click
// writes "1" or "0".
TEST_F(GeneralPageTest, AFlagSavedAsTwoChecksTheBoxButStylesNothing)
{
    Store([](TIniFile& ini) {
        ini.WriteString(SectionFont, "Check_g1", "2");
        ini.WriteString(SectionFont, "Check_g3", "1");
    });
    StartUp();
    EXPECT_TRUE(F2->g1->Checked());
    EXPECT_EQ(StyleFlags[0], (TStyleRow{"2", "0", "0", "200"}));
    EXPECT_EQ(StyleFlags[2], (TStyleRow{"1", "0", "0", "100"}));
    EXPECT_TRUE(F2->chis->Font().Style().Empty());
    EXPECT_EQ(F2->mes->Font().Style(), TFontStyles{fsBold});
    ShowDialog([] {
        F2->chis->Font().SetStyle({fsItalic});
        QTest::mouseClick(F2->k4->Widget(), Qt::LeftButton);
        EXPECT_EQ(F2->chis->Font().Style(), TFontStyles{fsItalic}) << "an unknown code leaves the label alone";
        QTest::mouseClick(F2->g1->Widget(), Qt::LeftButton);
        EXPECT_FALSE(F2->g1->Checked());
        EXPECT_EQ(StyleFlags[0][3], QStringLiteral("000"));
        EXPECT_TRUE(F2->chis->Font().Style().Empty());
    });
}

}
