#pragma once

#include "platform/com/base/BasePropertyPage.h"
#include "platform/com/CameraControlInterfaces.h"

#include <QPointer>

#include <vector>

class QCheckBox;
class QLabel;
class QSlider;

namespace media {

// The camera's standard controls page: a slider, its value and an "Auto" box for each
// picture control the camera has and for exposure. Changes reach the camera on Apply.
class VideoProcAmpPage final : public CBasePropertyPage {
public:
    VideoProcAmpPage();
    static HRESULT create(IPropertyPage** page);

protected:
    QWidget* CreatePageWidget(QWidget* parent) override;
    HRESULT OnConnect(IUnknown* object) override;
    HRESULT OnDisconnect() override;
    HRESULT OnApplyChanges() override;

private:
    struct Row {
        QString name; // object-name prefix, so language files can address the row
        QString caption;
        bool cameraControl = false; // IAMCameraControl, else IAMVideoProcAmp
        long property = 0;
        long min = 0, max = 0, step = 1, defaultValue = 0, capsFlags = 0;
        long value = 0;
        bool automatic = false;
        // What the camera was last told (or read), so Apply sends only what changed.
        long appliedValue = 0;
        bool appliedAutomatic = false;
        QPointer<QSlider> slider;
        QPointer<QLabel> valueLabel;
        QPointer<QCheckBox> autoBox;
    };

    void sliderMoved(Row& row, int position);
    void autoToggled(Row& row, bool automatic);
    void setToDefaults();

    ComPtr<IAMVideoProcAmp> procAmp_;
    ComPtr<IAMCameraControl> cameraControl_;
    std::vector<Row> rows_;
};

} // namespace media
