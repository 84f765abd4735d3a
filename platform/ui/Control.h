#pragma once

#include "platform/ui/Components.h"

#include <QString>
#include <QWidget>

namespace ui {

// What every control of the old library offers on top of its Qt widget: a name the
// language files address it by, a hint, its own visible and enabled flags, its place in
// the parent's client area, and a tag. Widget is the Qt class the control stands on.
template <class Widget>
class Control : public Widget {
public:
    // owner may be null; parent is the widget the control sits in.
    explicit Control(QObject* owner, QWidget* parent = nullptr) : Widget(parent) { setOwner(this, owner); }

    QString Name() const { return this->objectName(); }
    void SetName(const QString& name) { this->setObjectName(name); }

    // The hint is kept while ShowHint is off and shown as the tooltip while it is on.
    QString Hint() const { return hint_; }
    void SetHint(const QString& hint)
    {
        hint_ = hint;
        applyHint();
    }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show)
    {
        showHint_ = show;
        applyHint();
    }

    // The control's own flags: a control inside a hidden or disabled parent still says
    // what it was told, as the old controls did.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }
    bool Enabled() const { return !this->testAttribute(Qt::WA_ForceDisabled); }
    void SetEnabled(bool enabled) { this->setEnabled(enabled); }

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetLeft(int left) { this->move(left, this->y()); }
    void SetTop(int top) { this->move(this->x(), top); }
    void SetWidth(int width)
    {
        if constexpr (requires(Widget& w) { w.SetWidth(width); })
            Widget::SetWidth(width);
        else
            this->resize(width, this->height());
    }
    void SetHeight(int height)
    {
        if constexpr (requires(Widget& w) { w.SetHeight(height); })
            Widget::SetHeight(height);
        else
            this->resize(this->width(), height);
    }
    void SetBounds(int left, int top, int width, int height)
    {
        this->move(left, top);
        SetWidth(width);
        SetHeight(height);
    }

    int Tag = 0;

private:
    void applyHint() { this->setToolTip(showHint_ ? hint_ : QString()); }

    QString hint_;
    bool showHint_ = true;
};

} // namespace ui
