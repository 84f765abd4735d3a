// The Image Adjustment page, reached through the class registry as the program reaches it,
// on a camera that answers IAMVideoProcAmp from a table.

#include "support/PluginRegistry.h"
#include "support/StackObject.h"

#include "plugin/Resources.h"

#include "platform/com/CameraControlInterfaces.h"
#include "platform/com/DialogTemplate.h"
#include "platform/com/ModuleLoader.h"
#include "platform/com/PropertyPage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The literal is unsigned and too large for a signed 32-bit value, hence the cast. Its top bit is
// set, so FAILED() holds for it.
constexpr HRESULT accessDenied = static_cast<HRESULT>(0x80070005);
constexpr long manual = VideoProcAmp_Flags_Manual;

// One row of the camera's table. The defaults describe a property that reads without error and is
// set by hand, so the constructor names just what differs; designated initializers must keep the
// order of these fields.
struct Property {
    long min = 0;
    long max = 0;
    long step = 1;
    long defaultValue = 0;
    long caps = manual;
    long value = 0;
    long flags = manual;
    // Get and GetRange fail independently, so a test can break one of them while the other still
    // answers.
    HRESULT getResult = S_OK;
    HRESULT rangeResult = S_OK;
};

// (property, value, flags) of one Set.
using Sent = std::tuple<long, long, long>;

// The capture filter's video processing amplifier.
class FakeCamera final : public plugintest::StackObject<IAMVideoProcAmp, IID_IAMVideoProcAmp> {
public:
    // The values differ from the defaults so that a reset shows. Brightness and hue have negative
    // minimums, which tell a track bar position from a camera value: brightness -3 in -10..10
    // stands at -3 - (-10) = 7. An id without an entry is answered with E_PROP_ID_UNSUPPORTED.
    FakeCamera()
    {
        properties[VideoProcAmp_Brightness] = {.min = -10, .max = 10, .defaultValue = 0, .value = -3};
        properties[VideoProcAmp_Contrast] = {.min = 0, .max = 255, .step = 4, .defaultValue = 128, .value = 100};
        properties[VideoProcAmp_Hue] = {.min = -180, .max = 180, .defaultValue = 0, .value = 10};
        properties[VideoProcAmp_Saturation] = {.min = 0, .max = 200, .defaultValue = 64, .value = 70};
        properties[VideoProcAmp_Sharpness] = {.min = 0, .max = 7, .defaultValue = 3, .value = 2};
        properties[VideoProcAmp_Gamma] = {.min = 1, .max = 500, .defaultValue = 100, .value = 220};
        properties[VideoProcAmp_WhiteBalance] = {
            .min = 2800, .max = 6500, .defaultValue = 4600, .caps = VideoProcAmp_Flags_Auto | manual, .value = 5000};
    }

    // A failing `queryResult` turns away the amplifier interface alone; IUnknown is still
    // answered. That path leaves `refs` untouched, so the reference checks hold after a refused
    // connection too.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IAMVideoProcAmp && FAILED(queryResult)) {
            *ppv = nullptr;
            return queryResult;
        }
        return StackObject::QueryInterface(riid, ppv);
    }

    HRESULT GetRange(long property, long* min, long* max, long* step, long* defaultValue, long* caps) override
    {
        // Counted before the lookup, so failed reads count as well.
        ++reads;
        const auto found = properties.find(property);
        if (found == properties.end())
            return E_PROP_ID_UNSUPPORTED;
        const Property& p = found->second;
        // On failure the five outputs stay as the caller left them, so a page that ignores the
        // result gets no usable range from here.
        if (SUCCEEDED(p.rangeResult))
            std::tie(*min, *max, *step, *defaultValue, *caps) = std::tie(p.min, p.max, p.step, p.defaultValue, p.caps);
        return p.rangeResult;
    }
    HRESULT Set(long property, long value, long flags) override
    {
        // Logged before the lookup, so a Set for a property the table lacks would still show in
        // `sent`. The value is stored as given, without a range check, and later Get calls return
        // it.
        sent.emplace_back(property, value, flags);
        const auto found = properties.find(property);
        if (found == properties.end())
            return E_PROP_ID_UNSUPPORTED;
        found->second.value = value;
        found->second.flags = flags;
        return S_OK;
    }
    HRESULT Get(long property, long* value, long* flags) override
    {
        ++reads;
        const auto found = properties.find(property);
        if (found == properties.end())
            return E_PROP_ID_UNSUPPORTED;
        const Property& p = found->second;
        if (SUCCEEDED(p.getResult)) {
            *value = p.value;
            *flags = p.flags;
        }
        return p.getResult;
    }

    std::map<long, Property> properties;
    // In the order of the calls; tests compare the whole vector, so order and repeats both count.
    std::vector<Sent> sent;
    int reads = 0;
    HRESULT queryResult = S_OK;
};

