/*
 * Lists the video formats a capture stream offers and sets the picked one on it. OnConnect reads
 * the formats into formats_, CreatePageWidget fills the list from them, so the connection has to
 * come first, and OnApplyChanges passes the selected entry to the stream configuration. The list
 * row, chosen_ and applied_ are all indexes into formats_, with -1 for no selection.
 */
#include "StreamFormatPage.h"

#include "CameraPropertyPages.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/graph/GraphInterfaces.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cmath>

namespace media {
namespace {

bool sameFormat(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b)
{
    return a.subtype == b.subtype && a.formattype == b.formattype &&
           a.videoInfo.bmiHeader.biWidth == b.videoInfo.bmiHeader.biWidth &&
           a.videoInfo.bmiHeader.biHeight == b.videoInfo.bmiHeader.biHeight &&
           a.videoInfo.AvgTimePerFrame == b.videoInfo.AvgTimePerFrame;
}

QString pixelFormatName(const GUID& subtype)
{
    if (subtype == MEDIASUBTYPE_RGB24)
        return "RGB24";
    // FourCC subtypes differ only in Data1, so with it cleared they all equal the subtype of code
    // 0.
    GUID base = subtype;
    base.Data1 = 0;
    if (base != mediaSubtypeFromFourCC(0))
        return "?";
    QString name;
    // The low byte holds the first character: 0x32595559 reads as YUY2.
    for (int shift = 0; shift < 32; shift += 8) {
        const char c = static_cast<char>((subtype.Data1 >> shift) & 0xFF);
        name += (c >= 0x20 && c < 0x7F) ? QChar(c) : QChar('?');
    }
    return name.trimmed();
}

} // namespace

StreamFormatPage::StreamFormatPage() : CBasePropertyPage("Stream Format page", nullptr, "Stream Format") {}

HRESULT StreamFormatPage::create(IPropertyPage** page)
{
    if (!page)
        return E_POINTER;
    auto* created = new StreamFormatPage;
    created->NonDelegatingAddRef();
    *page = created;
    return S_OK;
}

QString StreamFormatPage::describe(const AM_MEDIA_TYPE& format)
{
    const BITMAPINFOHEADER& header = format.videoInfo.bmiHeader;
    QString text = QString("%1  %2 x %3")
                       .arg(pixelFormatName(format.subtype))
                       .arg(header.biWidth)
                       .arg(std::abs(header.biHeight));
    // Frame times count 100 ns units: 333333 gives 30.00003, shown as 30 with four digits. Zero
    // would divide by zero, so the rate is left out.
    if (format.videoInfo.AvgTimePerFrame > 0) {
        const double fps = 1e7 / static_cast<double>(format.videoInfo.AvgTimePerFrame);
        text += QString("  %1 fps").arg(fps, 0, 'g', 4);
    }
    return text;
}

HRESULT StreamFormatPage::OnConnect(IUnknown* object)
{
    // Clearing first means a failure below leaves the page empty instead of showing the previous
    // object's formats.
    OnDisconnect();
    ComPtr<IStreamConfigAccess> access;
    if (const HRESULT hr = object->QueryInterface(IID_IStreamConfigAccess, access.putVoid()); FAILED(hr))
        return hr;
    IAMStreamConfig* config = access->StreamConfig();
    if (!config)
        return E_UNEXPECTED;

    int count = 0;
    if (const HRESULT hr = config->GetNumberOfCapabilities(&count); FAILED(hr))
        return hr;
    QList<AM_MEDIA_TYPE> formats;
    // Skipped entries make list rows differ from capability indexes, which is why whole formats
    // are stored and later passed to SetFormat.
    for (int i = 0; i < count; ++i) {
        AM_MEDIA_TYPE format;
        if (config->GetStreamCaps(i, &format) == S_OK && format.formattype == FORMAT_VideoInfo)
            formats.append(format);
    }
    if (formats.isEmpty())
        return VFW_E_NOT_FOUND;

    AM_MEDIA_TYPE current;
    // Stays -1 when the current format is not among those listed; the page then opens with no row
    // selected.
    int currentIndex = -1;
    if (SUCCEEDED(config->GetFormat(&current)))
        for (int i = 0; i < formats.size() && currentIndex < 0; ++i)
            if (sameFormat(formats.at(i), current))
                currentIndex = i;

    object_ = ComPtr<IUnknown>(object);
    config_ = config;
    formats_ = formats;
    chosen_ = applied_ = currentIndex;
    return S_OK;
}

HRESULT StreamFormatPage::OnDisconnect()
{
    formats_.clear();
    // This plain pointer is only good while object_ holds its reference, so it is cleared before
    // the release.
    config_ = nullptr;
    object_.reset();
    chosen_ = applied_ = -1;
    return S_OK;
}

QWidget* StreamFormatPage::CreatePageWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* caption = new QLabel("Output format:", page);
    caption->setObjectName("Format_Label");
    auto* list = new QListWidget(page);
    list->setObjectName("Format_List");
    for (const AM_MEDIA_TYPE& format : std::as_const(formats_))
        list->addItem(describe(format));
    // Selected before the signal is connected, so the initial row does not mark the page dirty.
    list->setCurrentRow(chosen_);
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + 24);
    QObject::connect(list, &QListWidget::currentRowChanged, page, [this](int row) {
        if (row < 0 || row == chosen_)
            return;
        chosen_ = row;
        SetDirty();
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(caption);
    layout->addWidget(list);
    return page;
}

HRESULT StreamFormatPage::OnApplyChanges()
{
    if (!config_ || chosen_ < 0 || chosen_ >= formats_.size() || chosen_ == applied_)
        return S_OK;
    const HRESULT hr = config_->SetFormat(formats_.at(chosen_));
    // applied_ moves only on success, so a refused format is sent again on the next Apply.
    if (SUCCEEDED(hr))
        applied_ = chosen_;
    return hr;
}

} // namespace media
