/*
 * Keeps an INI file in memory as its raw lines plus an index from case-folded section and key
 * names to line numbers. Reads find a line through the index and parse it on the spot, so lines
 * that are not edited keep their exact text. A write loads the file afresh, edits one place in the
 * lines, indexes them again and saves; only then does the result replace the object's content, so
 * a failed save leaves later reads as they were. Line numbers in the index hold only until the
 * lines change.
 */
#include "TntIniFile.h"

#include "platform/ui/Exception.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace {

// The old profile calls filled a buffer of 2048 wide characters, terminator included.
constexpr qsizetype kMaxValueLength = 2047;

// Other covers blank lines, comments and lines whose key name is empty, such as "=5".
enum class LineKind { Other, Section, Entry };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QString name;                // section or key name, blanks removed
    std::optional<QString> value; // an entry without '=' has no value
};

// The order of the tests matters: the bracket is looked for before the '=', so "[a=b]" is a
// section named "a=b" and not an entry.
ParsedLine parse(const QString& line)
{
    const QString text = line.trimmed();
    ParsedLine parsed;
    if (text.isEmpty() || text.startsWith(QLatin1Char(';')))
        return parsed;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.lastIndexOf(QLatin1Char(']'));
        parsed.kind = LineKind::Section;
        // The last ']' closes the name, so "[a]b]" gives "a]b" and text after it is dropped.
        // Without one the length -1 takes the rest of the line: "[Main" still opens Main.
        parsed.name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return parsed;
    }
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    parsed.name = (equals < 0 ? text : text.left(equals)).trimmed();
    if (parsed.name.isEmpty())
        return parsed;
    parsed.kind = LineKind::Entry;
    // "key" leaves the value unset while "key=" sets an empty one; ReadString answers the first
    // with the default and the second with the empty text.
    if (equals >= 0)
        parsed.value = text.mid(equals + 1).trimmed();
    return parsed;
}

// Names compare case-insensitively: the index keeps them case-folded.
QString folded(const QString& name) { return name.toCaseFolded(); }

// Both UTF-8 kinds share one converter, since the mark that tells them apart is removed and added
// through byteOrderMark.
QStringConverter::Encoding converterOf(TTntIniFile::Encoding encoding)
{
    switch (encoding) {
    case TTntIniFile::Encoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case TTntIniFile::Encoding::Utf16BE:
        return QStringConverter::Utf16BE;
    case TTntIniFile::Encoding::Latin1:
        return QStringConverter::Latin1;
    case TTntIniFile::Encoding::Utf8:
    case TTntIniFile::Encoding::Utf8WithBom:
        break;
    }
    return QStringConverter::Utf8;
}

QByteArray byteOrderMark(TTntIniFile::Encoding encoding)
{
    switch (encoding) {
    case TTntIniFile::Encoding::Utf8WithBom:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TTntIniFile::Encoding::Utf16LE:
        return QByteArray("\xFF\xFE", 2);
    case TTntIniFile::Encoding::Utf16BE:
        return QByteArray("\xFE\xFF", 2);
    case TTntIniFile::Encoding::Utf8:
    case TTntIniFile::Encoding::Latin1:
        break;
    }
    return {};
}

std::optional<int> parseInteger(const QString& text)
{
    QString digits = text;
    bool negative = false;
    // The sign comes before the base prefix, so "-$10" is -16 while "$-10" is rejected.
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits.remove(0, 1);
    }
    int base = 10;
    if (digits.startsWith(QLatin1Char('$'))) {
        digits.remove(0, 1);
        base = 16;
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits.remove(0, 2);
        base = 16;
    }
    // toULongLong would accept blanks and a sign of its own; only bare digits count here.
    if (digits.isEmpty() || !digits.front().isLetterOrNumber())
        return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    if (base == 16) {
        // Hexadecimal spells the 32 bits, so $FFFFFFFF is -1; a sign negates those bits as
        // 32-bit arithmetic does, so -$80000000 is the lowest integer, not an overflow.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
        const auto bits = static_cast<quint32>(magnitude);
        return static_cast<qint32>(negative ? 0u - bits : bits);
    }
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // negation below is done in 64 bits, where that magnitude still fits.
    const qlonglong limit = negative ? 2147483648ll : 2147483647ll;
    if (magnitude > qulonglong(limit))
        return std::nullopt;
    return static_cast<int>(negative ? -qlonglong(magnitude) : qlonglong(magnitude));
}

} // namespace

TTntIniFile::TTntIniFile(const QString& fileName)
    : m_fileName(fileName)
    , m_content(load(fileName))
{
}

