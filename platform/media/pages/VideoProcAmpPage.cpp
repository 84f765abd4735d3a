/*
 * Lets the user adjust a camera's picture controls and exposure, and writes the changes back on
 * Apply. OnConnect reads ranges and current values into rows_, and CreatePageWidget then builds
 * one line of widgets per row. The slider and box handlers edit only the rows and mark the page
 * dirty; OnApplyChanges sends the rows that differ from their applied copies and stops at the
 * first failure.
 */
#include "VideoProcAmpPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace media {
namespace {

struct ControlEntry {
    const char* name;
    const char* caption;
    bool cameraControl;
    long property;
};

// The order here is the order of the lines on the page. Property numbers of the two interfaces
// overlap, so a number has meaning only together with its cameraControl flag.
constexpr ControlEntry kControls[] = {
    {"Brightness", "Brightness", false, VideoProcAmp_Brightness},
    {"Contrast", "Contrast", false, VideoProcAmp_Contrast},
    {"Hue", "Hue", false, VideoProcAmp_Hue},
    {"Saturation", "Saturation", false, VideoProcAmp_Saturation},
    {"Sharpness", "Sharpness", false, VideoProcAmp_Sharpness},
    {"Gamma", "Gamma", false, VideoProcAmp_Gamma},
    {"WhiteBalance", "White Balance", false, VideoProcAmp_WhiteBalance},
    {"Exposure", "Exposure", true, CameraControl_Exposure},
};

// Sliders work in int, while long is 64 bits wide on some platforms; a larger value is held at the
// int limit instead of wrapping.
int toSliderInt(long value)
{
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

VideoProcAmpPage::VideoProcAmpPage() : CBasePropertyPage("Video Proc Amp page", nullptr, "Video Proc Amp") {}

HRESULT VideoProcAmpPage::create(IPropertyPage** page)
{
    if (!page)
        return E_POINTER;
    auto* created = new VideoProcAmpPage;
    created->NonDelegatingAddRef();
    *page = created;
    return S_OK;
}

HRESULT VideoProcAmpPage::OnConnect(IUnknown* object)
{
    rows_.clear();
    // One of the two interfaces is enough. With IAMVideoProcAmp alone, exposure is left out and
    // the picture controls still appear.
    object->QueryInterface(IID_IAMVideoProcAmp, procAmp_.putVoid());
    object->QueryInterface(IID_IAMCameraControl, cameraControl_.putVoid());
    if (!procAmp_ && !cameraControl_)
        return E_NOINTERFACE;

    HRESULT lastFailure = E_PROP_ID_UNSUPPORTED;
    for (const ControlEntry& entry : kControls) {
        Row row;
        row.name = entry.name;
        row.caption = entry.caption;
        row.cameraControl = entry.cameraControl;
        row.property = entry.property;
        long flags = 0;
        // Starts as a failure, so an entry whose interface is missing reaches neither branch and
        // is skipped below.
        HRESULT hr = E_NOINTERFACE;
        if (entry.cameraControl && cameraControl_) {
            hr = cameraControl_->GetRange(row.property, &row.min, &row.max, &row.step, &row.defaultValue,
                                          &row.capsFlags);
            if (SUCCEEDED(hr))
                hr = cameraControl_->Get(row.property, &row.value, &flags);
        } else if (!entry.cameraControl && procAmp_) {
            hr = procAmp_->GetRange(row.property, &row.min, &row.max, &row.step, &row.defaultValue, &row.capsFlags);
            if (SUCCEEDED(hr))
                hr = procAmp_->Get(row.property, &row.value, &flags);
        }
        if (FAILED(hr)) {
            lastFailure = hr;
            continue;
        }
        // sliderMoved divides by the step, so a reported step of zero or less is raised to 1.
        row.step = std::max(row.step, 1L);
        row.value = std::clamp(row.value, row.min, row.max);
        // The automatic and manual flags have the same values in both interfaces, so the
        // IAMVideoProcAmp constants also serve exposure.
        row.automatic = (flags & VideoProcAmp_Flags_Auto) != 0;
        // Copied after the clamp, so pulling a reported value into range does not by itself count
        // as a change to send.
        row.appliedValue = row.value;
        row.appliedAutomatic = row.automatic;
        rows_.push_back(row);
    }
    if (rows_.empty()) {
        // Nothing to show: a camera without controls, or one that went away.
        procAmp_.reset();
        cameraControl_.reset();
        return lastFailure;
    }
    return S_OK;
}

HRESULT VideoProcAmpPage::OnDisconnect()
{
    // With no rows left, the index test in the widget handlers fails, so widgets that outlive the
    // connection do nothing.
    rows_.clear();
    procAmp_.reset();
    cameraControl_.reset();
    return S_OK;
}

QWidget* VideoProcAmpPage::CreatePageWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* grid = new QGridLayout;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        Row& row = rows_[index];
        const int line = grid->rowCount();
        auto* caption = new QLabel(row.caption, page);
        caption->setObjectName(row.name + "_Label");
        auto* slider = new QSlider(Qt::Horizontal, page);
        slider->setObjectName(row.name + "_Slider");
        slider->setRange(toSliderInt(row.min), toSliderInt(row.max));
        slider->setSingleStep(toSliderInt(row.step));
        // A tenth of the range, but at least one step: 2800 to 6500 by 10 pages by 370, and 0 to
        // 10 by 1 pages by 1.
        slider->setPageStep(toSliderInt(std::max(row.step, (row.max - row.min) / 10)));
        // Value and box state are set before the signals are connected, so building the page does
        // not make it dirty.
        slider->setValue(toSliderInt(row.value));
        slider->setEnabled(!row.automatic);
        slider->setMinimumWidth(160);
        auto* value = new QLabel(QString::number(row.value), page);
        value->setObjectName(row.name + "_Value");
        // Room for the longer of the two end values keeps the columns from shifting as the number
        // changes.
        value->setMinimumWidth(std::max(value->fontMetrics().horizontalAdvance(QString::number(row.min)),
                                        value->fontMetrics().horizontalAdvance(QString::number(row.max))));
        auto* autoBox = new QCheckBox("Auto", page);
        autoBox->setObjectName(row.name + "_Auto");
        autoBox->setChecked(row.automatic);
        // A control the camera can only run by itself keeps its box ticked.
        autoBox->setEnabled((row.capsFlags & VideoProcAmp_Flags_Auto) && (row.capsFlags & VideoProcAmp_Flags_Manual));
        grid->addWidget(caption, line, 0);
        grid->addWidget(slider, line, 1);
        grid->addWidget(value, line, 2);
        grid->addWidget(autoBox, line, 3);

        // These pointers turn null when the widgets are destroyed, which is why the methods below
        // test them before use.
        row.slider = slider;
        row.valueLabel = value;
        row.autoBox = autoBox;
        // By index: the rows are read afresh whenever the page gets its object.
        QObject::connect(slider, &QSlider::valueChanged, page, [this, index](int position) {
            if (index < rows_.size())
                sliderMoved(rows_[index], position);
        });
        QObject::connect(autoBox, &QCheckBox::toggled, page, [this, index](bool on) {
            if (index < rows_.size())
                autoToggled(rows_[index], on);
        });
    }

