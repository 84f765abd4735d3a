#pragma once

#include <Qt>

#include <cstdint>
#include <functional>
#include <optional>

// Small types the controls share: alignment, bevels and the mouse events with their
// button and shift state, as the system's handlers expect them.

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TBevelCut { bvNone, bvLowered, bvRaised };

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };

// The keys and buttons held during a mouse event: a small set of TShiftFlag.
class TShiftState {
public:
    constexpr TShiftState() = default;

    constexpr bool Contains(TShiftFlag flag) const { return (bits_ & bit(flag)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TShiftState& operator<<(TShiftFlag flag)
    {
        bits_ |= bit(flag);
        return *this;
    }
    constexpr TShiftState& operator>>(TShiftFlag flag)
    {
        bits_ &= static_cast<std::uint8_t>(~bit(flag));
        return *this;
    }
    constexpr bool operator==(const TShiftState&) const = default;

private:
    static constexpr std::uint8_t bit(TShiftFlag flag) { return static_cast<std::uint8_t>(1u << flag); }
    std::uint8_t bits_ = 0;
};

using TMouseEvent = std::function<void(TMouseButton button, TShiftState shift, int x, int y)>;
// A move has no button of its own; the held buttons are in the shift state.
using TMouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;

namespace ui {

inline TShiftState shiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    TShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift << ssShift;
    if (modifiers & Qt::AltModifier)
        shift << ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift << ssCtrl;
    if (buttons & Qt::LeftButton)
        shift << ssLeft;
    if (buttons & Qt::RightButton)
        shift << ssRight;
    if (buttons & Qt::MiddleButton)
        shift << ssMiddle;
    return shift;
}

// Buttons beyond the three the old controls knew are not reported.
inline std::optional<TMouseButton> mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return mbLeft;
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return std::nullopt;
    }
}

} // namespace ui
