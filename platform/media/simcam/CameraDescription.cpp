/*
 * Reads the text description of a simulated camera, key=value lines with # comments, into a
 * CameraDescription. readCameraDescription applies the lines in file order, leaving lists, sizes
 * and control keys to the small parsers before it, and gives up at the first fault with a message.
 * Checks that involve several keys wait until all lines are read, so the keys may stand in any
 * order. Unknown keys are ignored, and a repeated key replaces what it set before.
 */
#include "CameraDescription.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace media::sim {
namespace {

// The items of a list value, separated by blanks, commas or semicolons.
QStringList itemsOf(const QString& value)
{
    static const QRegularExpression separators("[\\s,;]+");
    // Skipping empty parts lets "640x480, 800x600;" give two items, and an empty value none.
    return value.split(separators, Qt::SkipEmptyParts);
}

// An unknown word also returns false, so only ok tells it apart from a real "off".
bool parseBool(const QString& value, bool* ok)
{
    const QString v = value.toLower();
    *ok = true;
    if (v == "1" || v == "true" || v == "yes" || v == "on")
        return true;
    if (v == "0" || v == "false" || v == "no" || v == "off")
        return false;
    *ok = false;
    return false;
}

// The sizes of a "formats" line, or why it holds none a camera could deliver.
std::optional<QList<QSize>> parseFormats(const QString& value, QString* why)
{
    // Five digits at most keep the conversions below within an int; signs do not match.
    static const QRegularExpression size("^(\\d{1,5})x(\\d{1,5})$");
    QList<QSize> formats;
    for (const QString& item : itemsOf(value)) {
        const auto match = size.match(item.toLower());
        if (!match.hasMatch()) {
            *why = QString("formats: \"%1\" is not a size such as 640x480").arg(item);
            return std::nullopt;
        }
        const QSize format(match.captured(1).toInt(), match.captured(2).toInt());
        // Even sizes only, and within what a USB microscope delivers.
        if (format.width() < 16 || format.height() < 16 || format.width() > 4096 || format.height() > 4096 ||
            format.width() % 2 || format.height() % 2) {
            *why = QString("formats: %1 is not a supported size (even sizes from 16x16 to 4096x4096)").arg(item);
            return std::nullopt;
        }
        // A repeated size is dropped, and the rest keep the order of the line.
        if (!formats.contains(format))
            formats.append(format);
    }
    // Reached when the value is empty or holds only separators.
    if (formats.isEmpty()) {
        *why = "formats names no size";
        return std::nullopt;
    }
    return formats;
}

std::optional<CameraDescription::PixelFormat> parsePixelFormat(const QString& value)
{
    using PixelFormat = CameraDescription::PixelFormat;
    const QString v = value.toUpper();
    if (v == "BGR")
        return PixelFormat::Bgr;
    if (v == "YUY2")
        return PixelFormat::Yuy2;
    if (v == "I420")
        return PixelFormat::I420;
    if (v == "MJPEG")
        return PixelFormat::Mjpeg;
    return std::nullopt;
}

// Must follow the order of the Control enumerators, because the index is cast to one. The names
// serve as key prefixes and in the error messages.
constexpr const char* kControlNames[kControlCount] = {"brightness", "contrast", "hue",          "saturation",
                                                      "sharpness",  "gamma",    "white_balance", "exposure"};

// The control a key such as "brightness_range" names, and the rest of the key ("range").
std::optional<std::pair<Control, QString>> controlKey(const QString& key)
{
    for (int i = 0; i < kControlCount; ++i) {
        // The whole prefix with its underscore is compared, so "white_balance_range" leaves
        // "range" although the name itself has an underscore. No prefix begins another, so the
        // search order does not matter.
        const QString prefix = QString(kControlNames[i]) + "_";
        if (key.startsWith(prefix))
            return std::pair{static_cast<Control>(i), key.mid(prefix.size())};
    }
    return std::nullopt;
}

// Whole numbers separated by blanks, each within a 32-bit long.
std::optional<QList<int>> parseIntegers(const QString& value)
{
    // An empty value gives an empty list, not a failure, so callers check the count themselves.
    QList<int> numbers;
    for (const QString& item : itemsOf(value)) {
        bool ok = false;
        const int number = item.toInt(&ok);
        if (!ok)
            return std::nullopt;
        numbers.append(number);
    }
    return numbers;
}

// One "<control>_..." key into the control's range; the why of a bad value otherwise.
std::optional<QString> applyControlKey(ControlRange& range, const QString& what, const QString& value,
                                       bool* defaultGiven)
{
    // The result is judged only inside the branches, so a key with another ending, such as
    // "hue_note", passes with any value and changes nothing.
    const auto numbers = parseIntegers(value);
    if (what == "range") {
        // The tests run in this order so that at() is reached only once the list exists and is
        // long enough.
        if (!numbers || numbers->size() < 2 || numbers->size() > 3 || numbers->at(0) > numbers->at(1) ||
            (numbers->size() == 3 && numbers->at(2) < 1))
            return QString("must be \"min max\" or \"min max step\" with min <= max and step >= 1");
        range.min = numbers->at(0);
        range.max = numbers->at(1);
        // Without a third number the step becomes 1 and does not keep its earlier value: "3000
        // 6000" for white balance drops the built-in step of 10.
        range.step = numbers->size() == 3 ? numbers->at(2) : 1;
    } else if (what == "default") {
        if (!numbers || numbers->size() != 1)
            return QString("must be a whole number");
        // Not compared with the range yet, because the range line may still follow.
        range.defaultValue = numbers->at(0);
        *defaultGiven = true;
    } else if (what == "caps") {
        if (!numbers || numbers->size() != 1 || numbers->at(0) < 0 || numbers->at(0) > 3)
            return QString("must be 0 (no such control), 1 (automatic), 2 (manual) or 3 (both)");
        const int caps = numbers->at(0);
        range.offered = caps != 0;
        // Bit 0 stands for automatic and bit 1 for manual, so 3 sets both and 0 clears both along
        // with offered.
        range.autoPossible = caps & 1;
        range.manualPossible = caps & 2;
    }
    return std::nullopt;
}

// The calls a "fail_call" line names.
std::optional<FailingCalls> parseFailingCalls(const QString& value)
{
    // Starts with no failing call, so a fail_call line with an empty value switches them all off.
    FailingCalls failing{};
    for (const QString& item : itemsOf(value.toLower())) {
        if (item == "getrange")
            failing[static_cast<int>(ControlCall::GetRange)] = true;
        else if (item == "get")
            failing[static_cast<int>(ControlCall::Get)] = true;
        else if (item == "set")
            failing[static_cast<int>(ControlCall::Set)] = true;
        else
            return std::nullopt;
    }
    return failing;
}

// A control starts automatic when it can be nothing else, or when the built-in camera
// starts it so and it still can be.
void settleStartMode(ControlRange& range, Control control)
{
    // With both modes possible, exposure starts automatic and white balance manual, as built in.
    // With caps 1 either starts automatic, with caps 2 manual.
    range.autoByDefault = range.autoPossible && (!range.manualPossible || controlRange(control).autoByDefault);
}

} // namespace

