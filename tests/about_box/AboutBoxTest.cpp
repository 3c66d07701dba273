// The about box: its fade, tick by tick, however it ends, and its text.
#include "about_box/TF3.h"
#include "platform/forms/core/TApplication.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

class AboutBoxTest : public testing::Test {
protected:
    AboutBoxTest()
    {
        FApplication.SetExceptionHandler([this](const QString& message) { Shown << message; });
    }

    // Shows the box modally and runs `during` inside its loop; the box's own
    // timer gets no chance to tick first.
    TModalResult ShowModalWith(std::function<void()> during)
    {
        QTimer::singleShot(0, &FBox, std::move(during));
        return FBox.ShowModal();
    }

    // Ticks while the timer runs (at most 200 ticks): the opacity after each
    // tick, or -1 for a tick that closed the box. The window takes each step.
    std::vector<int> FadeByHand()
    {
        std::vector<int> course;
        for (int tick = 0; tick < 200 && FBox.T->Enabled(); ++tick) {
            FBox.T->Tick();
            if (FBox.ModalResult() != mrNone) {
                course.push_back(-1);
                continue;
            }
            course.push_back(FBox.AlphaBlendValue());
            EXPECT_NEAR(FBox.windowOpacity(), FBox.AlphaBlendValue() / 255.0, 0.002);
        }
        return course;
    }

    TApplication FApplication;
    QStringList Shown;
    TF3 FBox;
};

TEST_F(AboutBoxTest, AsDesigned)
{
    EXPECT_EQ(FBox.Left(), 519);
    EXPECT_EQ(FBox.Top(), 264);
    EXPECT_EQ(FBox.ClientWidth(), 218);
    EXPECT_EQ(FBox.ClientHeight(), 131);
    EXPECT_TRUE(FBox.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(FBox.AlphaBlend());
    EXPECT_FALSE(FBox.T->Enabled());
    EXPECT_EQ(FBox.T->Interval(), 100u);
}

// Opacity 255 - 2n after tick n, last seen at 5; tick 126 closes the box,
// stops the timer and switches blending off.
TEST_F(AboutBoxTest, FadesInStepsOfTwoAndClosesAtTick126)
{
    std::vector<int> course;
    const TModalResult result = ShowModalWith([&] {
        EXPECT_TRUE(FBox.isVisible());
        EXPECT_TRUE(FBox.AlphaBlend());
        EXPECT_EQ(FBox.AlphaBlendValue(), 255);
        EXPECT_EQ(FadeCounter, 0);
        EXPECT_TRUE(FBox.T->Enabled());
        course = FadeByHand();
    });
    EXPECT_EQ(result, mrCancel);
    ASSERT_EQ(course.size(), 126u);
    EXPECT_EQ(course[0], 253);
    EXPECT_EQ(course[1], 251);
    EXPECT_EQ(course[124], 5);
    EXPECT_EQ(course[125], -1);
    for (std::size_t n = 1; n <= 125; ++n)
        ASSERT_EQ(course[n - 1], 255 - 2 * static_cast<int>(n)) << "tick " << n;
    EXPECT_EQ(FadeCounter, 252);
    EXPECT_EQ(FBox.AlphaBlendValue(), 5);
    EXPECT_FALSE(FBox.isVisible());
    EXPECT_FALSE(FBox.T->Enabled());
    EXPECT_FALSE(FBox.AlphaBlend());
    EXPECT_DOUBLE_EQ(FBox.windowOpacity(), 1.0);
    EXPECT_TRUE(Shown.isEmpty());
}

TEST_F(AboutBoxTest, TwoShowingsFadeAlike)
{
    std::vector<int> first;
    std::vector<int> second;
    ShowModalWith([&] { first = FadeByHand(); });
    ShowModalWith([&] { second = FadeByHand(); });
    EXPECT_EQ(first.size(), 126u);
    EXPECT_EQ(first, second);
}

// The box's own timer closes it; a short interval keeps the test short.
TEST_F(AboutBoxTest, ItsOwnTimerClosesIt)
{
    FBox.T->SetInterval(1);
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        FBox.SetModalResult(mrOk);
    });
    guard.start(10000);
    FBox.ShowModal();
    EXPECT_FALSE(stuck);
    EXPECT_EQ(FadeCounter, 252);
    EXPECT_FALSE(FBox.T->Enabled());
    EXPECT_FALSE(FBox.AlphaBlend());
}

