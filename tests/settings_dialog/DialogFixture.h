#pragma once
// The program's start-up (F1, F2, F3) with a fixed clock and a temporary
// settings folder, a settings file written first where a case needs one,
// and the dialog shown modally with a test's actions run inside its loop.
#include "platform/system/SettingsPath.h"
#include "settings_dialog/TF2.h"
#include "settings_store/TIniFile.h"
#include "tests/clock_window/ClockFixture.h"

#include <QTimer>

#include <functional>

class DialogFixture : public ClockFixture {
protected:
    ~DialogFixture() override
    {
        // The style table lives as long as the program; each test is a new start.
        StyleFlags = {};
    }

    // Writes the settings file that the start-up will read.
    void Store(const std::function<void(TIniFile&)>& write)
    {
        TIniFile ini(SettingsFilePath());
        write(ini);
    }

    void StartUp()
    {
        StyleFlags = {};
        StartUpAt(At("2008-09-25T10:20:30"));
        ASSERT_NE(F2, nullptr);
        F1->Show();
    }

    // Shows the dialog modally, runs `during` inside its loop and, when that
    // leaves the dialog open, cancels it. The modal result.
    TModalResult ShowDialog(const std::function<void()>& during)
    {
        QTimer::singleShot(0, F2, [this, during] {
            during();
            if (F2->ModalResult() == mrNone && F2->isVisible())
                F2->SpeedButton2->Click();
        });
        return F2->ShowModal();
    }

    // The pixels of a control of the dialog as its window shows them.
    static QImage Shot(const TControl& control, const TWinControl& parent)
    {
        const QPoint origin = parent.Widget()->mapTo(F2, QPoint(control.Left(), control.Top()));
        return F2->grab(QRect(origin, QSize(control.Width(), control.Height()))).toImage();
    }

    // The clock window's composed pixels of a rectangle.
    static QImage ClockShot(const TRect& r) { return F1->grab(QRect(r.Left, r.Top, r.Width(), r.Height())).toImage(); }
};

#include "platform/forms/pickers/ColorGrid.h"
#include "platform/forms/pickers/ColorPickerPopup.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>

// Chooses a colour of the drop-down's grid as a user does: a click opens the
// picker, a click on the colour's cell chooses it.
inline void ChooseColour(TColorPicker& picker, TColor colour)
{
    QTest::mouseClick(picker.Widget(), Qt::LeftButton);
    ColorPickerPopup* popup = picker.Picker().DropDown();
    ASSERT_TRUE(popup && popup->isVisible());
    const auto& palette = ColorGrid::Palette();
    const auto cell = std::find(palette.begin(), palette.end(), colour);
    ASSERT_NE(cell, palette.end());
    ColorGrid& grid = *popup->Grid();
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(static_cast<int>(cell - palette.begin())).center());
}

// How many pixels of an image have a colour.
inline int CountColour(const QImage& image, TColor colour)
{
    const QRgb rgb = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)) & 0xFFFFFFu;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFFu) == rgb;
    return count;
}

// How many pixels of an image show text drawn in a colour. Text is
// antialiased, and a face's stems need not cover a whole pixel (Cyrillic
// lower case at the labels' size covers none), so a pixel counts when every
// channel is within 96 of the colour's: mostly covered by the ink.
inline int CountInk(const QImage& image, TColor colour)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 96; };
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += near(qRed(p), GetRValue(colour)) && near(qGreen(p), GetGValue(colour))
                && near(qBlue(p), GetBValue(colour));
        }
    return count;
}
