/*
 * Checks window messages between Qt widgets: ids registered by name, sends that wait for an
 * answer, and the lookup of parents and owners. A receiving widget takes the message out of its
 * event() override and stores a result there, which SendMessage returns to the sender. The last
 * test joins these parts: a page inside a property frame finds the frame's owner, sends it a
 * registered message when changes are applied, and keeps the answer.
 */
#include "platform/com/base/BasePropertyPage.h"
#include "platform/com/PropertyFrame.h"
#include "platform/com/PropertyPageRegistry.h"
#include "platform/com/WindowMessages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <vector>

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A window that answers every message with wParam + lParam and keeps what it got.
class MessageTarget final : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<Received> received;

protected:
    bool event(QEvent* event) override
    {
        // Null for an ordinary Qt event, which then goes on to QWidget as usual.
        if (com::WindowMessageEvent* message = com::asWindowMessage(event)) {
            received.push_back({message->message(), message->wParam(), message->lParam()});
            // Becomes the return value of SendMessage: 2 and 40 give 42.
            message->setResult(static_cast<LRESULT>(message->wParam()) + message->lParam());
            return true;
        }
        return QWidget::event(event);
    }
};

} // namespace

// Registered ids lie between 0xC000 and 0xFFFF, and 0 means that no id was given, as for an empty
// name.
TEST(WindowMessages, RegisteredIdsAreSharedByNameIgnoringCase)
{
    const UINT changed = RegisterWindowMessage("KvalaTest.Changed");
    EXPECT_GE(changed, 0xC000u);
    EXPECT_LE(changed, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("kvalatest.CHANGED"), changed);

    const UINT other = RegisterWindowMessage("KvalaTest.Other");
    EXPECT_GE(other, 0xC000u);
    EXPECT_NE(other, changed);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);

    // Another thread gets its answer from the same table.
    UINT fromThread = 0;
    QThread* thread = QThread::create([&] { fromThread = RegisterWindowMessage("KVALATEST.changed"); });
    QEventLoop loop;
    // Connected before the thread starts, so its end cannot be missed. The loop keeps this
    // thread's events running meanwhile, and the timer ends it if the thread hangs.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // After the wait, fromThread is written and can be read. Deleting a QThread that still runs
    // would end the program, so a timeout stops the test here.
    ASSERT_TRUE(thread->wait(10000));
    delete thread;
    EXPECT_EQ(fromThread, changed);
}

TEST(WindowMessages, SendMessageReturnsOnlyOnceTheWindowHasAnswered)
{
    MessageTarget target;
    const UINT message = RegisterWindowMessage("KvalaTest.Sum");
    EXPECT_EQ(SendMessage(&target, message, 2, 40), 42);
    ASSERT_EQ(target.received.size(), 1u);
    EXPECT_EQ(target.received[0].message, message);
    EXPECT_EQ(target.received[0].wParam, 2u);
    EXPECT_EQ(target.received[0].lParam, 40);

    // A window that does not handle the message answers 0; no window, nothing is sent.
    QWidget deaf;
    EXPECT_EQ(SendMessage(&deaf, message, 2, 40), 0);
    EXPECT_EQ(SendMessage(nullptr, message, 2, 40), 0);
    EXPECT_EQ(target.received.size(), 1u);
    EXPECT_EQ(com::asWindowMessage(nullptr), nullptr);
}

TEST(WindowMessages, ParentsAreWidgetParentsAndOnlyWindowsHaveOwners)
{
    QWidget owner;
    // A dialog is a window even with a parent, so the parent is also its owner. The plain widgets
    // below it are part of its window and have none.
    auto* dialog = new QDialog(&owner);
    auto* child = new QWidget(dialog);
    auto* grandchild = new QWidget(child);

    struct Row {
        HWND window;
        HWND parent;
        HWND ownerWindow;
    };
    const Row rows[] = {
        {grandchild, child, nullptr},
        {child, dialog, nullptr},
        {dialog, &owner, &owner},
        {&owner, nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GetParent(row.window), row.parent);
        EXPECT_EQ(GetWindow(row.window, GW_OWNER), row.ownerWindow);
    }
    // GW_OWNER is the only relation answered here; another one gives null even for a window with
    // an owner.
    EXPECT_EQ(GetWindow(dialog, GW_OWNER + 1), nullptr);
}

