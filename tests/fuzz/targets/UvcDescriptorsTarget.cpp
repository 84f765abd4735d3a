// The USB descriptors of a camera as sysfs gives them: the extension units found in them.
#include "tests/fuzz/FuzzTarget.h"

#include "platform/media/ks/UvcExtensionUnit.h"

KVALA_FUZZ_TARGET(uvc_descriptors)
{
    const QByteArray descriptors(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<media::ks::UvcExtensionUnit> units = media::ks::findExtensionUnits(descriptors);
    // A unit takes 24 bytes at least, after the 9 of the interface that holds it.
    FUZZ_CHECK(units.isEmpty() || qsizetype(size) >= 9 + 24 * units.size());
    // A walk that stops early keeps what it found: the same bytes with more after them give
    // at least those units, in the same order.
    const QList<media::ks::UvcExtensionUnit> longer = media::ks::findExtensionUnits(descriptors + QByteArray(3, '\x02'));
    FUZZ_CHECK(longer.size() >= units.size());
    for (qsizetype i = 0; i < units.size(); ++i)
        FUZZ_CHECK(longer[i].unitId == units[i].unitId && longer[i].guid == units[i].guid);
}