TTntIniFile::Content TTntIniFile::load(const QString& fileName)
{
    Content content;
    QFile file(fileName);
    // A missing file stays readable and empty, which lets WriteString create it. A file that
    // exists but cannot be read is marked instead, so that WriteString refuses rather than
    // replacing it with a single entry.
    if (!file.exists())
        return content;
    if (!file.open(QIODevice::ReadOnly)) {
        content.readable = false;
        return content;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        content.readable = false;
        return content;
    }

    if (bytes.startsWith("\xEF\xBB\xBF"))
        content.encoding = Encoding::Utf8WithBom;
    else if (bytes.startsWith("\xFF\xFE"))
        content.encoding = Encoding::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        content.encoding = Encoding::Utf16BE;
    bytes.remove(0, byteOrderMark(content.encoding).size());

    // The mark is already cut off; the flag makes the decoder keep a further U+FEFF at the start
    // as text instead of dropping it.
    QStringDecoder decoder(converterOf(content.encoding), QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    // Only a file without a mark falls back. Latin-1 gives each byte a character of its own, so
    // encoding it again yields the same bytes.
    if (decoder.hasError() && content.encoding == Encoding::Utf8) {
        content.encoding = Encoding::Latin1;
        text = QString::fromLatin1(bytes);
    }

    // The first break decides the line end that save uses for the whole file.
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    if (firstBreak > 0 && text.at(firstBreak - 1) == QLatin1Char('\r'))
        content.lineEnd = QStringLiteral("\r\n");
    // Splitting gives at least one element, even for an empty text, so last() below is valid.
    // "a\nb\n" splits into "a", "b" and an empty tail that is dropped.
    content.lines = text.split(QLatin1Char('\n'));
    if (content.lines.last().isEmpty())
        content.lines.removeLast(); // the break after the last line starts no line of its own
    for (QString& line : content.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    index(content);
    return content;
}

void TTntIniFile::index(Content& content)
{
    content.sections.clear();
    // The section whose lines are being read when it is the first of its name, else null. An
    // insertion may move the sections: the pointer is taken anew after each.
    Section* open = nullptr;
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        const ParsedLine parsed = parse(content.lines[i]);
        if (parsed.kind == LineKind::Section) {
            if (open)
                open->end = i;
            const QString name = folded(parsed.name);
            open = content.sections.contains(name) ? nullptr : &content.sections[name];
            if (open) {
                open->header = i;
                open->first = i + 1;
            }
        } else if (parsed.kind == LineKind::Entry && open) {
            const QString key = folded(parsed.name);
            // A repeated key must not replace the first one's line, as that is the line read and
            // written.
            if (!open->keys.contains(key))
                open->keys.insert(key, i);
        }
    }
    if (open)
        open->end = content.lines.size();
}

// The pointer leads into content.sections and is good only until that content is indexed again.
const TTntIniFile::Section* TTntIniFile::sectionOf(const Content& content, const QString& section)
{
    const auto found = content.sections.constFind(folded(section));
    return found == content.sections.cend() ? nullptr : &found.value();
}

qsizetype TTntIniFile::lineOf(const Content& content, const QString& section, const QString& key)
{
    const Section* range = sectionOf(content, section);
    return range ? range->keys.value(folded(key), -1) : -1;
}

void TTntIniFile::save(const Content& content) const
{
    const auto fail = [this](const QString& reason) {
        throw ui::Exception(QStringLiteral("Unable to write to %1: %2").arg(m_fileName, reason));
    };

    Encoding encoding = content.encoding;
    QString text;
    // The last line gets a line end too, even if the file had none there.
    for (const QString& line : content.lines)
        text += line + content.lineEnd;
    // A Latin-1 file that now holds a character Latin-1 lacks would lose it: write UTF-8.
    if (encoding == Encoding::Latin1
        && std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; }))
        encoding = Encoding::Utf8;

    QStringEncoder encoder(converterOf(encoding));
    const QByteArray bytes = byteOrderMark(encoding) + QByteArray(encoder.encode(text));

    // The data goes to a temporary file that replaces the real one at commit, so a failure thrown
    // before that leaves the old file in place.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (file.write(bytes) != bytes.size())
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

QString TTntIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const qsizetype line = lineOf(m_content, section, key);
    if (line < 0)
        return defaultValue;
    const ParsedLine parsed = parse(m_content.lines[line]);
    if (!parsed.value)
        return defaultValue;
    QString value = parsed.value->left(kMaxValueLength);
    // The limit may cut a surrogate pair in two; the lone first half is dropped, leaving 2046
    // units.
    if (value.size() == kMaxValueLength && value.back().isHighSurrogate())
        value.chop(1);
    return value;
}

int TTntIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    // A missing key arrives as an empty text, which parseInteger rejects, so it ends at the
    // default just as a malformed number does.
    return parseInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool TTntIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The value must be a number: "true" or "yes" does not parse and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TTntIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Start from the file as it is now, so that a write never undoes another one made
    // since this object read it.
    Content content = load(m_fileName);
    if (!content.readable)
        throw ui::Exception(QStringLiteral("Unable to write to %1: the file cannot be read").arg(m_fileName));

    const QString entry = key + QLatin1Char('=') + value;
    const Section* range = sectionOf(content, section);
    if (!range) {
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!content.lines.isEmpty() && !content.lines.last().trimmed().isEmpty())
            content.lines.append(QString());
        content.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        content.lines.append(entry);
    } else if (const qsizetype line = range->keys.value(folded(key), -1); line >= 0) {
        // The key keeps the spelling the file gave it.
        content.lines[line] = parse(content.lines[line]).name + QLatin1Char('=') + value;
    } else {
        qsizetype after = range->header;
        for (qsizetype i = range->first; i < range->end; ++i)
            if (parse(content.lines[i]).kind == LineKind::Entry)
                after = i;
        content.lines.insert(after + 1, entry);
    }
    // An insertion shifts the lines after it, so the index is rebuilt; range must not be used from
    // here on.
    index(content);

    save(content);
    m_content = std::move(content);
}

QStringList TTntIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    const Section* range = sectionOf(m_content, section);
    if (!range)
        return keys;
    // Walks the lines because the hash of keys has no file order; a repeated key keeps its first
    // spelling.
    for (qsizetype i = range->first; i < range->end; ++i) {
        const ParsedLine parsed = parse(m_content.lines[i]);
        if (parsed.kind == LineKind::Entry && !keys.contains(parsed.name, Qt::CaseInsensitive))
            keys.append(parsed.name);
    }
    return keys;
}

bool TTntIniFile::SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }

bool TTntIniFile::ValueExists(const QString& section, const QString& key) const
{
    // An entry without '=' counts as existing, although ReadString gives the default for it.
    return ReadSection(section).contains(key, Qt::CaseInsensitive);
}
