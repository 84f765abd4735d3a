#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <array>

// Where the view picture goes in its panel. The ratios are held as 32-bit floats and every
// size truncated, so the fitted sizes are those users have always seen, distortion of the
// pictures that miss the proportional cases included (their display is not 1:1, which is
// what keeps the drawing tools off until the 1:1 command).
QRect FitViewPicture(QSize picture, QSize panel);

// Where a picture goes on the printer's page, in printer pixels: from (200, 200) to ten times
// the picture's size, whether or not that lies on the page.
QRect PrintRectangle(QSize picture);

// The view picture's scale: displayed size = fitted size / ZoomDivisor. The fitted size is the
// control's size after the last fit or 1:1 command.
struct TViewZoom {
    float ZoomDivisor = 1.0f;
    float FittedWidth = 0;
    float FittedHeight = 0;
};

// The picture's undo and redo history: four copies in a ring, so at most three steps back.
// Holds pictures only; the window copies them onto its view.
struct TUndoRing {
    static constexpr int SlotCount = 4;

    int WriteSlot = 0;
    int CurrentSlot = 0;
    int UndoStop = 0;
    int RedoStop = 0;
    // Net recorded edits since the last restart: 1 means nothing unsaved.
    int EditCount = 0;
    std::array<bool, SlotCount> SlotValid{};
    std::array<bool, SlotCount> SlotValidNext{};
    int UndoViewTop = 0;
    int UndoViewLeft = 0;
    std::array<QImage, SlotCount> Slots;

    // Frees the four copies and leaves four empty ones; the counters stay.
    void DeleteImageMemory();
    // Every field back to zero and the picture recorded: EditCount 1, only slot 0 valid.
    void Restart(const QImage& picture);
    // Keeps a 24-bit copy of the picture as the newest state; undone states are dropped.
    void Record(const QImage& picture);

    bool CanUndo() const;
    bool CanRedo() const;
    // The state to show after the step, or a null image when the step is not possible.
    QImage Undo();
    QImage Redo();
};
