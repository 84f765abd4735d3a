// Every seed and every input that once broke a reader goes through its fuzz target again,
// so a reader mended once stays mended, with or without libFuzzer.
#include "tests/fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace {

// Targets add themselves during static initialization, whose order across source files is not
// fixed; sorting gives the tests a stable order.
std::vector<std::string> targetNames()
{
    std::vector<std::string> names;
    for (const fuzz::Target& target : fuzz::targets())
        names.emplace_back(target.name);
    std::sort(names.begin(), names.end());
    return names;
}

class CorpusRegression : public testing::TestWithParam<std::string> {};

TEST_P(CorpusRegression, EverySeedAndFormerCrashPassesItsChecks)
{
    // Both calls return the same vector, so the iterators belong together.
    const auto target = std::find_if(fuzz::targets().begin(), fuzz::targets().end(),
                                     [](const fuzz::Target& t) { return GetParam() == t.name; });
    ASSERT_NE(target, fuzz::targets().end());
    const QString name = QString::fromStdString(GetParam());
    const QString root = QStringLiteral(KVALA_SOURCE_DIR "/tests/fuzz/");
    QStringList inputs;
    // A missing folder lists as empty, so a target needs no crashes folder.
    for (const QString& folder : {root + "corpus/" + name, root + "crashes/" + name})
        for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name))
            inputs.append(folder + '/' + file);
    // A target without seeds would pass without trying anything.
    ASSERT_FALSE(inputs.isEmpty()) << "no seeds in " << qPrintable(root + "corpus/" + name);

    for (const QString& path : inputs) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
        const QByteArray bytes = file.readAll();
        // A failed check throws std::logic_error, which must be caught before its base class
        // std::exception to be told apart from an exception the reader let out. Both only add a
        // failure, so the remaining inputs still run.
        try {
            target->entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
        } catch (const std::logic_error& violation) {
            ADD_FAILURE() << qPrintable(path) << ": " << violation.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << qPrintable(path) << ": the reader let out " << error.what();
        }
    }
}

// GoogleTest asks for the names after static initialization, when all targets are registered. They
// are C++ identifiers, so they are valid as test names too.
INSTANTIATE_TEST_SUITE_P(Readers, CorpusRegression, testing::ValuesIn(targetNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