class FakeSite final : public plugintest::StackObject<IPropertyPageSite, IID_IPropertyPageSite> {
public:
    HRESULT OnStatusChange(DWORD flags) override
    {
        // The flags are a bit mask, so the dirty bit is tested by itself. `dirty` counts reports
        // and does not go back when the page becomes clean.
        if (flags & PROPPAGESTATUS_DIRTY)
            ++dirty;
        return S_OK;
    }
    HRESULT GetLocaleID(LCID* locale) override
    {
        *locale = 0;
        return S_OK;
    }

    int dirty = 0;
};

// sendEvent delivers before it returns and does not take ownership, so the events can live on the
// stack and the slider has already moved when the caller checks it.
void pressKey(QWidget* widget, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Holds one page at a time: open() creates and shows it, scroll() and send() drive its dialog,
// close() gives everything back. `page` is a raw pointer that owns one reference, so a test that
// opens a second page has to release the first.
class ImageAdjustmentPage : public testing::Test {
protected:
    void TearDown() override
    {
        // Closing comes before the counts are checked, as an open page may still hold both
        // objects. It does nothing if the test closed the page itself. The one remaining reference
        // is the test's own.
        close();
        EXPECT_EQ(camera.refs, 1u);
        EXPECT_EQ(site.refs, 1u);
    }

    // The page on `camera`, as a property frame opens it.
    void open()
    {
        ASSERT_EQ(CoCreateInstance(CLSID_TestImageAdjustmentPage, nullptr, IID_IPropertyPage,
                                   reinterpret_cast<void**>(&page)),
                  S_OK);
        ASSERT_EQ(page->SetPageSite(&site), S_OK);
        IUnknown* object = &camera;
        ASSERT_EQ(page->SetObjects(1, &object), S_OK);
        activate();
    }

    void activate()
    {
        ASSERT_EQ(page->Activate(&parent, QRect(0, 0, 400, 200), true), S_OK);
        // `parent` has no other direct children, so the first one found is the page's dialog.
        dialog = parent.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(dialog, nullptr);
    }

    void deactivate()
    {
        EXPECT_EQ(page->Deactivate(), S_OK);
        // Cleared so that close() does not deactivate a second time.
        dialog = nullptr;
    }

    // Cancel: the frame lets the page go without applying.
    void close()
    {
        if (!page)
            return;
        if (dialog)
            deactivate();
        // The page has to drop the camera and the site while both are alive; TearDown() then
        // expects each count back at 1.
        page->SetObjects(0, nullptr);
        page->SetPageSite(nullptr);
        // The member is emptied along with the release, so calling close() again returns at once.
        std::exchange(page, nullptr)->Release();
    }

    HWND control(int id) const { return GetDlgItem(dialog, id); }
    // Null if the control is missing or is not a slider.
    QSlider* trackBar(int id) const { return qobject_cast<QSlider*>(control(id)); }
    QString number(int id) const { return GetWindowText(control(id)); }

    LRESULT send(UINT message, std::uint16_t low, std::uint16_t high, HWND window) const
    {
        // For WM_COMMAND the low word is the control id and the high word the notification; for
        // the scroll messages they are the scroll code and the thumb position.
        return SendMessage(dialog, message, MAKEWPARAM(low, high), reinterpret_cast<LPARAM>(window));
    }
    // The thumb is put at `position` without a message, then the track bar reports `code`.
    void scroll(int trackBarId, int position, UINT code) const
    {
        SendMessage(control(trackBarId), TBM_SETPOS, 1, position);
        // The position word stays 0 even for SB_THUMBTRACK, yet the tests expect the value of
        // `position`, so the page has to ask the track bar where the thumb is.
        send(WM_HSCROLL, static_cast<std::uint16_t>(code), 0, control(trackBarId));
    }

    plugintest::PluginRegistry registry;
    FakeCamera camera;
    FakeSite site;
    QWidget parent;
    IPropertyPage* page = nullptr;
    HWND dialog = nullptr;
};

TEST_F(ImageAdjustmentPage, TrackBarsStartAtZeroAndDraggingSendsTheValue)
{
    struct Row {
        long property;
        int trackBar;
        int edit;
        int maximum;  // of the track bar, which starts at 0
        int position; // after activation
        int step;
        int dragTo;
        long sent;
    };
    // Brightness spans 10 - (-10) = 20 positions, and dragging to 12 sends 12 + (-10) = 2.
    // Contrast starts at 0, so there position and value agree.
    const Row rows[] = {
        {VideoProcAmp_Brightness, IDC_BRIGHTNESS_TRACKBAR, IDC_BRIGHTNESS_EDIT, 20, 7, 1, 12, 2},
        {VideoProcAmp_Contrast, IDC_CONTRAST_TRACKBAR, IDC_CONTRAST_EDIT, 255, 100, 4, 200, 200},
    };
    open();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.property);
        QSlider* slider = trackBar(row.trackBar);
        ASSERT_NE(slider, nullptr);
        EXPECT_TRUE(slider->isEnabled());
        EXPECT_EQ(slider->minimum(), 0);
        EXPECT_EQ(slider->maximum(), row.maximum);
        EXPECT_EQ(slider->value(), row.position);
        EXPECT_EQ(slider->pageStep(), row.step);
        EXPECT_EQ(slider->singleStep(), row.step);
        EXPECT_EQ(number(row.edit), QString::number(camera.properties[row.property].value));

        // Dragging: every move and the end of scrolling reach the camera; the thumb
        // position in between repeats the last move and is not sent.
        camera.sent.clear();
        // Both rows share one page and one site, so the count carries over from the first row.
        const int dirtyBefore = site.dirty;
        // Qt reports a slider move as dragging just while the slider is held down, so the position
        // is set between press and release.
        slider->setSliderDown(true);
        slider->setSliderPosition(row.dragTo);
        slider->setSliderDown(false);
        EXPECT_EQ(camera.sent, (std::vector<Sent>{{row.property, row.sent, manual}, {row.property, row.sent, manual}}));
        EXPECT_EQ(number(row.edit), QString::number(row.sent));
        EXPECT_GT(site.dirty, dirtyBefore);
        EXPECT_EQ(page->IsPageDirty(), S_OK);
    }
}

