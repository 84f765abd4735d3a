#pragma once

#include "GraphFilter.h"

namespace media {

// A video compressor of the catalogue as a filter: one encoder element of its factory.
class EncoderFilter : public GraphFilter {
public:
    EncoderFilter(QString factory, QString friendlyName)
        : factory_(std::move(factory)), friendlyName_(std::move(friendlyName))
    {
    }

    QString filterName() const override { return friendlyName_; }
    const QString& factory() const { return factory_; }

protected:
    GstPtr<GstElement> createElement() override;

private:
    QString factory_;
    QString friendlyName_;
};

} // namespace media
