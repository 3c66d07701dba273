#pragma once
// A font as the system describes it: a value, no Qt in it. The forms layer
// turns it into a real font when it renders text.
#include "platform/graphics/TColor.h"
#include "platform/graphics/TSet.h"
#include "platform/system/Classes.h"

#include <cstdint>
#include <string>

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset RUSSIAN_CHARSET = 204;

class TFont : public TObject {
public:
    TFont() = default;
    // Copies the description, not the handler.
    TFont(const TFont& other);
    // The same as Assign(other).
    TFont& operator=(const TFont& other);
    friend bool operator==(const TFont& a, const TFont& b);

    // The face name, UTF-8.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    // Height in pixels: negative is the height of the characters, positive
    // that of the character cell (characters and internal leading).
    int Height() const { return FHeight; }
    void SetHeight(int height);
    // Size in points at 96 pixels per inch: -Height * 72 / 96, rounded.
    int Size() const;
    void SetSize(int points);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);

    // Takes every property of source; OnChange is called once if any changed.
    void Assign(const TFont& source);

    // Called after every change of a property.
    TNotifyEvent OnChange;

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
};