    auto* defaults = new QPushButton("Default", page);
    defaults->setObjectName("Default_Btn");
    QObject::connect(defaults, &QPushButton::clicked, page, [this] { setToDefaults(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(defaults);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

void VideoProcAmpPage::sliderMoved(Row& row, int position)
{
    // The camera only takes whole steps; keep the slider on one, as a driver would round.
    const long steps = (position - row.min + row.step / 2) / row.step;
    // With min 2800 and step 10, position 4604 gives (1804 + 5) / 10 = 180 steps, so 4600, while
    // 4605 gives 4610. The cap matters when the range is no whole number of steps: for 0 to 10 by
    // 4, position 10 rounds to 12 and is held at 10.
    const long snapped = std::min(row.min + steps * row.step, row.max);
    if (snapped != position) {
        row.slider->setValue(toSliderInt(snapped)); // comes back here with the snapped value
        return;
    }
    // A short drag that springs back to the current step ends here, leaving the page's dirty state
    // alone.
    if (snapped == row.value)
        return;
    row.value = snapped;
    if (row.valueLabel)
        row.valueLabel->setText(QString::number(row.value));
    SetDirty();
}

void VideoProcAmpPage::autoToggled(Row& row, bool automatic)
{
    // The slider value is kept while automatic is on: it is still sent with the automatic flag and
    // is there again when the box is cleared.
    row.automatic = automatic;
    if (row.slider)
        row.slider->setEnabled(!automatic);
    SetDirty();
}

void VideoProcAmpPage::setToDefaults()
{
    // Going through the sliders lets sliderMoved update value, label and dirty state; a default
    // equal to the current position changes nothing. The Auto boxes keep their state, and the
    // camera hears of it only on Apply.
    for (Row& row : rows_)
        if (row.slider)
            row.slider->setValue(toSliderInt(row.defaultValue));
}

HRESULT VideoProcAmpPage::OnApplyChanges()
{
    for (Row& row : rows_) {
        // Compares with the applied state, not with the dirty mark: a box ticked and cleared again
        // sends nothing.
        if (row.value == row.appliedValue && row.automatic == row.appliedAutomatic)
            continue;
        const long flags = row.automatic ? VideoProcAmp_Flags_Auto : VideoProcAmp_Flags_Manual;
        // The pointer used is set, because OnConnect adds a row only after that same interface has
        // answered for it.
        const HRESULT hr = row.cameraControl ? cameraControl_->Set(row.property, row.value, flags)
                                             : procAmp_->Set(row.property, row.value, flags);
        // Rows sent before the failure are already recorded as applied, so the next Apply resumes
        // with the one that failed.
        if (FAILED(hr))
            return hr;
        row.appliedValue = row.value;
        row.appliedAutomatic = row.automatic;
    }
    return S_OK;
}

} // namespace media
