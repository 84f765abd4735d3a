#pragma once

#include "platform/ui/TColor.h"

// The old colour values that name a colour of the desktop scheme rather than a fixed
// one: 0x80000000 plus the scheme's index. Controls resolve them when they paint.

constexpr TColor clBackground = 0x80000001;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clBtnText = 0x80000012;
constexpr TColor clBtnHighlight = 0x80000014;

namespace ui {

// The colour to paint for c: the scheme's colour for a scheme value, c itself otherwise.
QColor displayColor(TColor c);

} // namespace ui