TEST_F(ImageAdjustmentPage, OnlyMovingAndEndingScrollCodesReachTheCamera)
{
    struct Row {
        UINT code;
        bool sends;
    };
    const Row rows[] = {
        {SB_LINEUP, true},         {SB_LINEDOWN, true}, {SB_PAGEUP, true},
        {SB_PAGEDOWN, true},       {SB_THUMBTRACK, true}, {SB_ENDSCROLL, true},
        {SB_THUMBPOSITION, false}, {SB_TOP, false},      {SB_BOTTOM, false},
    };
    open();
    for (const Row& row : rows) {
        camera.sent.clear();
        // Position 15 means 15 + (-10) = 5. The thumb is already at 15 from the second row on, yet
        // a sending code must still produce a Set: the page may not skip a value because it is
        // unchanged.
        scroll(IDC_BRIGHTNESS_TRACKBAR, 15, row.code);
        const std::vector<Sent> expected =
            row.sends ? std::vector<Sent>{{VideoProcAmp_Brightness, 5, manual}} : std::vector<Sent>{};
        EXPECT_EQ(camera.sent, expected) << "scroll code " << row.code;
    }

    // Home and End move the thumb with no end of scrolling after them.
    camera.sent.clear();
    // The loop left the thumb at 15, so Home and End each really move it.
    QSlider* slider = trackBar(IDC_BRIGHTNESS_TRACKBAR);
    pressKey(slider, Qt::Key_Home);
    EXPECT_EQ(slider->value(), 0);
    pressKey(slider, Qt::Key_End);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_TRUE(camera.sent.empty());
}

