// The Video Setting page, reached through the class registry as the program reaches it:
// the lists it fills from the driver's registry settings, the vendor properties it sends
// on Apply and the "STOPRUN" messages the application receives after them.

#include "support/PluginRegistry.h"
#include "support/StackObject.h"

#include "plugin/CustomCameraProp.h"
#include "plugin/Resources.h"

#include "platform/com/DialogTemplate.h"
#include "platform/com/KsProperty.h"
#include "platform/com/ModuleLoader.h"
#include "platform/com/PropertyPage.h"
#include "platform/com/WindowMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAreArray;
using Log = std::vector<std::string>;

// The driver refusing a request.
constexpr HRESULT refused = HRESULT_FROM_WIN32(50);

std::string request(ULONG id, const ULONG data[4])
{
    return "set " + std::to_string(id) + ": " + std::to_string(data[0]) + " " + std::to_string(data[1]) + " "
           + std::to_string(data[2]) + " " + std::to_string(data[3]);
}

// The requests as the log shows them: the value, the rest of the data zero.
std::string sent(ULONG id, ULONG value)
{
    const ULONG data[4] = {value, 0, 0, 0};
    return request(id, data);
}

const std::string stopRun = "STOPRUN 1 0";

// The camera object the page edits: logs every set and refuses the one it is told to.
class FakeCamera final : public plugintest::StackObject<ICustomCameraProp, IID_ICustomCameraProp> {
public:
    explicit FakeCamera(Log& log) : m_log(log) {}

    HRESULT GetFirmwareVersion(ULONG* version) override
    {
        *version = 0x0102;
        return S_OK;
    }
    HRESULT GetCameraProperty(ULONG, ULONG[4]) override { return E_NOTIMPL; }
    HRESULT SetCameraProperty(ULONG id, ULONG data[4]) override
    {
        m_log.push_back(request(id, data));
        return refusedId == id ? refused : S_OK;
    }

    std::optional<ULONG> refusedId;

private:
    Log& m_log;
};

class FakeSite final : public plugintest::StackObject<IPropertyPageSite, IID_IPropertyPageSite> {
public:
    HRESULT OnStatusChange(DWORD flags) override
    {
        dirtyReports += (flags & PROPPAGESTATUS_DIRTY) ? 1 : 0;
        return S_OK;
    }
    HRESULT GetLocaleID(LCID* locale) override
    {
        *locale = LOCALE_USER_DEFAULT;
        return S_OK;
    }

    int dirtyReports = 0;
};

// The application window that owns the property frame. It logs the window messages it
// receives; "STOPRUN" by the id it registers itself, so a plug-in that disagreed on the
// id would show up as an unknown message.
class OwnerWindow final : public QWidget {
public:
    explicit OwnerWindow(Log& log) : m_log(log), m_stopRun(RegisterWindowMessage(QStringLiteral("STOPRUN"))) {}

protected:
    bool event(QEvent* event) override
    {
        if (com::WindowMessageEvent* message = com::asWindowMessage(event)) {
            const std::string name =
                message->message() == m_stopRun ? "STOPRUN" : "message " + std::to_string(message->message());
            m_log.push_back(name + " " + std::to_string(message->wParam()) + " " + std::to_string(message->lParam()));
            return true;
        }
        return QWidget::event(event);
    }

private:
    Log& m_log;
    UINT m_stopRun;
};

// One page on a fake camera, shown in the page area of a frame whose owner logs the
// messages it gets; the camera's requests go to the same log, so the order shows.
class PageHarness {
public:
    PageHarness() : frame(new QWidget(&owner, Qt::Window)), pageArea(new QWidget(frame)) {}

    ~PageHarness()
    {
        if (page) {
            page->Deactivate();
            page->SetObjects(0, nullptr);
            page->SetPageSite(nullptr);
            page.reset();
        }
        EXPECT_EQ(camera.refs, 1u) << "the page still holds the camera";
    }

