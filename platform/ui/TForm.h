#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TTntMainMenu.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

class QEventLoop;

// Modal results as the old forms returned them.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

// The plain form: a top-level window, created hidden, with the old form events. A derived
// form overrides the events it handles and calls RunCreateEvent() at the end of its
// constructor. Forms are deleted through Free(), so that FormDestroy runs while the derived
// form still exists.
class TForm : public ui::Control<QWidget> {
    Q_OBJECT
public:
    explicit TForm(QObject* owner, QWidget* parent = nullptr);
    ~TForm() override;

    // The window title, exactly: no application name is added.
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Width and Height include the window frame, ClientWidth and ClientHeight do not and
    // leave out the menu bar as well. The client area begins below the menu bar: aligned
    // controls keep clear of it (it is the form's top contents margin).
    int Width() const;
    int Height() const;
    void SetWidth(int width);
    void SetHeight(int height);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    int Left() const { return frameGeometry().x(); }
    int Top() const { return frameGeometry().y(); }
    void SetLeft(int left) { move(left, Top()); }
    void SetTop(int top) { move(Left(), top); }

    QFont Font() const { return font(); }
    void SetFont(const QFont& font) { setFont(font); }

    // The main menu shown at the top of the form; the form takes it as a child.
    TTntMainMenu* Menu() const { return menu_; }
    void SetMenu(TTntMainMenu* menu);

    void Show() { show(); }
    void Hide() { hide(); }
    void Close() { close(); }

    // Shows the form modally and returns when a modal result is set or the form closes:
    // mrOk or mrCancel as the buttons set it, mrCancel for a close or Escape.
    int ShowModal();
    int ModalResult() const { return modalResult_; }
    // A result other than mrNone ends ShowModal once the current event is done, unless
    // something sets mrNone again before that.
    void SetModalResult(int result);

    // Runs FormDestroy, then deletes the form.
    void Free();

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormClose() {}
    virtual void FormDestroy() {}

    // Runs FormCreate. An exception from it is shown in the exception box and construction
    // goes on, as the old forms did with their create event.
    void RunCreateEvent();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resizeClient(int width, int height);
    // Lays the menu bar out for the form's width, its font and items. Keeping the client
    // area, the form grows or shrinks with the bar, so the controls below keep their room.
    void placeMenu(bool keepClient);
    int menuHeight() const;
    QSize frameExtra() const;
    void wakeModalLoop();

    QPointer<TTntMainMenu> menu_;
    int modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    bool destroyed_ = false;
};