// Closed by the window system (Alt+F4) half-way: timer and blending stop at
// once, and the next showing fades from 255 again.
TEST_F(AboutBoxTest, ClosedByTheWindowSystemStopsTheFade)
{
    ShowModalWith([&] {
        for (int tick = 0; tick < 40; ++tick)
            FBox.T->Tick();
        ASSERT_EQ(FBox.AlphaBlendValue(), 175);
        ASSERT_NE(FBox.windowHandle(), nullptr);
        FBox.windowHandle()->close();
    });
    EXPECT_FALSE(FBox.isVisible());
    EXPECT_FALSE(FBox.T->Enabled());
    EXPECT_FALSE(FBox.AlphaBlend());
    EXPECT_DOUBLE_EQ(FBox.windowOpacity(), 1.0);

    std::vector<int> course;
    ShowModalWith([&] {
        EXPECT_EQ(FBox.AlphaBlendValue(), 255);
        EXPECT_EQ(FadeCounter, 0);
        course = FadeByHand();
    });
    ASSERT_EQ(course.size(), 126u);
    EXPECT_EQ(course[0], 253);
}

// Six lines, broken at lone carriage returns, all inside the frame.
TEST_F(AboutBoxTest, TextHasSixLinesInsideTheFrame)
{
    ShowModalWith([&] {
        const QString caption = FBox.L->Caption();
        EXPECT_FALSE(caption.contains('\n'));
        const QStringList lines = caption.split('\r');
        ASSERT_EQ(lines.size(), 6);
        EXPECT_FALSE(lines[0].isEmpty());
        EXPECT_FALSE(lines[1].isEmpty());
        EXPECT_FALSE(lines[2].isEmpty());
        EXPECT_TRUE(lines[3].isEmpty());
        EXPECT_TRUE(lines[4].contains("krugo"));
        EXPECT_TRUE(lines[5].contains("README"));

        // Auto size: six lines high, as wide as the widest line.
        TLabel one;
        one.Font().Assign(FBox.L->Font());
        one.SetCaption(lines[1]);
        EXPECT_EQ(FBox.L->Height(), 6 * one.Height());
        int widest = 0;
        for (const QString& line : lines) {
            one.SetCaption(line.isEmpty() ? QStringLiteral(" ") : line);
            widest = std::max(widest, one.Width());
        }
        EXPECT_EQ(FBox.L->Width(), widest);
        EXPECT_EQ(FBox.L->Font(), FBox.Font());

        // Inside the frame's inner area (2..214, 2..128), and the frame whole.
        EXPECT_EQ(FBox.L->Left(), 24);
        EXPECT_EQ(FBox.L->Top(), 27);
        EXPECT_LE(FBox.L->Left() + FBox.L->Width(), 215);
        EXPECT_LE(FBox.L->Top() + FBox.L->Height(), 129);
        const QImage& image = FBox.ComposedImage();
        int frameMisses = 0;
        for (int x = 1; x <= 215; ++x)
            frameMisses += (image.pixel(x, 1) != qRgb(0, 0, 0)) + (image.pixel(x, 129) != qRgb(0, 0, 0));
        for (int y = 1; y <= 129; ++y)
            frameMisses += (image.pixel(1, y) != qRgb(0, 0, 0)) + (image.pixel(215, y) != qRgb(0, 0, 0));
        EXPECT_EQ(frameMisses, 0);
        // Ink in every line band but the empty fourth.
        const int lineHeight = one.Height();
        for (int line = 0; line < 6; ++line) {
            int ink = 0;
            for (int y = 27 + line * lineHeight; y < 27 + (line + 1) * lineHeight; ++y)
                for (int x = 2; x < 215; ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            if (line == 3)
                EXPECT_EQ(ink, 0) << "line " << line;
            else
                EXPECT_GT(ink, 20) << "line " << line;
        }
        FBox.Close();
    });
}

}
