/*
 * Runs OleCreatePropertyFrame without a user: a driver set through com::setPropertyFrameDriver
 * receives the open frame's session, presses its buttons, ticks boxes and switches pages. The
 * pages are FakePage objects that return the results scripted in a PageBehaviour and record their
 * calls in a PageLog, which the fixture keeps so that it can be read after the pages are gone.
 * Tests register pages with addPage and run the frame with show. The fixture checks the count of
 * live COM objects before and after, so a leaked page, site or camera fails the test that leaked
 * it.
 */
#include "platform/com/base/BasePropertyPage.h"
#include "platform/com/PropertyFrame.h"
#include "platform/com/PropertyPageRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>
#include <vector>

namespace {

constexpr HRESULT accessDenied = static_cast<HRESULT>(0x80070005);

// The same n serves as the key into the fixture's logs, which ties a class to its record.
CLSID pageClsid(std::uint8_t n)
{
    return makeGuid(0x3A9D0C55, 0x1F00, 0x4E00, 0x80, 0, 0, 0, 0, 0, 0xB0, n);
}

// What a fake page is told to do.
struct PageBehaviour {
    QString title;
    QSize size;
    // Tests fill this struct by position, so the order of the three results matters: {title, size,
    // S_OK, S_OK, refused} makes only applying fail.
    HRESULT connectResult = S_OK;
    HRESULT activateResult = S_OK;
    HRESULT applyResult = S_OK;
};

// What happened to a fake page, kept beyond the page's life.
struct PageLog {
    int created = 0;
    int connects = 0;
    int disconnects = 0;
    int activations = 0;
    int deactivations = 0;
    int applyCalls = 0; // from the frame
    int applies = 0;    // changes the page really applied
    // Kept for comparison only. It holds no reference, so the log cannot keep the camera alive and
    // upset the object count.
    IUnknown* object = nullptr;
    LCID locale = 0;
    // Holds the state after the latest SetPageSite call, so false at the end means that the frame
    // took its site back.
    bool hasSite = false;
};

// A page with one check box; ticking it makes the page dirty, as a real control would.
class FakePage final : public CBasePropertyPage {
public:
    // The behaviour is copied but the log is held by reference, so the log must outlive the page.
    FakePage(const PageBehaviour& behaviour, PageLog& log)
        : CBasePropertyPage("Fake page", nullptr, behaviour.title, behaviour.size), m_behaviour(behaviour), m_log(log)
    {
        ++m_log.created;
    }

    HRESULT SetPageSite(IPropertyPageSite* site) override
    {
        // The base class runs first, because the log reads the site pointer that this call
        // updates.
        const HRESULT hr = CBasePropertyPage::SetPageSite(site);
        m_log.hasSite = m_pPageSite != nullptr;
        return hr;
    }
    HRESULT Apply() override
    {
        ++m_log.applyCalls;
        return CBasePropertyPage::Apply();
    }

protected:
    QWidget* CreatePageWidget(QWidget* parent) override
    {
        auto* page = new QWidget(parent);
        auto* box = new QCheckBox("Change", page);
        // The signal fires on unticking too, so any change of the box marks the page dirty.
        QObject::connect(box, &QCheckBox::toggled, page, [this] { SetDirty(); });
        return page;
    }
    HRESULT OnConnect(IUnknown* object) override
    {
        ++m_log.connects;
        m_log.object = object;
        return m_behaviour.connectResult;
    }
    HRESULT OnDisconnect() override
    {
        ++m_log.disconnects;
        return S_OK;
    }
    HRESULT OnActivate() override
    {
        ++m_log.activations;
        // Uses the site directly, so the frame has to call SetPageSite before it activates a page.
        m_pPageSite->GetLocaleID(&m_log.locale);
        return m_behaviour.activateResult;
    }
    HRESULT OnDeactivate() override
    {
        ++m_log.deactivations;
        return S_OK;
    }
    HRESULT OnApplyChanges() override
    {
        ++m_log.applies;
        return m_behaviour.applyResult;
    }

private:
    PageBehaviour m_behaviour;
    PageLog& m_log;
};

// The object the pages edit.
class FakeCamera final : public CUnknown {
public:
    FakeCamera() : CUnknown("Fake camera", nullptr) {}
};

// Flips the box, so a second call would untick it. A failed assertion here leaves only this
// helper, and the calling test goes on.
void tick(QWidget* pageWidget)
{
    ASSERT_TRUE(pageWidget);
    pageWidget->findChild<QCheckBox*>()->toggle();
}

class PropertyFrame : public testing::Test {
protected:
    void SetUp() override
    {
        // Starting from zero ensures that objects left over from elsewhere are not blamed on this
        // test.
        ASSERT_EQ(CBaseObject::ObjectsActive(), 0);
        camera = ComPtr<IUnknown>((new FakeCamera)->NonDelegatingUnknown());
    }

