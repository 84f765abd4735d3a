#include "platform/com/HResult.h"

#include <gtest/gtest.h>

TEST(HResult, FromWin32WrapsPositiveErrorsAndKeepsTheRest)
{
    struct Row {
        std::uint32_t error;
        std::uint32_t expected;
    };
    const Row rows[] = {
        {0, 0},                                         // success stays success
        {ERROR_FILE_NOT_FOUND, 0x80070002},             //
        {ERROR_IO_PENDING, 0x800703E5},                 // what a pending driver request gives
        {0x00012345, 0x80072345},                       // only the low 16 bits survive
        {0x80004005, 0x80004005},                       // already an HRESULT
        {0xFFFFFFFF, 0xFFFFFFFF},                       // negative as a signed value
    };
    for (const Row& row : rows)
        EXPECT_EQ(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(row.error)), row.expected) << std::hex << row.error;
}
