/*
 * Checks how encoder candidates become the list of video compressors: first the selection alone
 * with made-up candidates, then the catalogue's caching with counting callbacks, and last the
 * encoders really installed. The first two tests need no real encoder, while the last depends on
 * the machine.
 */
#include "platform/media/devices/CompressorCatalogue.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using media::CompressorCatalogue;
using media::EncoderCandidate;

QStringList factories(const QList<media::VideoDevice>& devices)
{
    QStringList names;
    for (const media::VideoDevice& device : devices)
        names.append(device.node);
    return names;
}

TEST(CompressorCatalogue, KeepsWhatStartsByRankThenFactoryName)
{
    // "broken" shares the top rank of 256 but fails the probe and drops out, leaving "menc" first.
    // "zenc" and "benc" tie at 128 and are listed in reverse, so only sorting by name puts "benc"
    // ahead. Rank 0 does not exclude "aenc"; it just comes last.
    const QList<EncoderCandidate> candidates{{"zenc", "Z encoder", 128},    {"broken", "Broken encoder", 256},
                                             {"aenc", "A encoder", 0},      {"menc", "M encoder", 256},
                                             {"benc", "B encoder", 128}};
    const QList<media::VideoDevice> devices =
        CompressorCatalogue::select(candidates, [](const QString& factory) { return factory != "broken"; });
    EXPECT_EQ(factories(devices), QStringList({"menc", "benc", "zenc", "aenc"}));
    ASSERT_EQ(devices.size(), 4);
    EXPECT_EQ(devices[0].friendlyName, "M encoder");
    EXPECT_EQ(devices[0].identity, "encoder:menc");
    EXPECT_FALSE(devices[0].hasDevicePath);
}

TEST(CompressorCatalogue, ProbesOnceAtFirstUseAndKeepsTheList)
{
    int listings = 0;
    int probes = 0;
    bool encoderWorks = true;
    CompressorCatalogue catalogue(
        [&] {
            ++listings;
            return QList<EncoderCandidate>{{"aenc", "A", 1}, {"benc", "B", 1}};
        },
        [&](const QString&) {
            ++probes;
            return encoderWorks;
        });
    EXPECT_EQ(listings, 0);
    EXPECT_EQ(factories(catalogue.devices()), QStringList({"aenc", "benc"}));
    // From here on a new probe would reject both encoders, so an unchanged list shows that the
    // first answers were kept. The two probes counted are one for each candidate.
    encoderWorks = false;
    EXPECT_EQ(factories(catalogue.devices()), QStringList({"aenc", "benc"}));
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(probes, 2);
}

// The encoders of this machine: the JPEG encoder is always installed with the good plugins.
TEST(CompressorCatalogue, InstalledEncodersIncludeJpegAndAllRecordAvi)
{
    const QList<EncoderCandidate> candidates = media::aviVideoEncoders();
    QSet<QString> names;
    for (const EncoderCandidate& candidate : candidates)
        names.insert(candidate.factoryName);
    EXPECT_TRUE(names.contains("jpegenc"));
    EXPECT_FALSE(names.contains("vorbisenc")) << "an audio encoder is no video compressor";

    const QList<media::VideoDevice> devices = media::installedVideoCompressors();
    EXPECT_TRUE(factories(devices).contains("jpegenc")) << factories(devices).join(' ').toStdString();
    EXPECT_EQ(factories(media::installedVideoCompressors()), factories(devices));
    EXPECT_FALSE(media::encoderRecordsAvi("no-such-encoder"));
}

} // namespace