    // Makes the page with `registrySections` as the driver's settings and shows it.
    void open(const QByteArray& registrySections)
    {
        registry.emplace(registrySections);
        ASSERT_EQ(CoCreateInstance(CLSID_TestVideoSettingPage, nullptr, IID_IPropertyPage, page.putVoid()), S_OK);
        ASSERT_EQ(page->SetPageSite(&site), S_OK);
        IUnknown* object = &camera;
        ASSERT_EQ(page->SetObjects(1, &object), S_OK);
        ASSERT_EQ(page->Activate(pageArea, QRect(0, 0, 400, 200), true), S_OK);
        dialog = pageArea->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(dialog);
    }

    QComboBox* list(int id) const { return qobject_cast<QComboBox*>(GetDlgItem(dialog, id)); }
    bool flipped() const { return qobject_cast<QCheckBox*>(GetDlgItem(dialog, IDC_FLIP))->isChecked(); }

    // Selects `text` in list `id` as the user would: the list changes, then tells the dialog.
    void choose(int id, const QString& text)
    {
        QComboBox* box = list(id);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        ASSERT_EQ(SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0), index);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(id), CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(box));
    }

    // A notification with no change, so that Apply reaches the page.
    void touch()
    {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_BANDWIDTH, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list(IDC_BANDWIDTH)));
    }

    Log log;
    FakeCamera camera{log};
    FakeSite site;
    OwnerWindow owner{log};
    QWidget* frame;
    QWidget* pageArea;
    std::optional<plugintest::PluginRegistry> registry;
    ComPtr<IPropertyPage> page;
    QWidget* dialog = nullptr;
};

const QByteArray controlSection = "[HKEY_LOCAL_MACHINE\\Software\\Orvane ZRC9142\\CONTROL]\n";
const QByteArray appliedSection = "[HKEY_LOCAL_MACHINE\\Software\\Orvane ZRC9142\\Tevo]\n";

QByteArray dword(const char* name, DWORD value)
{
    return QByteArray("\"") + name + "\"=dword:" + QByteArray::number(value, 16).rightJustified(8, '0') + "\n";
}

// The CONTROL key with the three settings.
QByteArray settings(DWORD flip, DWORD bandwidth, DWORD frequency)
{
    return controlSection + dword("Flip", flip) + dword("PacketSizeMax", bandwidth)
           + dword("AEBANDINGTYPE", frequency);
}

