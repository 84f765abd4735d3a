#pragma once

// One fuzz target per reader of outside data. A target feeds one input to its reader and
// checks what must hold for every input; the same body runs under libFuzzer (built with
// KVALA_LIBFUZZER) and in the corpus regression test, which finds each target by name.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;
    Entry entry;
};

// Every target linked into this program, in no particular order.
std::vector<Target>& targets();
bool add(const char* name, Entry entry);

// A check that failed: under libFuzzer the process aborts, so the input is kept as a crash;
// in the regression test it throws, so the test names the input.
[[noreturn]] void violated(const char* condition, const char* file, int line);

// The input as a file that the readers open by name; one path per process, rewritten each time.
QString writeScratchFile(const std::uint8_t* data, std::size_t size);

// Section-like names ("[name]") in the text, decoded as its byte-order mark says (UTF-8
// without one): what the readers are asked about besides the names they know.
QStringList bracketedNames(const QByteArray& bytes);

} // namespace fuzz

#define FUZZ_CHECK(condition) ((condition) ? void() : ::fuzz::violated(#condition, __FILE__, __LINE__))

#ifdef KVALA_LIBFUZZER
#define KVALA_FUZZ_TARGET(name)                                                                   \
    static void fuzz_##name(const std::uint8_t* data, std::size_t size);                         \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)            \
    {                                                                                             \
        fuzz_##name(data, size);                                                                  \
        return 0;                                                                                 \
    }                                                                                             \
    static void fuzz_##name(const std::uint8_t* data, std::size_t size)
#else
#define KVALA_FUZZ_TARGET(name)                                                                   \
    static void fuzz_##name(const std::uint8_t* data, std::size_t size);                         \
    [[maybe_unused]] static const bool fuzz_registered_##name = ::fuzz::add(#name, fuzz_##name); \
    static void fuzz_##name(const std::uint8_t* data, std::size_t size)
#endif