    void TearDown() override
    {
        // The last driver refers to variables of a show call that has ended, so it is dropped
        // first. The page factories go next, as they point into logs, and the camera is released
        // before the objects are counted.
        com::setPropertyFrameDriver({});
        for (const CLSID& clsid : registered)
            com::unregisterPropertyPage(clsid);
        camera.reset();
        // Pages, sites and the camera are all gone again.
        EXPECT_EQ(CBaseObject::ObjectsActive(), 0);
    }

    CLSID addPage(std::uint8_t n, PageBehaviour behaviour)
    {
        const CLSID clsid = pageClsid(n);
        // References into a std::map stay valid when entries are added, so the factory can hold
        // this one while further pages are registered.
        PageLog& log = logs[n];
        // The factory makes a new page on each call, while all pages made for one n write to the
        // same log.
        com::registerPropertyPage(clsid, [behaviour, &log](IPropertyPage** page) {
            return (new FakePage(behaviour, log))->NonDelegatingQueryInterface(IID_IPropertyPage,
                                                                               reinterpret_cast<void**>(page));
        });
        registered.push_back(clsid);
        return clsid;
    }

    // Runs the frame on the camera with the given pages, handing it to `driver`.
    HRESULT show(const std::vector<CLSID>& pages, const com::PropertyFrameDriver& driver, QWidget* owner = nullptr)
    {
        // The wrapper counts its runs, which lets a test prove that a frame was never shown.
        com::setPropertyFrameDriver([&](com::PropertyFrameSession& session) {
            ++drivenFrames;
            driver(session);
        });
        IUnknown* objects[] = {camera.get()};
        return OleCreatePropertyFrame(owner, 30, 30, QString(), 1, objects, static_cast<ULONG>(pages.size()),
                                      pages.data(), 0x0407);
    }

    // Two good pages.
    std::vector<CLSID> imageAndVideo()
    {
        // The braces evaluate from left to right, so page 1 is registered before page 2. Neither
        // page is largest in both directions: the common area takes its width of 300 from the
        // second and its height of 100 from the first.
        return {addPage(1, {"Image Adjustment", QSize(200, 100)}), addPage(2, {"Video Setting", QSize(300, 80)})};
    }