TEST(VideoSettingPage, StartsFromTheRegistryAndAppliesWhatChanged)
{
    constexpr ULONG flip = KSPROPERTY_VENDOR_FLIP;
    constexpr ULONG bandwidth = KSPROPERTY_VENDOR_BANDWIDTH;
    constexpr ULONG frequency = KSPROPERTY_VENDOR_POWER_FREQUENCY;
    struct Row {
        const char* name;
        QByteArray registry;
        std::vector<std::pair<int, QString>> choices;
        QString shownBandwidth;
        QString shownFrequency;
        bool shownFlip;
        Log applied;
    };
    const Row rows[] = {
        {"saved settings, nothing changed", settings(0, 5, 2) + appliedSection, {}, "5", "Band 50Hz", false, {}},
        {"60 Hz chosen",
         settings(0, 5, 2) + appliedSection,
         {{IDC_POWER_FREQUENCY, "Band 60Hz"}},
         "5",
         "Band 50Hz",
         false,
         {sent(frequency, 1), stopRun}},
        {"bandwidth and frequency chosen together",
         settings(0, 5, 2) + appliedSection,
         {{IDC_POWER_FREQUENCY, "Band 60Hz"}, {IDC_BANDWIDTH, "6"}},
         "5",
         "Band 50Hz",
         false,
         {sent(bandwidth, 6), stopRun, sent(frequency, 1), stopRun}},
        {"no CONTROL key",
         appliedSection,
         {},
         "3",
         "Band 60Hz",
         false,
         {sent(bandwidth, 3), stopRun, sent(frequency, 1), stopRun}},
        {"no Tevo key, flip on",
         settings(1, 5, 2),
         {},
         "5",
         "Band 50Hz",
         true,
         {sent(flip, 1), sent(bandwidth, 5), stopRun, sent(frequency, 2), stopRun}},
        {"bandwidth outside the list",
         settings(0, 9, 2) + appliedSection,
         {},
         "3",
         "Band 50Hz",
         false,
         {sent(bandwidth, 3), stopRun}},
        {"flip 2 counts as on", settings(2, 5, 2) + appliedSection, {}, "5", "Band 50Hz", true, {sent(flip, 1)}},
        {"bandwidth as text",
         controlSection + "\"PacketSizeMax\"=\"5\"\n" + dword("AEBANDINGTYPE", 2) + appliedSection,
         {},
         "3",
         "Band 50Hz",
         false,
         {sent(bandwidth, 3), stopRun}},
        {"flip of two bytes reads 0",
         controlSection + "\"Flip\"=hex:01,00\n" + dword("PacketSizeMax", 5) + dword("AEBANDINGTYPE", 2)
             + appliedSection,
         {},
         "5",
         "Band 50Hz",
         false,
         {}},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PageHarness harness;
        ASSERT_NO_FATAL_FAILURE(harness.open(row.registry));

        EXPECT_EQ(harness.list(IDC_BANDWIDTH)->currentText(), row.shownBandwidth);
        EXPECT_EQ(harness.list(IDC_POWER_FREQUENCY)->currentText(), row.shownFrequency);
        EXPECT_EQ(harness.flipped(), row.shownFlip);

        for (const auto& [id, text] : row.choices)
            ASSERT_NO_FATAL_FAILURE(harness.choose(id, text));
        harness.touch();
        EXPECT_EQ(harness.page->Apply(), S_OK);
        EXPECT_THAT(harness.log, ElementsAreArray(row.applied));

        // What went out is saved: a second Apply sends nothing more.
        harness.log.clear();
        harness.touch();
        EXPECT_EQ(harness.page->Apply(), S_OK);
        EXPECT_THAT(harness.log, testing::IsEmpty());
    }
}

TEST(VideoSettingPage, RefusedSetIsResentOnTheNextApplyWithoutStopRun)
{
    PageHarness harness;
    ASSERT_NO_FATAL_FAILURE(harness.open(settings(0, 5, 2) + appliedSection));
    harness.camera.refusedId = KSPROPERTY_VENDOR_BANDWIDTH;
    ASSERT_NO_FATAL_FAILURE(harness.choose(IDC_BANDWIDTH, "6"));
    ASSERT_NO_FATAL_FAILURE(harness.choose(IDC_POWER_FREQUENCY, "Band 60Hz"));
    EXPECT_GT(harness.site.dirtyReports, 0);

    // The refusal does not hold back the frequency; Apply reports it and the page stays dirty.
    EXPECT_EQ(harness.page->Apply(), refused);
    EXPECT_THAT(harness.log, ElementsAreArray(Log{sent(KSPROPERTY_VENDOR_BANDWIDTH, 6),
                                                sent(KSPROPERTY_VENDOR_POWER_FREQUENCY, 1), stopRun}));
    EXPECT_EQ(harness.page->IsPageDirty(), S_OK);

    // Nothing else changed: the next Apply sends the bandwidth alone, and once it is taken
    // the page is clean.
    harness.log.clear();
    harness.camera.refusedId.reset();
    EXPECT_EQ(harness.page->Apply(), S_OK);
    EXPECT_THAT(harness.log, ElementsAreArray(Log{sent(KSPROPERTY_VENDOR_BANDWIDTH, 6), stopRun}));
    EXPECT_EQ(harness.page->IsPageDirty(), S_FALSE);
}

} // namespace