namespace {

// {8B1E4C20-77A3-4D9E-9F10-3C5A2E6D0B41}
constexpr CLSID notifyingPageClsid =
    makeGuid(0x8B1E4C20, 0x77A3, 0x4D9E, 0x9F, 0x10, 0x3C, 0x5A, 0x2E, 0x6D, 0x0B, 0x41);

// Tells the application that owns its frame about every change it applies, the way the
// camera's pages do: the frame is two parents up from the page, the owner is the frame's.
class NotifyingPage final : public CBasePropertyPage {
public:
    // Keeps a reference, so the caller's variable must outlive the page.
    explicit NotifyingPage(LRESULT& answer) : CBasePropertyPage("Notifying page", nullptr, "Notify"), m_answer(answer)
    {
    }

protected:
    QWidget* CreatePageWidget(QWidget* parent) override
    {
        auto* page = new QWidget(parent);
        auto* box = new QCheckBox("Change", page);
        // The page widget is the context object, so the connection ends with it.
        QObject::connect(box, &QCheckBox::toggled, page, [this] { SetDirty(); });
        return page;
    }
    HRESULT OnApplyChanges() override
    {
        // Without an owner nothing is sent and the answer keeps its old value.
        if (HWND application = GetWindow(GetParent(GetParent(m_Dlg)), GW_OWNER))
            m_answer = SendMessage(application, RegisterWindowMessage("KvalaTest.Changed"), 1, 0);
        return S_OK;
    }

private:
    LRESULT& m_answer;
};

class Object final : public CUnknown {
public:
    Object() : CUnknown("Edited object", nullptr) {}
};

} // namespace

TEST(WindowMessages, PageInAPropertyFrameReachesTheFramesOwner)
{
    // Neither 0, the answer of a window that ignores the message, nor the expected 1 + 0 = 1.
    LRESULT answer = -1;
    com::registerPropertyPage(notifyingPageClsid, [&answer](IPropertyPage** page) {
        return (new NotifyingPage(answer))->NonDelegatingQueryInterface(IID_IPropertyPage,
                                                                         reinterpret_cast<void**>(page));
    });
    MessageTarget owner;
    // Plays the user while OleCreatePropertyFrame runs, so it has to be set before that call. The
    // toggle marks the page dirty, Apply sends the message, and OK then finds nothing new to
    // apply.
    com::setPropertyFrameDriver([&](com::PropertyFrameSession& session) {
        QWidget* page = session.pageWidget(0);
        ASSERT_TRUE(page);
        EXPECT_EQ(GetWindow(GetParent(GetParent(page)), GW_OWNER), com::propertyFrameOwner(page));
        page->findChild<QCheckBox*>()->toggle();
        session.pressApply();
        session.pressOk();
    });
    ComPtr<IUnknown> object((new Object)->NonDelegatingUnknown());
    IUnknown* objects[] = {object.get()};
    const HRESULT hr = OleCreatePropertyFrame(&owner, 0, 0, QString(), 1, objects, 1, &notifyingPageClsid, 0);
    // The driver and the page factory refer to locals of this test, so both are removed before it
    // ends.
    com::setPropertyFrameDriver({});
    com::unregisterPropertyPage(notifyingPageClsid);

    EXPECT_EQ(hr, S_OK);
    // Exactly one message: OK must not apply the same change again.
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0].message, RegisterWindowMessage("KvalaTest.Changed"));
    EXPECT_EQ(owner.received[0].wParam, 1u);
    EXPECT_EQ(owner.received[0].lParam, 0);
    EXPECT_EQ(answer, 1);
}