    ComPtr<IUnknown> camera;
    std::map<int, PageLog> logs;
    std::vector<CLSID> registered;
    int drivenFrames = 0;
};

TEST_F(PropertyFrame, ShowsThePagesUnderATabBarInOneAreaOfTheOwnersFrame)
{
    QWidget owner;
    // Away from the screen's origin, so that an offset measured from the screen instead of the
    // owner would be noticed.
    owner.move(120, 90);
    const HRESULT hr = show(
        imageAndVideo(),
        [&](com::PropertyFrameSession& session) {
            QDialog* dialog = session.dialog();
            EXPECT_EQ(dialog->parentWidget(), &owner);
            EXPECT_TRUE(dialog->isModal());
            EXPECT_EQ(dialog->pos(), owner.mapToGlobal(QPoint(30, 30)));
            EXPECT_TRUE(dialog->windowTitle().isEmpty());
            // A QTabWidget would put itself and its stack between page and dialog, so the dialog
            // would no longer be two parents up. A bare QTabBar leaves that chain alone.
            EXPECT_TRUE(dialog->findChildren<QTabWidget*>().isEmpty());
            EXPECT_EQ(dialog->findChildren<QTabBar*>().size(), 1);

            ASSERT_EQ(session.pageCount(), 2);
            EXPECT_EQ(session.pageTitle(0), "Image Adjustment");
            EXPECT_EQ(session.pageTitle(1), "Video Setting");
            QWidget* image = session.pageWidget(0);
            QWidget* video = session.pageWidget(1);
            ASSERT_TRUE(image && video);
            for (QWidget* page : {image, video}) {
                // A page finds the frame two parents up, and the owner through it.
                EXPECT_EQ(page->parentWidget()->parentWidget(), dialog);
                EXPECT_EQ(com::propertyFrameOwner(page), &owner);
                EXPECT_EQ(com::propertyFrameOwner(page->findChild<QCheckBox*>()), &owner);
                // One area, as large as the largest page.
                EXPECT_EQ(page->geometry(), QRect(0, 0, 300, 100));
            }
            EXPECT_EQ(image->parentWidget(), video->parentWidget());

            EXPECT_EQ(session.currentPage(), 0);
            EXPECT_TRUE(image->isVisible());
            EXPECT_FALSE(video->isVisible());
            session.selectPage(1);
            EXPECT_FALSE(image->isVisible());
            EXPECT_TRUE(video->isVisible());
            session.selectPage(0);
            EXPECT_TRUE(image->isVisible());
            EXPECT_FALSE(video->isVisible());
            session.pressCancel();
            EXPECT_FALSE(session.isOpen());
        },
        &owner);

    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(drivenFrames, 1);
    for (int n : {1, 2}) {
        const PageLog& log = logs[n];
        EXPECT_EQ(log.created, 1);
        EXPECT_EQ(log.object, camera.get());
        EXPECT_EQ(log.locale, 0x0407u);
        EXPECT_EQ(log.connects, 1);
        // The first page was shown, hidden and shown again but activated only once, so switching
        // tabs changes visibility and nothing else.
        EXPECT_EQ(log.activations, 1);
        EXPECT_EQ(log.deactivations, 1);
        EXPECT_EQ(log.disconnects, 1);
        EXPECT_FALSE(log.hasSite);
    }
    // The owner itself lies outside the frame, so no frame is found above it.
    EXPECT_EQ(com::propertyFrameOwner(&owner), nullptr);
}

TEST_F(PropertyFrame, ApplyAppliesTheDirtyPagesOnlyAndKeepsTheFrameOpen)
{
    show(imageAndVideo(), [&](com::PropertyFrameSession& session) {
        EXPECT_FALSE(session.isApplyEnabled());
        tick(session.pageWidget(1));
        EXPECT_TRUE(session.isApplyEnabled());

        session.pressApply();
        // The clean page is not even asked to apply, which is why its calls from the frame are
        // counted apart from its applied changes.
        EXPECT_EQ(logs[1].applyCalls, 0);
        EXPECT_EQ(logs[1].applies, 0);
        EXPECT_EQ(logs[2].applies, 1);
        EXPECT_FALSE(session.isApplyEnabled());
        EXPECT_TRUE(session.isOpen());

        // Clean pages are not applied again by OK.
        session.pressOk();
        EXPECT_FALSE(session.isOpen());
    });
    EXPECT_EQ(logs[1].applyCalls, 0);
    // Still one after both Apply and OK, because the successful Apply left the page clean.
    EXPECT_EQ(logs[2].applyCalls, 1);
    EXPECT_EQ(logs[2].applies, 1);
}

TEST_F(PropertyFrame, ClosingAppliesOnlyThroughOk)
{
    enum class Close { Ok, Cancel, LeftOpen };
    struct Case {
        Close close;
        HRESULT applyResult;
        int applies;
        bool staysOpen;
    };
    const Case cases[] = {
        {Close::Ok, S_OK, 1, false},
        {Close::Cancel, S_OK, 0, false},
        {Close::LeftOpen, S_OK, 0, false},
        // A page that refuses its changes keeps the frame open, so nothing is lost.
        {Close::Ok, E_INVALIDARG, 1, true},
    };
    // Each case takes a new number, from 10 to 13, and so gets its own class and an empty log.
    std::uint8_t n = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const CLSID pages[] = {addPage(n, {"Image Adjustment", QSize(200, 100), S_OK, S_OK, c.applyResult})};
        bool stayedOpen = false;
        show({pages[0]}, [&](com::PropertyFrameSession& session) {
            tick(session.pageWidget(0));
            if (c.close == Close::Ok)
                session.pressOk();
            else if (c.close == Close::Cancel)
                session.pressCancel();
            // With LeftOpen no button is pressed and the session is still open here by design, so
            // that case is left out of the check.
            stayedOpen = c.close != Close::LeftOpen && session.isOpen();
        });
        EXPECT_EQ(logs[n].applies, c.applies);
        EXPECT_EQ(stayedOpen, c.staysOpen);
        // Holds for each case, so a page is also deactivated when the driver returns with the
        // frame still open, whether untouched or after a refused OK.
        EXPECT_EQ(logs[n].deactivations, 1);
        ++n;
    }
}

