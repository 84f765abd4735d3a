#include "platform/ui/TForm.h"

#include "platform/ui/Application.h"
#include "platform/ui/TTntMainMenu.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QShowEvent>

namespace {
// The modal loop was woken to look at the result again; any other return ends it for good.
constexpr int ModalLoopWake = 1;
} // namespace

TForm::TForm(QObject* owner, QWidget* parent) : ui::Control<QWidget>(owner, parent)
{
    setWindowFlags(Qt::Window);
}

TForm::~TForm() = default;

QSize TForm::frameExtra() const { return frameGeometry().size() - size(); }

int TForm::Width() const { return frameGeometry().width(); }

int TForm::Height() const { return frameGeometry().height(); }

void TForm::SetWidth(int width) { resizeClient(width - frameExtra().width(), height()); }

void TForm::SetHeight(int height) { resizeClient(width(), height - frameExtra().height()); }

int TForm::menuHeight() const { return menu_ && !menu_->isHidden() ? menu_->height() : 0; }

int TForm::ClientWidth() const { return width(); }

int TForm::ClientHeight() const { return height() - menuHeight(); }

void TForm::SetClientWidth(int width) { resizeClient(width, height()); }

void TForm::SetClientHeight(int height) { resizeClient(width(), height + menuHeight()); }

void TForm::resizeClient(int width, int height)
{
    resize(width, height);
    // A hidden form gets its resize event only when shown; the menu bar follows now.
    placeMenu(false);
}

void TForm::SetMenu(TTntMainMenu* menu)
{
    if (menu_ && menu_ != menu) {
        menu_->removeEventFilter(this);
        menu_->hide();
    }
    menu_ = menu;
    if (menu_) {
        menu_->setParent(this);
        menu_->installEventFilter(this);
        menu_->show();
    }
    placeMenu(false);
}

void TForm::placeMenu(bool keepClient)
{
    const int client = ClientHeight();
    const int barHeight = menu_ ? menu_->heightForWidth(width()) : 0;
    if (menu_)
        menu_->setGeometry(0, 0, width(), barHeight > 0 ? barHeight : menu_->sizeHint().height());
    setContentsMargins(0, menuHeight(), 0, 0);
    if (keepClient && ClientHeight() != client)
        resize(width(), client + menuHeight());
}

// A resize the window manager makes lets the bar take its room from the client area; one of
// the program's own (or the first showing) keeps the client area the program asked for.
void TForm::resizeEvent(QResizeEvent* event)
{
    placeMenu(!event->spontaneous());
    QWidget::resizeEvent(event);
}

// The form's font reaches the bar before the form hears of it, so the bar measures its items
// in the new font here already.
void TForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        placeMenu(true);
    QWidget::changeEvent(event);
}

// The bar takes in a new item or caption when the event reaches it, after this filter: the
// layout waits until then.
bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menu_) {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
            QMetaObject::invokeMethod(
                this, [this] { placeMenu(true); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return ui::Control<QWidget>::eventFilter(watched, event);
}

int TForm::ShowModal()
{
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    QPointer<TForm> alive(this);
    show();
    while (alive && modalResult_ == mrNone && isVisible()) {
        if (loop.exec(QEventLoop::DialogExec) != ModalLoopWake)
            break;
    }
    if (!alive)
        return mrCancel;
    modalLoop_ = nullptr;
    // A result set by a button closes the form: it gets its close event as with any close.
    if (isVisible()) {
        FormClose();
        hide();
    }
    setWindowModality(Qt::NonModal);
    if (modalResult_ == mrNone)
        modalResult_ = mrCancel;
    return modalResult_;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone)
        wakeModalLoop();
}

void TForm::wakeModalLoop()
{
    if (modalLoop_)
        modalLoop_->exit(ModalLoopWake);
}

void TForm::Free()
{
    if (!destroyed_) {
        destroyed_ = true;
        try {
            FormDestroy();
        } catch (...) {
            ui::showException(std::current_exception());
        }
    }
    delete this;
}

void TForm::RunCreateEvent()
{
    try {
        FormCreate();
    } catch (...) {
        ui::showException(std::current_exception());
    }
}

bool TForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return ui::Control<QWidget>::event(event);
}

void TForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        FormShow();
    QWidget::showEvent(event);
}

void TForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        wakeModalLoop();
    QWidget::hideEvent(event);
}

void TForm::closeEvent(QCloseEvent* event)
{
    if (modalLoop_ && modalResult_ == mrNone)
        modalResult_ = mrCancel;
    FormClose();
    event->accept();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    if (modalLoop_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        SetModalResult(mrCancel);
        return;
    }
    QWidget::keyPressEvent(event);
}
