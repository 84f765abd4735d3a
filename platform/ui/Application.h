#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <new>
#include <type_traits>

namespace ui {

// The program's application object: it creates and owns the forms, runs the message loop
// until the main form closes, and shows an exception that escapes an event handler, a slot
// or a timer in its exception box and goes on, as the old message loop did.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // The exception box's caption; "Kvala" while empty.
    QString Title;

    // Creates a form owned by the application and keeps it until Run ends. The pointer
    // holds the form already while its constructor runs, since the form's create event may
    // reach the form through it. The first form created is the main form.
    template <class T>
    void CreateForm(T*& reference);

    QWidget* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until the main form closes; then
    // deletes the forms, the last created first and the main form last. Returns 0.
    int Run();

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the exception in the exception box: the message of a ui::Exception, an empty
    // message for any other. One box at a time: what is thrown while it is open is not shown.
    void ShowException(std::exception_ptr error);

    // For callbacks outside Qt's event delivery, on any thread: the exception is shown on
    // the GUI thread once its loop gets to it.
    static void HandOverException(std::exception_ptr error);

private:
    void addForm(QWidget* form);
    void destroyForms();

    QList<QPointer<QWidget>> forms_;
    QPointer<QWidget> mainForm_;
    bool running_ = false;
    bool mainFormClosed_ = false;
};

// Shows the exception in the application's box; with no ui::Application, in a box of the
// same kind.
void showException(std::exception_ptr error);

template <class T>
void Application::CreateForm(T*& reference)
{
    static_assert(std::is_base_of_v<QWidget, T>, "a form is a widget");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    void* memory = ::operator new(sizeof(T));
    reference = static_cast<T*>(memory);
    try {
        new (memory) T(this);
    } catch (...) {
        reference = nullptr;
        ::operator delete(memory);
        throw;
    }
    addForm(reference);
}

} // namespace ui
