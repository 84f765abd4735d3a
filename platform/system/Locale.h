#pragma once

#include <QString>

namespace sys {

// The Windows language identifier of the user's locale, as the four upper-case hexadecimal
// digits the language choice compares ("0409", "0C07"). The locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, as the C library chooses it for messages.
QString LocaleLanguageId();

// The Windows language identifier of one POSIX locale name such as "de_AT.UTF-8@euro".
// The encoding and modifier are ignored; a bare language, or a country the table does not
// know, gives the language's main country ("zh" is 0804, "de_BE" 0407); "C", "POSIX", an
// empty name or an unknown language give 0409, the identifier of plain English.
QString LanguageIdOfLocale(const QString& localeName);

} // namespace sys
