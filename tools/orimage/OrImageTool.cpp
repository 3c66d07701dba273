/*
 * Turns a list of command-line words into a picture run: parse, load, apply effects, write, with
 * an exit code for the outcome. The property table drives both the usage text and the lookup of
 * names, and each parsed step keeps a pointer into it. Every step is parsed before a file is
 * opened, so a bad argument ends the run with nothing read or written. The steps then act on one
 * image in the order given, and its working picture is converted to 24 bits and written. Errors
 * travel as exceptions up to RunOrImage, which prints them and picks the code.
 */
#include "OrImageTool.h"

#include "BitmapFile.h"

#include "OrImage/TOrImage.h"
#include "platform/system/Exceptions.h"

#include <array>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ostream>
#include <stdexcept>

namespace {

// One effect property: its name on the command line and its setter.
struct TToolProperty {
    const char* Name;
    // Exactly one of the two setters is non-null in each table entry; SetBoolean is the one tested
    // to tell the kinds apart.
    void (TOrImage::*SetInteger)(int);
    void (TOrImage::*SetBoolean)(bool);
};

// The text name and the setter come from the same macro argument, so the two cannot drift apart:
// PicTile gives "PicTile" and &TOrImage::SetPicTile.
#define KRUGO_INTEGER(Name)                                                                                            \
    TToolProperty                                                                                                      \
    {                                                                                                                  \
#Name, &TOrImage::Set##Name, nullptr                                                                           \
    }
#define KRUGO_BOOLEAN(Name)                                                                                            \
    TToolProperty                                                                                                      \
    {                                                                                                                  \
#Name, nullptr, &TOrImage::Set##Name                                                                           \
    }

// In the order the control stores them.
constexpr std::array<TToolProperty, 19> Properties{
    KRUGO_INTEGER(PicBrightness),   KRUGO_INTEGER(PicContrast),  KRUGO_BOOLEAN(PicGrayScale),
    KRUGO_INTEGER(PicLightness),    KRUGO_INTEGER(PicDarkness),  KRUGO_INTEGER(PicSaturation),
    KRUGO_INTEGER(PicSplitlight),   KRUGO_BOOLEAN(PicInvert),    KRUGO_INTEGER(PicColorNoise),
    KRUGO_INTEGER(PicMonoNoise),    KRUGO_INTEGER(PicPosterize), KRUGO_INTEGER(PicSolorize),
    KRUGO_BOOLEAN(PicEmboss),       KRUGO_INTEGER(PicMosaic),    KRUGO_INTEGER(PicSplitBlur),
    KRUGO_INTEGER(PicGaussianBlur), KRUGO_INTEGER(PicAntiAlias), KRUGO_INTEGER(PicTrace),
    KRUGO_INTEGER(PicTile),
};

#undef KRUGO_INTEGER
#undef KRUGO_BOOLEAN

// One step of the command line: a setter with its value, or the reset (no property).
struct TStep {
    const TToolProperty* Property = nullptr;
    int Value = 0;
};

class EUsage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void WriteUsage(std::ostream& out)
{
    out << "usage: orimage [--times] IN OUT [Prop=Value | Reset]...\n"
           "  Loads IN (.bmp, .jpg, .jpeg) as the original picture, runs each\n"
           "  property's setter in the order given, and writes the working\n"
           "  picture to OUT as a 24-bit BMP file. Reset runs ResetEffects.\n"
           "  --times prints how long loading, the effects and writing took.\n"
           "  Integer properties take a 32-bit signed value, Boolean ones 0 or 1:\n";
    for (const TToolProperty& p : Properties)
        out << "    " << p.Name << (p.SetBoolean ? "=0|1" : "=N") << '\n';
    out << "  Exit status: 0 done, 1 a file could not be read or written, 2 wrong arguments.\n";
}

// The match is exact and case-sensitive. The result points into the constant table, so it stays
// valid for as long as the program runs.
const TToolProperty* FindProperty(const std::string& name)
{
    for (const TToolProperty& p : Properties)
        if (name == p.Name)
            return &p;
    return nullptr;
}

TStep ParseStep(const std::string& argument)
{
    if (argument == "Reset")
        return TStep{};
    // The split is at the first equals sign: "PicTile=3" gives "PicTile" and "3", while "PicTile="
    // gives an empty value that is refused below.
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos)
        throw EUsage("\"" + argument + "\" is not Prop=Value or Reset");
    const std::string name = argument.substr(0, equals);
    const std::string text = argument.substr(equals + 1);
    const TToolProperty* property = FindProperty(name);
    if (!property)
        throw EUsage("unknown property \"" + name + "\"");
    TStep step{property, 0};
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no plus sign or leading space. It stops at the first
    // character it cannot use, so "12x" leaves last at the x and is refused.
    const auto [last, error] = std::from_chars(text.data(), end, step.Value);
    if (text.empty() || error == std::errc::invalid_argument || last != end)
        throw EUsage(name + ": \"" + text + "\" is not an integer");
    // An overlong number such as 99999999999 still has all its digits consumed, so it passes the
    // check above and is reported here as a range error.
    if (error == std::errc::result_out_of_range)
        throw EUsage(name + ": " + text + " is outside the 32-bit range");
    if (property->SetBoolean && step.Value != 0 && step.Value != 1)
        throw EUsage(name + " takes 0 or 1, not " + text);
    return step;
}

