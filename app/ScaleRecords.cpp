/*
 * Holds the scale file as one flat list of text lines and cuts records out of it by position:
 * record k starts at line k * 9. Numbers are parsed and limited only when a record is read, so a
 * damaged record can stay in the buffer beside good ones. Edits change the buffer alone and reach
 * the disk through save. The two file names must be set before loading at start or saving, and
 * whenever the buffer is taken from a file, the source name for error messages changes with it.
 */
#include "app/ScaleRecords.h"

#include "app/ScaleFileCodec.h"

#include "platform/ui/Exception.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <utility>

namespace scales {
namespace {

// Where each field lies within a record.
enum Line { NameLine, NumberLine, HorizontalValueLine, VerticalValueLine, HorizontalPosLine, VerticalPosLine,
            HorizontalOriginLine, VerticalOriginLine, ColorLine };

bool isFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// Record index of the lines, every line checked before anything is taken; `source` names the
// file in the error.
ScaleRecord readRecord(const QStringList& lines, int index, const QString& source)
{
    // The division drops a record cut short: 20 lines hold records 0 and 1, and index 2 throws.
    // The message counts from 1, as a user would.
    if (index < 0 || index >= int(lines.size() / LinesPerRecord))
        throw ui::Exception(QStringLiteral("The scale file \"%1\" has no record %2").arg(source).arg(index + 1));
    const int first = index * LinesPerRecord;
    const auto number = [&](int line, qint64 low, qint64 high) {
        bool ok = false;
        // Parsed in 64 bits, so a number too large for int is still read and then brought to the
        // nearest limit: a length of "12000" becomes 9999. "12.5" or an empty line throws.
        const qint64 value = lines.at(first + line).trimmed().toLongLong(&ok, 10);
        if (!ok)
            throw ui::Exception(QStringLiteral("Line %1 of the scale file \"%2\" is not a number: \"%3\"")
                                    .arg(first + line + 1)
                                    .arg(source, lines.at(first + line)));
        return std::clamp(value, low, high);
    };
    constexpr qint64 intMin = std::numeric_limits<int>::min();
    constexpr qint64 intMax = std::numeric_limits<int>::max();
    ScaleRecord record;
    // The one line taken as plain text, so no name, not even an empty one, makes a record
    // unreadable.
    record.name = lines.at(first + NameLine);
    record.number = int(number(NumberLine, intMin, intMax));
    record.horizontalValue = int(number(HorizontalValueLine, 0, MaxLength));
    record.verticalValue = int(number(VerticalValueLine, 0, MaxLength));
    record.horizontalPos = int(number(HorizontalPosLine, 0, 3));
    record.verticalPos = int(number(VerticalPosLine, 0, 3));
    record.horizontalOrigin = int(number(HorizontalOriginLine, 0, 2));
    record.verticalOrigin = int(number(VerticalOriginLine, 0, 2));
    record.color = TColor(number(ColorLine, 0, 0xFFFFFF));
    return record;
}

// Counts by trial reading, so it agrees with what record() will accept. A record that throws is
// skipped and the count goes on; the messages are discarded, hence the empty source name.
int readableRecords(const QStringList& lines)
{
    int readable = 0;
    for (int k = 0; k < int(lines.size() / LinesPerRecord); ++k) {
        try {
            readRecord(lines, k, QString());
            ++readable;
        } catch (const ui::Exception&) {
        }
    }
    return readable;
}

// Copies a damaged file to a name beside it that no file has yet ("….bad", "….bad2", ...),
// so that repairing it loses nothing the user could still want from it.
QString keepAside(const QString& path)
{
    QString copy = path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = path + QStringLiteral(".bad%1").arg(n);
    QFile original(path);
    // Copied rather than renamed, so the working file stays under its own name until the caller
    // saves over it.
    if (!original.copy(copy))
        throw ui::Exception(QStringLiteral("The scale file \"%1\" is damaged, and it cannot be kept as \"%2\" to be "
                                           "replaced: %3")
                                .arg(path, copy, original.errorString()));
    return copy;
}

} // namespace

QString storedName(const QString& name)
{
    QString stored = name;
    // Replaced one for one, so the length stays: "A\r\nB" becomes "A", two spaces and "B". The two
    // separators are named because Unicode does not class them as control characters.
    for (QChar& c : stored)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return stored;
}

void makeActive(const ScaleRecord& record, RulerScaleControl& scale)
{
    scale.ScaleName = record.name;
    scale.ScaleNumber = record.number;
    scale.HorizontalValue = record.horizontalValue;
    scale.VerticalValue = record.verticalValue;
    scale.HorizontalPos = record.horizontalPos;
    scale.VerticalPos = record.verticalPos;
    scale.HorizontalOrigin = record.horizontalOrigin;
    scale.VerticalOrigin = record.verticalOrigin;
    scale.RulerColor = record.color;
    // From 1/100 mm to mm, 1250 giving 12.5. Both lines read the lengths just assigned, so they
    // must follow them.
    scale.FieldOfViewWidth = float(scale.HorizontalValue * 0.01);
    scale.FieldOfViewHeight = float(scale.VerticalValue * 0.01);
}

ScaleRecord recordOf(const RulerScaleControl& scale)
{
    // Filled by position: the order must match the members of ScaleRecord, and two swapped int
    // fields would still compile.
    return {scale.ScaleName,        scale.ScaleNumber,    scale.HorizontalValue,
            scale.VerticalValue,    scale.HorizontalPos,  scale.VerticalPos,
            scale.HorizontalOrigin, scale.VerticalOrigin, scale.RulerColor};
}

void ScaleRecords::setFiles(QString defaultFile, QString workingFile)
{
    defaultFile_ = std::move(defaultFile);
    workingFile_ = std::move(workingFile);
}

bool ScaleRecords::loadFile(const QString& path)
{
    if (!isFile(path))
        return false;
    // If the read throws, neither the buffer nor its source has changed yet.
    lines_ = readScaleFile(path);
    source_ = path;
    return true;
}

ScaleRecords::StartLoad ScaleRecords::loadAtStart()
{
    StartLoad load;
    if (!loadFile(workingFile_)) {
        if (!loadFile(defaultFile_))
            throw ui::Exception(
                QStringLiteral("Cannot open the scale file \"%1\": it does not exist").arg(defaultFile_));
        // A missing working file is a normal first start, so repair stays None and no copy is
        // named.
        load.saveWorkingFile = true;
        return load;
    }
    // One readable record is enough to keep the user's file; its unreadable ones stay and throw
    // when they are asked for.
    if (readableRecords(lines_) == 0) {
        // Random bytes, an empty file or one of the mark alone: nothing of it can measure.
        QStringList defaults;
        if (isFile(defaultFile_))
            defaults = readScaleFile(defaultFile_);
        // Checked before the damaged file is copied, so a hopeless start leaves no extra copy
        // behind. A missing default file leaves the list empty and ends here too.
        if (readableRecords(defaults) == 0)
            throw ui::Exception(QStringLiteral("The scale file \"%1\" holds no scale record, and the default scale "
                                               "file \"%2\" cannot replace it")
                                    .arg(workingFile_, defaultFile_));
        load.keptCopy = keepAside(workingFile_);
        lines_ = std::move(defaults);
        source_ = defaultFile_;
        load.saveWorkingFile = true;
        load.repair = StartLoad::ReplacedByDefaults;
        return load;
    }
    const qsizetype whole = lines_.size() - lines_.size() % LinesPerRecord;
    const QStringList rest = lines_.mid(whole);
    lines_.erase(lines_.begin() + whole, lines_.end());
    // Blank lines after the last record are no record; anything else was one, cut short.
    if (std::any_of(rest.begin(), rest.end(), [](const QString& line) { return !line.trimmed().isEmpty(); })) {
        load.keptCopy = keepAside(workingFile_);
        load.saveWorkingFile = true;
        load.repair = StartLoad::CutRecordDropped;
    }
    return load;
}

bool ScaleRecords::replaceOutdated()
{
    const auto upToDate = [](const QStringList& lines) {
        return lines.size() > LinesPerRecord && lines.at(LinesPerRecord) == DefaultHighName;
    };
    if (upToDate(lines_) || !isFile(defaultFile_))
        return false;
    QStringList defaults = readScaleFile(defaultFile_);
    // Without this test, a default file lacking the expected name would replace the user's records
    // and still count as outdated.
    if (!upToDate(defaults))
        return false;
    lines_ = std::move(defaults);
    source_ = defaultFile_;
    return true;
}

void ScaleRecords::save() const { writeScaleFile(workingFile_, lines_); }

QStringList ScaleRecords::names() const
{
    QStringList names;
    // Only the name lines are read, so a record with damaged numbers is listed too and the
    // positions match the indexes record() takes.
    for (int k = 0; k < count(); ++k)
        names.append(lines_.at(k * LinesPerRecord));
    return names;
}

ScaleRecord ScaleRecords::record(int index) const { return readRecord(lines_, index, source_); }

QStringList ScaleRecords::lines(const ScaleRecord& record) const
{
    // Must give nine strings in the order of the Line enum, since append and replace put them into
    // the buffer as they come. Numbers are written unlimited; the limits apply on reading.
    return {storedName(record.name),
            QString::number(record.number),
            QString::number(record.horizontalValue),
            QString::number(record.verticalValue),
            QString::number(record.horizontalPos),
            QString::number(record.verticalPos),
            QString::number(record.horizontalOrigin),
            QString::number(record.verticalOrigin),
            QString::number(record.color)};
}

void ScaleRecords::append(const ScaleRecord& record)
{
    // A buffer cut short (a hand-edited file) is padded, so the new record starts at a record's
    // first line and comes back as itself.
    while (lines_.size() % LinesPerRecord != 0)
        lines_.append(QString());
    lines_.append(lines(record));
}

void ScaleRecords::replace(int index, const ScaleRecord& record)
{
    // An index outside the list is ignored here, whereas record() throws for it. The fixed records
    // may be rewritten this way, though rename and remove refuse them.
    if (index < 0 || index >= count())
        return;
    const QStringList fresh = lines(record);
    std::copy(fresh.begin(), fresh.end(), lines_.begin() + index * LinesPerRecord);
}

bool ScaleRecords::rename(int index, const QString& name)
{
    if (index < FixedRecords || index >= count())
        return false;
    lines_[index * LinesPerRecord + NameLine] = storedName(name);
    return true;
}

bool ScaleRecords::remove(int index)
{
    if (index < FixedRecords || index >= count())
        return false;
    lines_.remove(index * LinesPerRecord, LinesPerRecord);
    // count() is already the new count. Removing record 3 of 5 leaves four, and k = 2 and 3 are
    // numbered "3" and "4". The index is at least 2 here, so k starts no lower than 1.
    for (int k = index - 1; k < count(); ++k)
        lines_[k * LinesPerRecord + NumberLine] = QString::number(k + 1);
    return true;
}

} // namespace scales
