#include "NumberText.h"

#include <algorithm>
#include <charconv>

namespace cameraview {

QString fixedText(double value, int digits)
{
    // Large enough for any double in fixed notation (309 integer digits) with the decimals.
    char buffer[400];
    const int precision = std::clamp(digits, 0, 40);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc())
        return QString();
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace cameraview
