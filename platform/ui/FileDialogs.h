#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QPainter;
class QWidget;

// The open and save dialogs as the windows use them: the filter as the old
// "text|pattern|text|pattern" list, a 1-based filter index that follows the user's choice of
// type, and the chosen path in FileName. Answers installed through the dialogs seam take the
// user's place.
class TOpenDialog {
public:
    virtual ~TOpenDialog() = default;

    QString Filter;
    int FilterIndex = 1;
    QString InitialDir;
    QString FileName;
    // Given to a typed name without extension when the selected type has none to give.
    QString DefaultExt;
    // The user picked another file type while the dialog was open.
    std::function<void()> OnTypeChange;

    // True when the user accepted a file.
    bool Execute(QWidget* parent = nullptr);

protected:
    virtual bool isSave() const { return false; }
};

// Asks before replacing an existing file; a name typed without extension gets the
// extension of the selected type.
class TSaveDialog : public TOpenDialog {
protected:
    bool isSave() const override { return true; }
};

using TOpenPictureDialog = TOpenDialog;
using TSavePictureDialog = TSaveDialog;

namespace ui {

// The extension ("jpg") of the filter entry at the 1-based index, or empty for a wildcard
// or an index outside the list.
QString filterExtension(const QString& filter, int filterIndex);
// name, with the selected type's extension (else the default one) when it has none.
QString withDefaultExtension(const QString& name, const QString& filter, int filterIndex,
                             const QString& defaultExt);

} // namespace ui

// The system's printer at its full resolution; tests point its output at a PDF file.
class TPrinter {
public:
    TPrinter();
    ~TPrinter();
    QPrinter& printer() { return *printer_; }

    void BeginDoc();
    // Stretches the picture into the rectangle, in printer pixels, wherever it lies.
    void StretchDraw(const QRect& rect, const QImage& picture);
    void EndDoc();

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};

// The one printer of the program, made at first use.
TPrinter* Printer();

// The print dialog and the printer setup dialog on that printer; true on OK.
class TPrintDialog {
public:
    bool Execute(QWidget* parent = nullptr);
};

class TPrinterSetupDialog {
public:
    bool Execute(QWidget* parent = nullptr);
};
