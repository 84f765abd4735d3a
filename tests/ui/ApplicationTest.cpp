/*
 * Runs the application object and its forms through real event loops and checks what the user
 * would have seen. The exception tests raise errors from timers, queued calls, events and another
 * thread, and mostly read the outcome from a recorder that stands in for the message box. The form
 * tests build forms through the application, run it until the main form closes, and compare a
 * shared journal of events with the expected order. The last tests cover modal results and the
 * space a menu bar takes. All of them need the process-wide application object to be a
 * ui::Application.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Components.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Exception.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntForm.h"
#include "platform/ui/TTntMainMenu.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPanel.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <functional>
#include <stdexcept>
#include <thread>

namespace {

// The cast gives null when the running application object is of another class, so the test program
// has to create a ui::Application before any test calls this.
ui::Application& app() { return *qobject_cast<ui::Application*>(QCoreApplication::instance()); }

using testenv::waitFor;

// The exception box answered in the user's place: each message it would have shown.
struct RecordedBoxes {
    QStringList messages;
    // Optional; it runs inside the answer, after the message is recorded, so messages.size()
    // already counts the box that is open.
    std::function<void()> whileOpen;
    // Declared last, so the answers are installed after the members they use exist and are removed
    // before those are destroyed. The lambda holds this, so a RecordedBoxes must stay where it was
    // built. The message box half of the set is left empty.
    ui::ScopedDialogAnswers answers{{{}, [this](const QString& message) {
                                         messages << message;
                                         if (whileOpen)
                                             whileOpen();
                                     }}};
};

// Adds nothing to its base, which shows that a subclass keeps its message on the way to the box.
struct DerivedError : ui::Exception {
    using ui::Exception::Exception;
};

// Throws from within Qt's event delivery. Only QEvent::User runs onEvent, so other events reaching
// the object do no harm, and onEvent must be set before such an event is posted.
class ThrowingEventTarget : public QObject {
public:
    std::function<void()> onEvent;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            onEvent();
        return QObject::event(event);
    }
};

// Crosses three routes with four thrown types, twelve passes in all. Types unrelated to
// ui::Exception must open the box once as well.
TEST(ExceptionBox, ExceptionEscapingATimerASlotOrAnEventIsShownOnceAndTheProgramGoesOn)
{
    using Raise = std::function<void()>;
    struct Case {
        const char* name;
        Raise raise;
        QString shown;
    };
    const Case thrown[] = {
        {"ui::Exception", [] { throw ui::Exception("Cannot open LeftWindowMap.bmp"); }, "Cannot open LeftWindowMap.bmp"},
        {"derived", [] { throw DerivedError("Unable to write Kvala.ini"); }, "Unable to write Kvala.ini"},
        {"std::runtime_error", [] { throw std::runtime_error("not ours"); }, ""},
        {"int", [] { throw 42; }, ""},
    };
    using Deliver = std::function<void(Raise)>;
    // Lives outside the loops because postEvent delivers later, when the deliver lambda has
    // already returned.
    ThrowingEventTarget target;
    const std::pair<const char*, Deliver> routes[] = {
        {"timer", [](Raise raise) { QTimer::singleShot(0, raise); }},
        {"queued slot", [](Raise raise) { QMetaObject::invokeMethod(&app(), raise, Qt::QueuedConnection); }},
        {"event", [&](Raise raise) {
             target.onEvent = raise;
             QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
         }},
    };
    for (const auto& [route, deliver] : routes) {
        for (const Case& c : thrown) {
            SCOPED_TRACE(std::string(route) + " " + c.name);
            RecordedBoxes boxes;
            bool after = false;
            deliver(c.raise);
            // Queued behind the failing call: it can only fire if the event loop survived the
            // exception. The wait asks for both signs, so it doesn't matter which comes first.
            QTimer::singleShot(0, [&] { after = true; });
            ASSERT_TRUE(waitFor([&] { return after && !boxes.messages.isEmpty(); }));
            // Comparing the whole list, not just its first entry, also catches a box shown twice.
            EXPECT_EQ(boxes.messages, QStringList{c.shown});
        }
    }
}

// The first error opens the box, and a timer fired while it is open throws the second, which must
// be dropped. The list therefore goes from {"first"} straight to {"first", "third"}.
TEST(ExceptionBox, ExceptionWhileTheBoxIsOpenIsNotShownAgain)
{
    RecordedBoxes boxes;
    bool secondThrown = false;
    boxes.whileOpen = [&] {
        // The box for "third" arrives here with two messages recorded and returns at once;
        // otherwise it would start another failing timer.
        if (boxes.messages.size() > 1)
            return;
        // The box's own loop runs the program's timers; one of them fails too.
        QTimer::singleShot(0, [&] {
            secondThrown = true;
            throw ui::Exception("second");
        });
        // Spinning the loop here keeps the box open until the nested timer has thrown.
        EXPECT_TRUE(waitFor([&] { return secondThrown; }));
        QCoreApplication::processEvents();
    };
    QTimer::singleShot(0, [] { throw ui::Exception("first"); });
    ASSERT_TRUE(waitFor([&] { return secondThrown; }));
    // Gives a wrongly queued box for the second error the chance to appear before the list is
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.messages, QStringList{"first"});

    // Closed again, the box shows the next one.
    QTimer::singleShot(0, [] { throw ui::Exception("third"); });
    ASSERT_TRUE(waitFor([&] { return boxes.messages.size() == 2; }));
    EXPECT_EQ(boxes.messages, (QStringList{"first", "third"}));
}

TEST(ExceptionBox, ExceptionHandedOverFromAnotherThreadIsShownOnTheGuiThread)
{
    RecordedBoxes boxes;
    Qt::HANDLE shownOn = nullptr;
    boxes.whileOpen = [&] { shownOn = QThread::currentThreadId(); };
    std::thread worker([] {
        try {
            throw ui::Exception("Camera removed");
        } catch (...) {
            // The exception pointer has to be taken inside the handler; it keeps the exception
            // alive after the worker thread has ended.
            ui::Application::HandOverException(std::current_exception());
        }
    });
    // After the join the hand-over is complete, yet this thread has not run its loop, so the empty
    // list below proves that the exception was only queued.
    worker.join();
    EXPECT_TRUE(boxes.messages.isEmpty());
    ASSERT_TRUE(waitFor([&] { return !boxes.messages.isEmpty(); }));
    EXPECT_EQ(boxes.messages, QStringList{"Camera removed"});
    EXPECT_EQ(shownOn, QThread::currentThreadId());
}

TEST(ExceptionBox, RealBoxCarriesTheTitleOrTheProgramName)
{
    for (const QString& title : {QString(), QStringLiteral("Microscope")}) {
        app().Title = title;
        QString caption;
        QString text;
        // ShowException blocks until the box is closed, so the code that reads and closes it must
        // be queued beforehand; it then runs in the box's own loop. No RecordedBoxes exists here,
        // which is why the real box opens.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(waitFor([&] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            caption = box->windowTitle();
            text = box->text();
            EXPECT_EQ(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        });
        app().ShowException(std::make_exception_ptr(ui::Exception("Icon.ico is missing")));
        EXPECT_EQ(caption, title.isEmpty() ? "Kvala" : title);
        EXPECT_EQ(text, "Icon.ico is missing");
    }
    // The title belongs to the application object that the other tests share.
    app().Title.clear();
}

// Forms that write what happens to them into one journal.
QStringList journal;

// Index marks the journal lines and also makes each form a type of its own, with its own instance
// pointer and failure switch.
template <class Base, int Index>
class JournalForm : public Base {
public:
    // Passed to CreateForm, which is expected to fill it before the constructor body runs, so that
    // code in a create event can already reach the form through it.
    inline static JournalForm* instance = nullptr;
    inline static bool failCreate = false;
    bool pointerHeldWhileBuilt = false;
    bool builtToTheEnd = false;

    explicit JournalForm(QObject* owner) : Base(owner)
    {
        pointerHeldWhileBuilt = instance == this;
        // Called from this constructor rather than left to the base: while a base constructor
        // runs, the virtual call would not reach the FormCreate below. An exception from
        // FormCreate must not come out of this call, or builtToTheEnd would stay false.
        this->RunCreateEvent();
        builtToTheEnd = true;
    }
    ~JournalForm() override { journal << QStringLiteral("delete %1").arg(Index); }

protected:
    void FormCreate() override
    {
        // Written before the throw, so a failing form still leaves its "create" line.
        journal << QStringLiteral("create %1").arg(Index);
        if (failCreate)
            throw ui::Exception("Icon.ico is missing");
    }
    void FormClose() override { journal << QStringLiteral("close %1").arg(Index); }
    // The journal expects this line before "delete": once the destructor of this class has
    // finished, the override can no longer be reached.
    void FormDestroy() override { journal << QStringLiteral("destroy %1").arg(Index); }
};

using MainForm = JournalForm<TForm, 0>;
using FirstDialog = JournalForm<TTntForm, 1>;
using SecondDialog = JournalForm<TTntForm, 2>;

// Three forms are created, the third with a failing create event, and the run ends when the main
// form closes. Deletion has to go 2, 1, 0, with each destroy event just before its own delete.
TEST(ApplicationForms, CreatedInOrderAndDeletedInReverseWhenTheMainFormCloses)
{
    journal.clear();
    RecordedBoxes boxes;
    app().CreateForm(MainForm::instance);
    app().CreateForm(FirstDialog::instance);
    SecondDialog::failCreate = true;
    app().CreateForm(SecondDialog::instance);
    SecondDialog::failCreate = false;

    EXPECT_EQ(app().MainForm(), MainForm::instance);
    EXPECT_TRUE(MainForm::instance->pointerHeldWhileBuilt);
    EXPECT_TRUE(SecondDialog::instance->pointerHeldWhileBuilt);
    // A failing create event is shown, and the form is built all the same.
    EXPECT_TRUE(SecondDialog::instance->builtToTheEnd);
    EXPECT_EQ(boxes.messages, QStringList{"Icon.ico is missing"});
    EXPECT_TRUE(MainForm::instance->isHidden());
    const QList<QObject*> owned = ui::components(&app());
    EXPECT_GE(owned.indexOf(MainForm::instance), 0);
    EXPECT_LT(owned.indexOf(MainForm::instance), owned.indexOf(FirstDialog::instance));
    EXPECT_LT(owned.indexOf(FirstDialog::instance), owned.indexOf(SecondDialog::instance));

    // Run deletes the forms, and a QPointer turns null by itself when that happens, so it can
    // still be asked afterwards.
    QPointer<QWidget> mainForm(MainForm::instance);
    QPointer<QWidget> dialog(FirstDialog::instance);
    bool shownWhileRunning = false;
    // Queued before Run and executed once its loop turns, which is how the test sees that Run
    // itself showed the main form.
    QTimer::singleShot(0, [&] {
        shownWhileRunning = mainForm->isVisible();
        FirstDialog::instance->show();
        mainForm->close();
    });
    EXPECT_EQ(app().Run(), 0);

    EXPECT_TRUE(shownWhileRunning);
    EXPECT_TRUE(mainForm.isNull());
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(app().MainForm(), nullptr);
    // Leaving the loop closes no other window: the open dialog gets no close event.
    EXPECT_EQ(journal, (QStringList{"create 0", "create 1", "create 2", "close 0", "destroy 2", "delete 2", "destroy 1",
                                    "delete 1", "destroy 0", "delete 0"}));
}

// Counts its show and close events, and has two buttons whose modal results end ShowModal.
class ModalDialog : public TTntForm {
public:
    explicit ModalDialog(QObject* owner) : TTntForm(owner)
    {
        okButton = new TTntButton(this, this);
        okButton->SetModalResult(mrOk);
        cancelButton = new TTntButton(this, this);
        cancelButton->SetModalResult(mrCancel);
    }
    TTntButton* okButton;
    TTntButton* cancelButton;
    int shows = 0;
    int closes = 0;

protected:
    void FormShow() override { ++shows; }
    void FormClose() override { ++closes; }
};

TEST(TForm, ShowModalReturnsTheResultOfTheButtonOrCancelForACloseOrEscape)
{
    struct Case {
        const char* name;
        std::function<void(ModalDialog&)> act;
        int result;
    };
    const Case cases[] = {
        {"OK button", [](ModalDialog& d) { d.okButton->click(); }, mrOk},
        {"Cancel button", [](ModalDialog& d) { d.cancelButton->click(); }, mrCancel},
        {"title bar close", [](ModalDialog& d) { d.close(); }, mrCancel},
        {"Escape",
         [](ModalDialog& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &escape);
         },
         mrCancel},
        {"handler keeps the form open, then OK",
         [](ModalDialog& d) {
             // The handler needs its own connection in order to remove itself, but the connection
             // exists only after connect returns. The shared pointer is captured empty and filled
             // afterwards.
             auto connection = std::make_shared<QMetaObject::Connection>();
             *connection = QObject::connect(d.cancelButton, &QPushButton::clicked, &d, [&d, connection] {
                 QObject::disconnect(*connection);
                 // Takes back the mrCancel set by the click, which must keep ShowModal running.
                 d.SetModalResult(mrNone);
             });
             d.cancelButton->click();
             // Waits one turn of the loop, so a form that wrongly accepted the first click has
             // time to close. It would then no longer be visible, OK would not be clicked, and the
             // result would be mrCancel instead of mrOk.
             QTimer::singleShot(0, &d, [&d] {
                 if (d.isVisible())
                     d.okButton->click();
             });
         },
         mrOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalDialog dialog(nullptr);
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(dialog.isVisible());
            c.act(dialog);
        });
        // Should the form ever stay open, the test fails rather than hangs.
        QTimer::singleShot(5000, &dialog, [&] { dialog.SetModalResult(99); });
        EXPECT_EQ(dialog.ShowModal(), c.result);
        EXPECT_EQ(dialog.ModalResult(), c.result);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.shows, 1);
        EXPECT_EQ(dialog.closes, 1);
    }
}

// The menu bar adds to the form's height instead of eating into the client area: with a bar of 20
// pixels, a client height of 300 makes the form 320 high and puts the client panel at y = 20.
TEST(TForm, MenuBarIsNoPartOfTheClientArea)
{
    TForm form(nullptr);
    auto* menu = new TTntMainMenu(&form);
    auto* file = new TTntMenuItem(&form);
    file->SetCaption("File");
    menu->Add(file);
    auto* view = new TTntPanel(&form, &form);
    view->SetAlign(alClient);
    form.SetMenu(menu);
    form.SetClientWidth(400);
    form.SetClientHeight(300);

    const int bar = menu->height();
    // With a bar of height zero the sums below would hold without proving anything.
    ASSERT_GT(bar, 0);
    EXPECT_EQ(form.ClientHeight(), 300);
    EXPECT_EQ(form.height(), 300 + bar);
    EXPECT_EQ(menu->geometry(), QRect(0, 0, 400, bar));
    form.show();
    // The panel may only be laid out once events run after show, hence the wait.
    ASSERT_TRUE(waitFor([&] { return view->geometry() == QRect(0, bar, 400, 300); }));
}

} // namespace
