/*
 * Turns a POSIX locale name into a four-digit Windows language identifier. LocaleLanguageId picks
 * the name from the environment and hands it to LanguageIdOfLocale, which cuts it into language
 * and country and scans a constant table for the pair. A match on both wins; otherwise the
 * language's entry without a country is used, and after that United States English. A result is
 * therefore produced for every input, with no error value for callers to handle.
 */
#include "Locale.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace sys {
namespace {

// One table row. The lookup compares bytes exactly, so a new row needs its language in lower case
// and its country in upper case, the forms LanguageIdOfLocale brings its input to.
struct LocaleId {
    std::string_view language;
    // A language whose rows all name a country would have no fallback: an unlisted country would
    // then give 0409 instead of an identifier of that language.
    std::string_view country; // empty: the language's main country
    unsigned id;
};

// Windows language identifiers of the common locales. The entry without a country is the
// one a bare language name maps to; it is also taken for a country listed nowhere.
constexpr std::array kLocaleIds{
    LocaleId{"af", "", 0x0436},    LocaleId{"af", "ZA", 0x0436},  LocaleId{"ar", "", 0x0401},
    LocaleId{"ar", "SA", 0x0401},  LocaleId{"ar", "IQ", 0x0801},  LocaleId{"ar", "EG", 0x0C01},
    LocaleId{"ar", "LY", 0x1001},  LocaleId{"ar", "DZ", 0x1401},  LocaleId{"ar", "MA", 0x1801},
    LocaleId{"ar", "TN", 0x1C01},  LocaleId{"ar", "OM", 0x2001},  LocaleId{"ar", "YE", 0x2401},
    LocaleId{"ar", "SY", 0x2801},  LocaleId{"ar", "JO", 0x2C01},  LocaleId{"ar", "LB", 0x3001},
    LocaleId{"ar", "KW", 0x3401},  LocaleId{"ar", "AE", 0x3801},  LocaleId{"ar", "BH", 0x3C01},
    LocaleId{"ar", "QA", 0x4001},  LocaleId{"be", "", 0x0423},    LocaleId{"be", "BY", 0x0423},
    LocaleId{"bg", "", 0x0402},    LocaleId{"bg", "BG", 0x0402},  LocaleId{"bn", "", 0x0445},
    LocaleId{"bn", "IN", 0x0445},  LocaleId{"bn", "BD", 0x0845},  LocaleId{"bs", "", 0x141A},
    LocaleId{"bs", "BA", 0x141A},  LocaleId{"ca", "", 0x0403},    LocaleId{"ca", "ES", 0x0403},
    LocaleId{"cs", "", 0x0405},    LocaleId{"cs", "CZ", 0x0405},  LocaleId{"cy", "", 0x0452},
    LocaleId{"cy", "GB", 0x0452},  LocaleId{"da", "", 0x0406},    LocaleId{"da", "DK", 0x0406},
    LocaleId{"de", "", 0x0407},    LocaleId{"de", "DE", 0x0407},  LocaleId{"de", "CH", 0x0807},
    LocaleId{"de", "AT", 0x0C07},  LocaleId{"de", "LU", 0x1007},  LocaleId{"de", "LI", 0x1407},
    LocaleId{"el", "", 0x0408},    LocaleId{"el", "GR", 0x0408},  LocaleId{"en", "", 0x0409},
    LocaleId{"en", "US", 0x0409},  LocaleId{"en", "GB", 0x0809},  LocaleId{"en", "AU", 0x0C09},
    LocaleId{"en", "CA", 0x1009},  LocaleId{"en", "NZ", 0x1409},  LocaleId{"en", "IE", 0x1809},
    LocaleId{"en", "ZA", 0x1C09},  LocaleId{"en", "JM", 0x2009},  LocaleId{"en", "BZ", 0x2809},
    LocaleId{"en", "TT", 0x2C09},  LocaleId{"en", "ZW", 0x3009},  LocaleId{"en", "PH", 0x3409},
    LocaleId{"en", "IN", 0x4009},  LocaleId{"en", "MY", 0x4409},  LocaleId{"en", "SG", 0x4809},
    LocaleId{"es", "", 0x0C0A},    LocaleId{"es", "ES", 0x0C0A},  LocaleId{"es", "MX", 0x080A},
    LocaleId{"es", "GT", 0x100A},  LocaleId{"es", "CR", 0x140A},  LocaleId{"es", "PA", 0x180A},
    LocaleId{"es", "DO", 0x1C0A},  LocaleId{"es", "VE", 0x200A},  LocaleId{"es", "CO", 0x240A},
    LocaleId{"es", "PE", 0x280A},  LocaleId{"es", "AR", 0x2C0A},  LocaleId{"es", "EC", 0x300A},
    LocaleId{"es", "CL", 0x340A},  LocaleId{"es", "UY", 0x380A},  LocaleId{"es", "PY", 0x3C0A},
    LocaleId{"es", "BO", 0x400A},  LocaleId{"es", "SV", 0x440A},  LocaleId{"es", "HN", 0x480A},
    LocaleId{"es", "NI", 0x4C0A},  LocaleId{"es", "PR", 0x500A},  LocaleId{"es", "US", 0x540A},
    LocaleId{"et", "", 0x0425},    LocaleId{"et", "EE", 0x0425},  LocaleId{"eu", "", 0x042D},
    LocaleId{"eu", "ES", 0x042D},  LocaleId{"fa", "", 0x0429},    LocaleId{"fa", "IR", 0x0429},
    LocaleId{"fi", "", 0x040B},    LocaleId{"fi", "FI", 0x040B},  LocaleId{"fil", "", 0x0464},
    LocaleId{"fil", "PH", 0x0464}, LocaleId{"fr", "", 0x040C},    LocaleId{"fr", "FR", 0x040C},
    LocaleId{"fr", "BE", 0x080C},  LocaleId{"fr", "CA", 0x0C0C},  LocaleId{"fr", "CH", 0x100C},
    LocaleId{"fr", "LU", 0x140C},  LocaleId{"fr", "MC", 0x180C},  LocaleId{"ga", "", 0x083C},
    LocaleId{"ga", "IE", 0x083C},  LocaleId{"gl", "", 0x0456},    LocaleId{"gl", "ES", 0x0456},
    LocaleId{"he", "", 0x040D},    LocaleId{"he", "IL", 0x040D},  LocaleId{"hi", "", 0x0439},
    LocaleId{"hi", "IN", 0x0439},  LocaleId{"hr", "", 0x041A},    LocaleId{"hr", "HR", 0x041A},
    LocaleId{"hr", "BA", 0x101A},  LocaleId{"hu", "", 0x040E},    LocaleId{"hu", "HU", 0x040E},
    LocaleId{"hy", "", 0x042B},    LocaleId{"hy", "AM", 0x042B},  LocaleId{"id", "", 0x0421},
    LocaleId{"id", "ID", 0x0421},  LocaleId{"is", "", 0x040F},    LocaleId{"is", "IS", 0x040F},
    LocaleId{"it", "", 0x0410},    LocaleId{"it", "IT", 0x0410},  LocaleId{"it", "CH", 0x0810},
    LocaleId{"ja", "", 0x0411},    LocaleId{"ja", "JP", 0x0411},  LocaleId{"ka", "", 0x0437},
    LocaleId{"ka", "GE", 0x0437},  LocaleId{"kk", "", 0x043F},    LocaleId{"kk", "KZ", 0x043F},
    LocaleId{"ko", "", 0x0412},    LocaleId{"ko", "KR", 0x0412},  LocaleId{"lt", "", 0x0427},
    LocaleId{"lt", "LT", 0x0427},  LocaleId{"lv", "", 0x0426},    LocaleId{"lv", "LV", 0x0426},
    LocaleId{"mk", "", 0x042F},    LocaleId{"mk", "MK", 0x042F},  LocaleId{"ms", "", 0x043E},
    LocaleId{"ms", "MY", 0x043E},  LocaleId{"ms", "BN", 0x083E},  LocaleId{"nb", "", 0x0414},
    LocaleId{"nb", "NO", 0x0414},  LocaleId{"nl", "", 0x0413},    LocaleId{"nl", "NL", 0x0413},
    LocaleId{"nl", "BE", 0x0813},  LocaleId{"nn", "", 0x0814},    LocaleId{"nn", "NO", 0x0814},
    LocaleId{"no", "", 0x0414},    LocaleId{"no", "NO", 0x0414},  LocaleId{"pl", "", 0x0415},
    LocaleId{"pl", "PL", 0x0415},  LocaleId{"pt", "", 0x0816},    LocaleId{"pt", "PT", 0x0816},
    LocaleId{"pt", "BR", 0x0416},  LocaleId{"ro", "", 0x0418},    LocaleId{"ro", "RO", 0x0418},
    LocaleId{"ru", "", 0x0419},    LocaleId{"ru", "RU", 0x0419},  LocaleId{"sk", "", 0x041B},
    LocaleId{"sk", "SK", 0x041B},  LocaleId{"sl", "", 0x0424},    LocaleId{"sl", "SI", 0x0424},
    LocaleId{"sq", "", 0x041C},    LocaleId{"sq", "AL", 0x041C},  LocaleId{"sr", "", 0x281A},
    LocaleId{"sr", "RS", 0x281A},  LocaleId{"sr", "ME", 0x301A},  LocaleId{"sv", "", 0x041D},
    LocaleId{"sv", "SE", 0x041D},  LocaleId{"sv", "FI", 0x081D},  LocaleId{"sw", "", 0x0441},
    LocaleId{"sw", "KE", 0x0441},  LocaleId{"ta", "", 0x0449},    LocaleId{"ta", "IN", 0x0449},
    LocaleId{"th", "", 0x041E},    LocaleId{"th", "TH", 0x041E},  LocaleId{"tr", "", 0x041F},
    LocaleId{"tr", "TR", 0x041F},  LocaleId{"uk", "", 0x0422},    LocaleId{"uk", "UA", 0x0422},
    LocaleId{"ur", "", 0x0420},    LocaleId{"ur", "PK", 0x0420},  LocaleId{"vi", "", 0x042A},
    LocaleId{"vi", "VN", 0x042A},  LocaleId{"zh", "", 0x0804},    LocaleId{"zh", "CN", 0x0804},
    LocaleId{"zh", "TW", 0x0404},  LocaleId{"zh", "HK", 0x0C04},  LocaleId{"zh", "SG", 0x1004},
    LocaleId{"zh", "MO", 0x1404},
};

// Used when no row supplies a main country. It can't be confused with the 0 that marks "none
// found", as no row has the identifier 0.
constexpr unsigned kEnglishUnitedStates = 0x0409;

// Pads to four digits with zeros before raising the case: 0x0C0A is formatted as "0c0a" and
// returned as "0C0A", and 0x0407 keeps its leading zero as "0407".
QString hexId(unsigned id) { return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper(); }

} // namespace

