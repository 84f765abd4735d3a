/*
 * Turns a GUID into its braced text form and parses such text back, giving nullopt when the
 * trimmed text does not match the pattern.
 */
#include "Guid.h"

#include <QRegularExpression>

QString GUID::toString() const
{
    auto hex = [](unsigned value, int width) { return QString("%1").arg(value, width, 16, QChar('0')).toUpper(); };
    QString text = "{" + hex(Data1, 8) + "-" + hex(Data2, 4) + "-" + hex(Data3, 4) + "-";
    for (int i = 0; i < 8; ++i) {
        if (i == 2)
            text += "-";
        text += hex(Data4[i], 2);
    }
    return text + "}";
}

std::optional<GUID> GUID::fromString(const QString& text)
{
    static const QRegularExpression form(
        "^\\{?([0-9a-fA-F]{8})-([0-9a-fA-F]{4})-([0-9a-fA-F]{4})-([0-9a-fA-F]{4})-([0-9a-fA-F]{12})\\}?$");
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    GUID guid;
    guid.Data1 = match.captured(1).toUInt(nullptr, 16);
    guid.Data2 = static_cast<std::uint16_t>(match.captured(2).toUInt(nullptr, 16));
    guid.Data3 = static_cast<std::uint16_t>(match.captured(3).toUInt(nullptr, 16));
    // Joining the last two groups gives 16 digits, so byte i starts at digit 2i: byte 2 reads
    // digits 4 and 5, the first pair of the twelve-digit group.
    const QString tail = match.captured(4) + match.captured(5);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<std::uint8_t>(tail.mid(i * 2, 2).toUInt(nullptr, 16));
    return guid;
}
