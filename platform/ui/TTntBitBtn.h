#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/TBitmap.h"

#include <QPushButton>

// A button showing a picture. It is painted flat in the face colour the pictures were drawn
// on, with the glyph in the middle (left of the caption when there is one); the colour of
// the glyph's lower-left pixel is the glyph's transparent colour and is not drawn.
class TTntBitBtn : public ui::Control<QPushButton> {
    Q_OBJECT
public:
    explicit TTntBitBtn(QObject* owner, QWidget* parent = nullptr);

    // The face colour, 0xEFEFEF.
    static const QColor FaceColor;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

    TBitmap* Glyph() { return &glyph_; }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage keyedGlyph() const;

    TBitmap glyph_;
    int modalResult_ = 0;
};