// Traced for "de_AT.UTF-8@euro": cutting at '@' leaves "de_AT.UTF-8", cutting at '.' leaves
// "de_AT", and the split gives "de" and "AT", whose row holds 0x0C07, so the result is "0C07".
QString LanguageIdOfLocale(const QString& localeName)
{
    // language[_COUNTRY][.encoding][@modifier]; some systems write the separator as '-'.
    QString name = localeName.trimmed().section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    // After this one separator is enough for the split, and "pt-BR" takes the same path as
    // "pt_BR".
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Only the first separator counts. "zh_Hant_TW" splits into "zh" and "HANT_TW", which matches
    // no country, so the result is the main entry 0804 and not the 0404 of Taiwan.
    const qsizetype separator = name.indexOf(QLatin1Char('_'));
    // Without a separator, indexOf gives -1 and the whole name is the language. A name that is
    // empty or starts with the separator gives an empty language, which matches no row.
    const QByteArray language = name.left(separator < 0 ? name.size() : separator).toLower().toLatin1();
    // An empty country stands both for a name without a separator and for one that ends in it, so
    // "fr" and "fr_" are looked up alike.
    const QByteArray country = separator < 0 ? QByteArray() : name.mid(separator + 1).toUpper().toLatin1();

    // Stays 0 until the language's row without a country is met.
    unsigned mainCountry = 0;
    // The scan does not stop at the row without a country, because a better match may follow: for
    // "pt_BR" it first notes 0x0816 and then returns 0x0416 from the BR row. Rows of one language
    // may thus stand in any order.
    for (const LocaleId& entry : kLocaleIds) {
        // The views borrow the bytes of language, which outlives the loop, so nothing is copied.
        // The whole string is compared: "fil" does not match the row of "fi".
        if (entry.language != std::string_view(language.constData(), size_t(language.size())))
            continue;
        // The empty country must be tested first, so that this row is only remembered and never
        // returned as an exact match.
        if (entry.country.empty())
            mainCountry = entry.id;
        else if (!country.isEmpty() && entry.country == std::string_view(country.constData(), size_t(country.size())))
            return hexId(entry.id);
    }
    // For "en_XX" the scan ends with 0x0409 from the English row; for "C" the language "c" matches
    // nothing and the constant gives the same identifier.
    return hexId(mainCountry ? mainCountry : kEnglishUnitedStates);
}

QString LocaleLanguageId()
{
    // The order is the precedence. With LC_ALL=C and LANG=de_DE.UTF-8 the first value wins and the
    // result is 0409, although LANG names German.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset and the next one is tried. A non-empty
        // value ends the search even if its language is unknown.
        if (value && *value)
            return LanguageIdOfLocale(QString::fromLocal8Bit(value));
    }
    // With none of the three set, the empty name takes the ordinary fallback to 0409.
    return LanguageIdOfLocale(QString());
}

} // namespace sys