std::optional<CameraDescription> readCameraDescription(const QString& file, QString* error)
{
    // "file: why", or "file:line: why" for a fault in one line.
    int lineNumber = 0;
    // Returns the empty result itself, so each fault can end the function with "return fail(...)".
    // The line number is captured by reference and is the current one when the message is made;
    // error may be null.
    auto fail = [&](const QString& why) -> std::optional<CameraDescription> {
        if (error)
            *error = (lineNumber > 0 ? QString("%1:%2: ").arg(file).arg(lineNumber) : file + ": ") + why;
        return std::nullopt;
    };
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail("cannot be read");
    // Checked before readAll, so an oversized file is not loaded into memory.
    if (in.size() > 64 * 1024)
        return fail("too large for a camera description");

    CameraDescription description;
    // Remembers which defaults the file sets itself; the final pass adjusts only the others.
    std::array<bool, kControlCount> defaultGiven{};
    bool procAmp = true, cameraControl = true;
    description.file = QFileInfo(file).absoluteFilePath();
    // Set before the loop so that a serial line can replace it. Only the last suffix is removed:
    // "scope.v2.cam" gives "scope.v2".
    description.serial = QFileInfo(file).completeBaseName();

    for (const QByteArray& raw : in.readAll().split('\n')) {
        ++lineNumber;
        QString line = QString::fromUtf8(raw);
        // The cut comes before the key is looked at, so no value, not even a name, can contain a
        // #.
        if (const int hash = line.indexOf('#'); hash >= 0)
            line.truncate(hash);
        // Also removes the carriage return that splitting at the newline leaves on files with
        // Windows line ends.
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        const int eq = line.indexOf('=');
        // Refuses a line without "=" and one that begins with it. The first "=" separates, so the
        // value may contain more of them.
        if (eq <= 0)
            return fail("not a key=value line");
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        // Only the yes/no keys change this; the one test after the chain covers them all.
        bool ok = true;
        if (key == "name") {
            description.name = value;
        } else if (key == "serial") {
            description.serial = value;
        } else if (key == "formats") {
            QString why;
            const auto formats = parseFormats(value, &why);
            if (!formats)
                return fail(why);
            description.formats = *formats;
        } else if (key == "pattern") {
            if (value.compare("field", Qt::CaseInsensitive) == 0)
                description.pattern = CameraDescription::Pattern::Field;
            else if (value.compare("card", Qt::CaseInsensitive) == 0)
                description.pattern = CameraDescription::Pattern::Card;
            else
                return fail("pattern must be field or card");
        } else if (key == "pixel_format") {
            const auto format = parsePixelFormat(value);
            if (!format)
                return fail("pixel_format must be BGR, YUY2, I420 or MJPEG");
            description.pixelFormat = *format;
        } else if (key == "interleaved") {
            description.interleaved = parseBool(value, &ok);
        } else if (key == "preview_pin") {
            description.previewPin = parseBool(value, &ok);
        } else if (key == "fail_start") {
            description.failStart = parseBool(value, &ok);
        } else if (key == "proc_amp") {
            // Kept aside until the final pass, so that a caps line further down cannot bring a
            // control back.
            procAmp = parseBool(value, &ok);
        } else if (key == "camera_control") {
            cameraControl = parseBool(value, &ok);
        } else if (key == "fail_call") {
            const auto failing = parseFailingCalls(value);
            if (!failing)
                return fail("fail_call names calls among GetRange, Get and Set");
            // Replaces the whole set, so with two fail_call lines the last one counts.
            description.failingCalls = *failing;
        } else if (const auto control = controlKey(key)) {
            const int index = static_cast<int>(control->first);
            if (const auto why = applyControlKey(description.controls[index], control->second, value,
                                                 &defaultGiven[index]))
                return fail(key + " " + *why);
        }
        if (!ok)
            return fail(key + " must be 0 or 1");
    }
    // Back to zero, so that faults found from here on name the file without a line.
    lineNumber = 0;
    for (int i = 0; i < kControlCount; ++i) {
        const auto control = static_cast<Control>(i);
        ControlRange& range = description.controls[i];
        // A new range without a default of its own keeps the built-in default where it fits.
        if (!defaultGiven[i])
            range.defaultValue = std::clamp(range.defaultValue, range.min, range.max);
        // Only a default from the file can fail here. With brightness_range = 10 50 and no
        // default, the built-in 0 becomes 10; with brightness_default = 0 the description is
        // refused.
        if (range.defaultValue < range.min || range.defaultValue > range.max)
            return fail(QString("%1_default lies outside %1_range").arg(kControlNames[i]));
        // Exposure follows the camera_control key and the other controls follow proc_amp, matching
        // the interface that serves each.
        if (!(control == Control::Exposure ? cameraControl : procAmp))
            range.offered = false;
        // Comes last because it depends on the capability flags, which any line could have
        // changed.
        settleStartMode(range, control);
    }
    return description;
}

} // namespace media::sim