TEST_F(ImageAdjustmentPage, DefaultResetsEveryPropertyWhoseRangeWasRead)
{
    // White balance and gamma have no controls on the page, yet are reset with the rest
    // when the camera reports them; hue cannot be read and stays as it is.
    for (const bool gammaRangeFails : {false, true}) {
        SCOPED_TRACE(gammaRangeFails);
        // Restores the table, empties `sent` and also sets `refs` back to 1. That is correct only
        // while no page holds the camera, which is why each round ends with close().
        camera = FakeCamera();
        // The range of hue can still be read; failing Get is enough to leave it out of the reset.
        camera.properties[VideoProcAmp_Hue].getResult = E_PROP_ID_UNSUPPORTED;
        if (gammaRangeFails)
            camera.properties[VideoProcAmp_Gamma].rangeResult = E_PROP_ID_UNSUPPORTED;
        open();

        // click() does nothing on a disabled button, so this also needs the button to be enabled.
        qobject_cast<QPushButton*>(control(IDC_DEFAULT))->click();

        // The comparison is ordered: gamma, when present, comes last, after white balance. White
        // balance goes out with the manual flag although it could also run automatically.
        std::vector<Sent> expected = {
            {VideoProcAmp_Brightness, 0, manual}, {VideoProcAmp_Contrast, 128, manual},
            {VideoProcAmp_Saturation, 64, manual}, {VideoProcAmp_Sharpness, 3, manual},
            {VideoProcAmp_WhiteBalance, 4600, manual},
        };
        if (!gammaRangeFails)
            expected.emplace_back(VideoProcAmp_Gamma, 100, manual);
        EXPECT_EQ(camera.sent, expected);
        // The default 0 lies 10 above the minimum of -10.
        EXPECT_EQ(trackBar(IDC_BRIGHTNESS_TRACKBAR)->value(), 10);
        EXPECT_EQ(number(IDC_BRIGHTNESS_EDIT), "0");
        EXPECT_EQ(trackBar(IDC_CONTRAST_TRACKBAR)->value(), 128);
        EXPECT_EQ(number(IDC_CONTRAST_EDIT), "128");
        close();
    }
}

