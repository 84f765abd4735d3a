#pragma once

#include <QString>

namespace cameraview {

// A value with a fixed number of decimals and a point, whatever the locale says: printf's
// "%.nf" in the C locale, correctly rounded (exact binary ties go to even). Negative digit
// counts give none.
QString fixedText(double value, int digits);

} // namespace cameraview
