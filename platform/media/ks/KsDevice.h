#pragma once

#include "platform/com/KsTransport.h"

// The devices behind a kernel-streaming handle live here; the transport that reaches them
// is the platform's.
namespace media::ks {
using com::ks::IoCompletion;
using com::ks::IoRequest;
using com::ks::KsDevice;
} // namespace media::ks
