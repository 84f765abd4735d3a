#include "platform/ui/Application.h"

#include "platform/ui/Components.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Exception.h"
#include "platform/ui/TForm.h"

#include <QEvent>
#include <QMessageBox>
#include <QWidget>

namespace ui {
namespace {

// Only one exception box is ever open; what goes wrong while it is open is dropped, or a
// failing timer would stack boxes without end.
bool boxOpen = false;

QString messageOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ui::Exception& e) {
        return e.Message();
    } catch (...) {
        // Anything else becomes an exception of our own class with an empty message.
        return QString();
    }
}

void showExceptionBox(const QString& caption, std::exception_ptr error)
{
    if (!error || boxOpen)
        return;
    const QString message = messageOf(error);
    boxOpen = true;
    struct Closed {
        ~Closed() { boxOpen = false; }
    } closed;
    if (AnsweredExceptionBox(message))
        return;
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok);
    box.exec();
}

QString boxCaption(const QString& title) { return title.isEmpty() ? QStringLiteral("Kvala") : title; }

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application() { destroyForms(); }

void Application::addForm(QWidget* form)
{
    forms_.append(form);
    if (!mainForm_)
        mainForm_ = form;
}

int Application::Run()
{
    if (!mainForm_) {
        destroyForms();
        return 0;
    }
    setQuitOnLastWindowClosed(false);
    running_ = true;
    mainFormClosed_ = false;
    mainForm_->show();
    if (!mainFormClosed_ && mainForm_)
        exec();
    running_ = false;
    destroyForms();
    return 0;
}

void Application::destroyForms()
{
    // The last created goes first, so the main form outlives the dialogs that may use it.
    while (!forms_.isEmpty()) {
        QPointer<QWidget> form = forms_.takeLast();
        if (!form)
            continue;
        if (auto* tform = qobject_cast<TForm*>(form.data()))
            tform->Free();
        else
            delete form.data();
    }
    mainForm_ = nullptr;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        const bool handled = QApplication::notify(receiver, event);
        if (running_ && event->type() == QEvent::Close && event->isAccepted() && mainForm_
            && receiver == mainForm_.data()) {
            mainFormClosed_ = true;
            // exit, not quit: quit would close every other window as well.
            exit(0);
        }
        return handled;
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void Application::ShowException(std::exception_ptr error) { showExceptionBox(boxCaption(Title), error); }

void Application::HandOverException(std::exception_ptr error)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !error)
        return;
    QMetaObject::invokeMethod(app, [error] { showException(error); }, Qt::QueuedConnection);
}

void showException(std::exception_ptr error)
{
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()))
        app->ShowException(error);
    else
        showExceptionBox(boxCaption(QString()), error);
}

} // namespace ui