void RunStep(TOrImage& image, const TStep& step)
{
    // The null test must come first, since the other branches read through Property.
    if (!step.Property)
        image.ResetEffects();
    else if (step.Property->SetBoolean)
        (image.*step.Property->SetBoolean)(step.Value != 0);
    else
        (image.*step.Property->SetInteger)(step.Value);
}

bool HasBmpExtension(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string extension = fileName.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "bmp";
}

// A plain 24-bit BMP file is read straight into the bitmap; every other
// file goes through the picture loader, which also names what is wrong.
void LoadOriginal(TOrImage& image, const std::string& fileName)
{
    TBitmap bitmap;
    if (HasBmpExtension(fileName) && ReadPlainBitmapFile(fileName, bitmap))
        image.PictureOriginal().SetGraphic(&bitmap);
    else
        image.PictureOriginal().LoadFromFile(fileName);
}

class TStopwatch {
public:
    // Returns the milliseconds since the previous lap, or since construction for the first. One
    // clock reading both ends this lap and starts the next, so no time falls between them.
    double Lap()
    {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - FStart).count();
        FStart = now;
        return ms;
    }

private:
    std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
};

} // namespace

int RunOrImage(const std::vector<std::string>& arguments, std::ostream& err)
{
    std::vector<std::string> rest = arguments;
    if (rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h")) {
        WriteUsage(err);
        return ExitOk;
    }
    // The option counts only as the first word; anywhere later it is taken as a file name or a
    // step.
    const bool times = !rest.empty() && rest[0] == "--times";
    if (times)
        rest.erase(rest.begin());

    std::vector<TStep> steps;
    try {
        if (rest.size() < 2)
            throw EUsage("an input and an output file are needed");
        for (std::size_t i = 2; i < rest.size(); ++i)
            steps.push_back(ParseStep(rest[i]));
    } catch (const EUsage& e) {
        err << "orimage: " << e.what() << "\n";
        WriteUsage(err);
        return ExitUsage;
    }

    // These refer to elements of rest, which must not be changed from here on.
    const std::string& input = rest[0];
    const std::string& output = rest[1];
    TOrImage image;
    TStopwatch stopwatch;
    double loading = 0;
    double effects = 0;
    try {
        LoadOriginal(image, input);
        loading = stopwatch.Lap();
        for (const TStep& step : steps)
            RunStep(image, step);
        effects = stopwatch.Lap();
    } catch (const std::exception& e) {
        err << "orimage: " << e.what() << "\n";
        return ExitFileError;
    }

    // The cast gives null both for no graphic and for one that is not a bitmap, so one test covers
    // these and the empty bitmap.
    const auto* working = dynamic_cast<const TBitmap*>(image.Picture().Graphic());
    if (!working || working->Empty()) {
        err << "orimage: the picture \"" << input << "\" has no pixels to write\n";
        return ExitFileError;
    }
    try {
        // The working picture is reached through a const pointer, so the pixel format is set on a
        // second bitmap.
        TBitmap written = *working;
        written.SetPixelFormat(pf24bit);
        WriteBitmapFile24(written, output);
    } catch (const std::exception& e) {
        err << "orimage: " << e.what() << "\n";
        return ExitFileError;
    }
    // This last lap also covers the conversion to 24 bits, not just the file writing.
    if (times)
        err << "load " << loading << " ms, effects " << effects << " ms, write " << stopwatch.Lap() << " ms\n";
    return ExitOk;
}
