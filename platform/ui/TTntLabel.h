#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TColor.h"

#include <QLabel>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// A text label. AutoSize (on by default, as it was) fits the label to its caption whenever
// the caption or the font changes; Transparent leaves the parent showing behind the text.
class TTntLabel : public ui::Control<QLabel> {
    Q_OBJECT
public:
    explicit TTntLabel(QObject* owner, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);

    // The font's colour (fixed or of the desktop scheme) and size in points.
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    int FontSize() const { return font().pointSize(); }
    void SetFontSize(int points);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyAlignment();
    void fitToCaption();

    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    TColor fontColor_;
};

// A label of its own window in the old library; here it behaves as the label does.
class TTntStaticText : public TTntLabel {
    Q_OBJECT
public:
    explicit TTntStaticText(QObject* owner, QWidget* parent = nullptr) : TTntLabel(owner, parent) {}
};
