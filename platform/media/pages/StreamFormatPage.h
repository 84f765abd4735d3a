#pragma once

#include "platform/com/base/BasePropertyPage.h"
#include "platform/media/graph/DirectShowTypes.h"

#include <QList>

class IAMStreamConfig;

namespace media {

// The format page: the stream configuration's formats (pixel format, size, frame rate),
// the current one selected; Apply makes the chosen one current.
class StreamFormatPage final : public CBasePropertyPage {
public:
    StreamFormatPage();
    static HRESULT create(IPropertyPage** page);

    // How the page names a format in its list, e.g. "YUY2  1280 x 1024  30 fps".
    static QString describe(const AM_MEDIA_TYPE& format);

protected:
    QWidget* CreatePageWidget(QWidget* parent) override;
    HRESULT OnConnect(IUnknown* object) override;
    HRESULT OnDisconnect() override;
    HRESULT OnApplyChanges() override;

private:
    ComPtr<IUnknown> object_; // keeps the configuration below alive
    IAMStreamConfig* config_ = nullptr;
    QList<AM_MEDIA_TYPE> formats_;
    int chosen_ = -1;
    int applied_ = -1;
};

} // namespace media
