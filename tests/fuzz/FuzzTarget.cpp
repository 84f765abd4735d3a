/*
 * Keeps the list of fuzz targets and the helpers their bodies share. Targets register themselves
 * through add() before main() runs, and their bodies then write scratch files, collect section
 * names and report failed checks.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fuzz {

std::vector<Target>& targets()
{
    // Local to the function, so it exists for the first add(), whichever source file is
    // initialized first.
    static std::vector<Target> all;
    return all;
}

bool add(const char* name, Entry entry)
{
    // The result only gives the macro a value to initialize a static with.
    targets().push_back({name, entry});
    return true;
}

void violated(const char* condition, const char* file, int line)
{
    const std::string message = std::string(file) + ":" + std::to_string(line) + ": " + condition;
#ifdef KVALA_LIBFUZZER
    std::fprintf(stderr, "fuzz check failed: %s\n", message.c_str());
    std::abort();
#else
    throw std::logic_error(message);
#endif
}

QString writeScratchFile(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input"));
    QFile file(path);
    // A short write aborts too, since the reader would otherwise be checked against the wrong
    // input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

QStringList bracketedNames(const QByteArray& bytes)
{
    QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    const QString text = decode(bytes);
    QStringList names;
    // The search resumes just after the bracket, so "[a[b]" gives both "a[b" and "b".
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
        const qsizetype close = text.indexOf(u']', open);
        if (close < 0)
            break;
        names.append(text.mid(open + 1, close - open - 1).trimmed());
        if (names.size() == 16)
            break;
    }
    return names;
}

} // namespace fuzz
