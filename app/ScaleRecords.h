// The ruler scales the user keeps: the lines of the scale-data file and their rules.
#pragma once

#include "camera/RulerScale.h"
#include "platform/ui/TColor.h"

#include <QString>
#include <QStringList>

namespace scales {

// Nine lines make one record: name, number, width and height in 1/100 mm, the two ruler
// positions, the two origins and the colour as a decimal 0x00BBGGRR.
inline constexpr int LinesPerRecord = 9;
// Records 0 and 1 are the fixed defaults; a working file whose record 1 has another name is
// out of date.
inline constexpr int FixedRecords = 2;
inline const QString DefaultHighName = QStringLiteral("Default H Magnification");
// The longest side the dialog accepts, in 1/100 mm.
inline constexpr int MaxLength = 9999;

struct ScaleRecord {
    QString name;
    int number = 0;
    int horizontalValue = 0;
    int verticalValue = 0;
    int horizontalPos = 0;
    int verticalPos = 0;
    int horizontalOrigin = 0;
    int verticalOrigin = 0;
    TColor color = 0;
};

// A name as it is stored: one line, so control characters (a pasted line break among them)
// become spaces and cannot shift the records after it.
QString storedName(const QString& name);

// The record's fields copied into the active scale, the field of view following the lengths;
// the flags of the active scale stay as they are.
void makeActive(const ScaleRecord& record, RulerScaleControl& scale);
// The nine fields of the active scale as a record.
ScaleRecord recordOf(const RulerScaleControl& scale);

// The line buffer of the scale-data file. The shipped default file is only read; every change
// is saved to the user's working file. Reads and writes throw ui::Exception naming the file.
class ScaleRecords {
public:
    void setFiles(QString defaultFile, QString workingFile);
    const QString& defaultFile() const { return defaultFile_; }
    const QString& workingFile() const { return workingFile_; }

    // The buffer becomes the file's lines. A missing file leaves the buffer as it was and
    // gives false; a file that cannot be read throws.
    bool loadFile(const QString& path);
    // What the start found and did.
    struct StartLoad {
        bool saveWorkingFile = false;  // the buffer is to be saved as the working file
        // Set when the working file was damaged: no record of it could be read (the defaults
        // replace it), or it ended inside a record (its whole records stay). A copy of the
        // damaged file is kept at keptCopy; the user is to be told.
        enum Repair { None, ReplacedByDefaults, CutRecordDropped } repair = None;
        QString keptCopy;
    };
    // The working file, or, when there is none, the default file, which the caller saves as
    // the working file. A working file that yields no record is copied aside and replaced by
    // the defaults; one cut inside a record loses that record only. Throws when no file gives
    // records, or when a damaged file cannot be copied aside (it is then left as it is).
    StartLoad loadAtStart();
    // When record 1 is not the default "Default H Magnification" and the default file passes
    // that check itself, the buffer becomes the default file's lines and true is returned:
    // the caller saves it as the working file. Otherwise the buffer stays as it stands.
    bool replaceOutdated();
    void save() const;

    int count() const { return int(lines_.size() / LinesPerRecord); }
    const QStringList& lines() const { return lines_; }
    QStringList names() const;

    // Record index, all nine lines checked before anything is taken: a line that is not a
    // decimal number (or a record cut short) throws. Lengths are held to 0..MaxLength,
    // positions to 0..3 and origins to 0..2, whatever a hand-edited file says.
    ScaleRecord record(int index) const;

    void append(const ScaleRecord& record);
    // Rewrites the record's nine lines in place.
    void replace(int index, const ScaleRecord& record);
    // The fixed defaults keep their names; false for them and for an index outside the list.
    bool rename(int index, const QString& name);
    // Removes a record that is not one of the fixed defaults; the records from the one
    // before it to the end are numbered again by their place. False when nothing was removed.
    bool remove(int index);

private:
    QStringList lines(const ScaleRecord& record) const;

    QString defaultFile_;
    QString workingFile_;
    QString source_;  // the file the buffer was read from, for the error messages
    QStringList lines_;
};

} // namespace scales
