/*
 * Checks how a POSIX locale name becomes a Windows language identifier, first by converting names
 * directly, then by setting the environment variables the name is taken from. The environment
 * belongs to the whole process, so the second test runs in a fixture that saves and restores those
 * variables.
 */
#include "platform/system/Locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(LocaleLanguageId, LocaleNamesMapToWindowsIdentifiers)
{
    // The low ten bits of an identifier give the language, the bits above them the regional
    // variety: 0C07 is 3 * 1024 + 7, Austrian German, and 0407 is 1 * 1024 + 7. An encoding after
    // the dot changes nothing, and an unknown language gives 0409.
    const struct {
        const char* locale;
        const char* id;
    } cases[] = {
        {"de_DE", "0407"},         {"de_AT", "0C07"},        {"de_CH.UTF-8", "0807"},
        {"zh_TW", "0404"},         {"zh_HK", "0C04"},        {"zh_CN.GB18030", "0804"},
        {"ja_JP.UTF-8", "0411"},   {"en_US.UTF-8", "0409"},  {"en_GB", "0809"},
        {"fr_FR", "040C"},         {"fr_CA", "0C0C"},        {"pt_BR", "0416"},
        {"de_AT.UTF-8@euro", "0C07"}, {"de_DE@euro", "0407"}, {"sr_RS@latin", "281A"},
        {"de", "0407"},            {"ja", "0411"},           {"zh", "0804"},
        {"en", "0409"},            {"DE_at", "0C07"},        {"zh-TW", "0404"},
        // A country the table does not list keeps the language.
        {"de_BE.UTF-8", "0407"},   {"ja_US", "0411"},
        {"C", "0409"},             {"C.UTF-8", "0409"},      {"POSIX", "0409"},
        {"", "0409"},              {"xx_YY", "0409"},        {"tlh", "0409"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sys::LanguageIdOfLocale(QString::fromLatin1(c.locale)), QLatin1String(c.id)) << c.locale;
}

// Sets LC_ALL, LC_MESSAGES and LANG for one test and puts the old values back afterwards.
class LocaleEnvironment : public testing::Test {
protected:
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override
    {
        // The value is copied because a later setenv may invalidate getenv's pointer; an empty
        // optional means the variable was unset.
        for (int i = 0; i < 3; ++i)
            if (const char* value = std::getenv(kVariables[i]))
                saved[i] = value;
    }
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            set(kVariables[i], saved[i] ? saved[i]->c_str() : nullptr);
    }
    static void set(const char* variable, const char* value)
    {
        // Null removes the variable, while an empty string leaves it set but empty; the table
        // below needs both.
        if (value)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }

    std::optional<std::string> saved[3];
};

TEST_F(LocaleEnvironment, FirstSetNonEmptyVariableDecides)
{
    // An empty value is passed over like an unset one, but C counts as a choice: the sixth row
    // gives 0409 although the other variables name German and Japanese.
    const struct {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* id;
    } cases[] = {
        {"ja_JP.UTF-8", "de_DE.UTF-8", "zh_TW.UTF-8", "0411"},
        {nullptr, "de_AT.UTF-8", "zh_TW.UTF-8", "0C07"},
        {"", "de_AT.UTF-8", "zh_TW.UTF-8", "0C07"},
        {nullptr, nullptr, "zh_TW.UTF-8", "0404"},
        {"", "", "zh_CN.UTF-8", "0804"},
        {"C", "de_DE.UTF-8", "ja_JP.UTF-8", "0409"},
        {nullptr, nullptr, nullptr, "0409"},
        {"", "", "", "0409"},
    };
    for (const auto& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(sys::LocaleLanguageId(), QLatin1String(c.id))
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

} // namespace
