#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// An INI file read and written the way the old private-profile calls did it, which the
// settings and language files were made for:
//  - section and key names compare case-insensitively; the first matching section, and in
//    it the first matching key, is the one read and written;
//  - a value is the text after the first '=' with the surrounding blanks removed, and is
//    taken literally: no escapes, no quotes, no lists, so it may itself contain '=';
//    a read returns at most 2047 UTF-16 units of it;
//  - lines outside any section, comments (';'), blank lines and lines that are no key are
//    never read and are written back untouched.
// The file is read as UTF-8 (with or without BOM) or as UTF-16 LE/BE with BOM; a file that
// is not valid UTF-8 is taken as Latin-1 so that its bytes survive a rewrite. Reading never
// creates the file; a missing or unreadable file reads as empty.
// Every WriteString rewrites the whole file at once (QSaveFile), keeping every other line,
// the order, the line ends and the encoding; it throws ui::Exception naming the file when
// the file cannot be written.
class TTntIniFile {
public:
    explicit TTntIniFile(const QString& fileName);

    const QString& FileName() const { return m_fileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal, or hexadecimal written "$1F" or "0x1F", with an optional sign; anything
    // else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Any integer but 0 is true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // A new key goes after the last key of its section, a new section at the end of the file.
    void WriteString(const QString& section, const QString& key, const QString& value);

    // The keys of the first section of that name, each once, in file order. A section
    // without keys counts as missing, as it did for the old class library.
    QStringList ReadSection(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    enum class Encoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Latin1 };
    // The encoding the file was read in and is written back in.
    Encoding FileEncoding() const { return m_content.encoding; }

private:
    // The lines of the first section of a name: [first, end), first being the line after
    // its header; and the line of the first entry of each key in them.
    struct Section {
        qsizetype header = -1;
        qsizetype first = -1;
        qsizetype end = -1;
        QHash<QString, qsizetype> keys; // by case-folded name
    };
    struct Content {
        QStringList lines; // without their line ends
        Encoding encoding = Encoding::Utf8;
        QString lineEnd = QStringLiteral("\n");
        bool readable = true; // false: the file exists but could not be read
        QHash<QString, Section> sections; // by case-folded name; a language file is read key by key
    };

    static Content load(const QString& fileName);
    // Fills `sections` from the lines, after a load or an edit.
    static void index(Content& content);
    static const Section* sectionOf(const Content& content, const QString& section);
    // The line of the key's entry in the section, or -1.
    static qsizetype lineOf(const Content& content, const QString& section, const QString& key);
    void save(const Content& content) const;

    QString m_fileName;
    Content m_content;
};
