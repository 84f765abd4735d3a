#pragma once

#include <QColor>

#include <cstdint>

// Colours in the system's code are 0x00BBGGRR: 0xFF0000 is blue, 0x0000FF red.
// They become QColor only at the Qt boundary.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clLime = 0x00FF00;
// White is the transparent key of the overlay layers, so a chosen pure white is kept as this.
constexpr TColor clAlmostWhite = 0xFFFFFE;

constexpr int GetRValue(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr TColor RGB(int r, int g, int b)
{
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

inline QColor toQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline TColor fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
inline QRgb toQRgb(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