TEST_F(ImageAdjustmentPage, APropertyThatCannotBeReadKeepsItsControlsDisabledAndIdle)
{
    struct Row {
        const char* what;
        HRESULT getResult;
        HRESULT rangeResult;
    };
    // Either failure alone must disable the controls.
    const Row rows[] = {
        {"value", E_DEVICE_NOT_CONNECTED, S_OK},
        {"range", S_OK, E_PROP_ID_UNSUPPORTED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        camera = FakeCamera();
        camera.properties[VideoProcAmp_Saturation].getResult = row.getResult;
        camera.properties[VideoProcAmp_Saturation].rangeResult = row.rangeResult;
        open();

        for (int id : {IDC_SATURATION_LABEL, IDC_SATURATION_TRACKBAR, IDC_SATURATION_EDIT})
            EXPECT_FALSE(control(id)->isEnabled()) << id;
        // The neighbouring property shows that the failure does not spread.
        for (int id : {IDC_SHARPNESS_LABEL, IDC_SHARPNESS_TRACKBAR, IDC_SHARPNESS_EDIT})
            EXPECT_TRUE(control(id)->isEnabled()) << id;

        camera.sent.clear();
        // Sent straight to the dialog, which a disabled control does not prevent, so the page
        // itself has to ignore the property. Default may reset the others; only saturation must be
        // absent.
        scroll(IDC_SATURATION_TRACKBAR, 50, SB_ENDSCROLL);
        send(WM_COMMAND, IDC_DEFAULT, BN_CLICKED, control(IDC_DEFAULT));
        for (const Sent& sent : camera.sent)
            EXPECT_NE(std::get<0>(sent), VideoProcAmp_Saturation);
        close();
    }
}

TEST_F(ImageAdjustmentPage, MessagesWithoutAControlReachNoEditor)
{
    open();
    // White balance and gamma have no controls: a message naming no window must not
    // switch their automatic mode off or move them.
    EXPECT_EQ(send(WM_COMMAND, IDC_WHITEBALANCE_AUTO, BN_CLICKED, nullptr), 1);
    EXPECT_EQ(send(WM_COMMAND, IDC_GAMMA_EDIT, EN_CHANGE, nullptr), 1);
    // The code is one that sends when a track bar is named, so the missing window alone makes the
    // difference.
    EXPECT_EQ(send(WM_HSCROLL, SB_THUMBTRACK, 3, nullptr), 1);
    EXPECT_EQ(send(WM_VSCROLL, SB_ENDSCROLL, 0, nullptr), 1);
    EXPECT_TRUE(camera.sent.empty());
    EXPECT_EQ(site.dirty, 0);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
}

TEST_F(ImageAdjustmentPage, DeactivatingIsQuietAndActivatingAgainReadsTheCameraAfresh)
{
    open();
    // Letting the page go sends the camera nothing.
    deactivate();
    EXPECT_TRUE(camera.sent.empty());

    // Changed behind the page's back while it is inactive. The objects are not set again, so the
    // page must keep the camera and read it anew: 4 + 10 = 14.
    camera.properties[VideoProcAmp_Brightness].value = 4;
    activate();
    EXPECT_EQ(trackBar(IDC_BRIGHTNESS_TRACKBAR)->value(), 14);
    EXPECT_EQ(number(IDC_BRIGHTNESS_EDIT), "4");
    scroll(IDC_BRIGHTNESS_TRACKBAR, 11, SB_ENDSCROLL);
    // `sent` was never cleared, so this also shows that neither activation sent anything. Position
    // 11 gives 11 - 10 = 1.
    EXPECT_EQ(camera.sent, (std::vector<Sent>{{VideoProcAmp_Brightness, 1, manual}}));
}

TEST_F(ImageAdjustmentPage, ApplyLeavesTheCameraAloneAndCancelKeepsTheNewValue)
{
    open();
    // Hue starts at -180, so position 200 is 20 and position 100 further down is -80.
    scroll(IDC_HUE_TRACKBAR, 200, SB_ENDSCROLL);
    ASSERT_EQ(camera.sent, (std::vector<Sent>{{VideoProcAmp_Hue, 20, manual}}));
    ASSERT_EQ(page->IsPageDirty(), S_OK);

    // Opening has already read the camera, so Apply is measured against the count at this point.
    const int readsBefore = camera.reads;
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    EXPECT_EQ(camera.sent.size(), 1u);
    EXPECT_EQ(camera.reads, readsBefore);

    // Cancel after another move puts nothing back.
    scroll(IDC_HUE_TRACKBAR, 100, SB_ENDSCROLL);
    close();
    EXPECT_EQ(camera.sent.back(), Sent(VideoProcAmp_Hue, -80, manual));
    // Two moves, two Sets: neither Apply nor closing added one.
    EXPECT_EQ(camera.sent.size(), 2u);
    EXPECT_EQ(camera.properties[VideoProcAmp_Hue].value, -80);
}

TEST_F(ImageAdjustmentPage, ConnectsOnlyToAnObjectWithTheVideoProcAmp)
{
    struct Row {
        HRESULT query;
        HRESULT disconnect;
    };
    // SetObjects must pass on the camera's own error code, and disconnecting a page that never
    // connected answers E_UNEXPECTED.
    const Row rows[] = {{S_OK, S_OK}, {E_NOINTERFACE, E_UNEXPECTED}, {accessDenied, E_UNEXPECTED}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        camera.queryResult = row.query;
        ASSERT_EQ(CoCreateInstance(CLSID_TestImageAdjustmentPage, nullptr, IID_IPropertyPage,
                                   reinterpret_cast<void**>(&page)),
                  S_OK);
        PROPPAGEINFO info;
        EXPECT_EQ(page->GetPageInfo(&info), S_OK);
        EXPECT_EQ(info.pszTitle, "Image Adjustment");

        IUnknown* object = &camera;
        EXPECT_EQ(page->SetObjects(1, &object), row.query);
        EXPECT_EQ(page->SetObjects(0, nullptr), row.disconnect);
        // Holds for every row: a refused connection must not leak a reference, and a successful
        // one is given back by SetObjects(0, nullptr).
        EXPECT_EQ(camera.refs, 1u);
        // Leaves `page` null for the next round and for TearDown().
        std::exchange(page, nullptr)->Release();
    }
}

} // namespace