TEST_F(PropertyFrame, ARefusedChangeTurnsToItsPageSaysWhyAndCanBeAppliedAgain)
{
    constexpr HRESULT refused = static_cast<HRESULT>(0x80070032);
    const std::vector<CLSID> pages = {addPage(20, {"Image Adjustment", QSize(200, 100), S_OK, S_OK, refused}),
                                      addPage(21, {"Video Setting", QSize(300, 80)})};
    show(pages, [&](com::PropertyFrameSession& session) {
        tick(session.pageWidget(0));
        tick(session.pageWidget(1));
        // Moves away from the page that will refuse, so that finding it current afterwards proves
        // that the frame turned back to it.
        session.selectPage(1);
        session.pressApply();

        // The good page went through; the refusing one is shown with the error.
        EXPECT_EQ(logs[21].applies, 1);
        EXPECT_EQ(session.currentPage(), 0);
        EXPECT_TRUE(session.failureText().contains("0x80070032")) << session.failureText().toStdString();
        // The refused page is still dirty, which keeps Apply available for another try.
        EXPECT_TRUE(session.isApplyEnabled());

        session.pressOk();
        EXPECT_TRUE(session.isOpen());
        // One call came from Apply and one from OK. Cancel adds none, so the count of applied
        // changes checked after the frame has closed is also two.
        EXPECT_EQ(logs[20].applyCalls, 2);
        session.pressCancel();
    });
    EXPECT_EQ(logs[20].applies, 2);
}

TEST_F(PropertyFrame, LeavesOutPagesThatCannotBeShown)
{
    const std::vector<CLSID> pages = {
        pageClsid(99), // nobody registered it
        addPage(3, {"Refuses the camera", QSize(100, 100), E_NOINTERFACE}),
        addPage(4, {"Fails to activate", QSize(400, 400), S_OK, E_FAIL}),
        addPage(5, {"Video Setting", QSize(300, 80)}),
    };
    const HRESULT hr = show(pages, [&](com::PropertyFrameSession& session) {
        // Of the four classes asked for, one cannot be created, one fails to connect and one fails
        // to activate. The remaining page moves up to index 0.
        ASSERT_EQ(session.pageCount(), 1);
        EXPECT_EQ(session.pageTitle(0), "Video Setting");
        EXPECT_TRUE(session.pageWidget(0)->isVisible());
        // The failed page's widget went with it.
        EXPECT_EQ(session.pageWidget(0)->parentWidget()->findChildren<QCheckBox*>().size(), 1);
        session.pressOk();
    });
    EXPECT_EQ(hr, S_OK);
    // A page that refuses the object is dropped before activation.
    EXPECT_EQ(logs[3].activations, 0);
    for (int n : {3, 4, 5})
        EXPECT_FALSE(logs[n].hasSite) << n;
    EXPECT_EQ(logs[4].activations, 1);
    // Page 4 connected but never became active, so undoing it means disconnecting it and taking
    // its site away, without a deactivation.
    EXPECT_EQ(logs[4].deactivations, 0);
    EXPECT_EQ(logs[4].disconnects, 1);
    EXPECT_EQ(logs[5].deactivations, 1);
}

TEST_F(PropertyFrame, FailsWithoutShowingWhenNoPageCanBeShown)
{
    const auto neverShown = [&](com::PropertyFrameSession&) { ADD_FAILURE() << "the frame was shown"; };
    // When no page is left, the caller gets the error that stopped the page: the failed creation
    // here, the failed activation in the next check. An empty list is turned down as an invalid
    // argument instead.
    EXPECT_EQ(show({pageClsid(99)}, neverShown), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(show({addPage(6, {"Fails to activate", QSize(10, 10), S_OK, accessDenied})}, neverShown),
              accessDenied);
    EXPECT_EQ(show({}, neverShown), E_INVALIDARG);
    EXPECT_EQ(drivenFrames, 0);
}

} // namespace
