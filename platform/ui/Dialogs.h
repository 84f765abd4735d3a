#pragma once

#include "platform/ui/TColor.h"

#include <QString>

#include <functional>
#include <optional>

namespace ui {

// Every modal question the program puts to the user asks here first, so that tests can
// answer in the user's place; with no answer installed the real dialog is shown.
// Further kinds of dialog get a member of DialogAnswers and an Answered... call of their own.

// What the program's message box is about to ask.
struct MessageBoxQuestion {
    QString text;
    QString caption;
    int icon = 0;    // 0 question, 1 attention, 2 error, 3 information, else none
    int buttons = 0; // 1 OK and Cancel, else OK alone
};

// What an open or save dialog is about to ask; the filter is the old "text|pattern|..." list,
// the filter index 1-based.
struct FileDialogQuestion {
    bool save = false;
    QString filter;
    int filterIndex = 1;
    QString initialDir;
    QString fileName;
};

// The user's answer in the dialog: the chosen or typed path and the file type in force when
// the dialog closed.
struct FileDialogAnswer {
    bool accepted = false;
    QString fileName;
    int filterIndex = 1;
};

// The user's answer in the colour dialog.
struct ColorDialogAnswer {
    bool accepted = false;
    TColor color = 0;
};

struct DialogAnswers {
    // Returns the modal result the box would have: 1 OK, 2 Cancel or closed.
    std::function<int(const MessageBoxQuestion&)> messageBox = {};
    // Takes the place of the exception box; gets the message it would have shown.
    std::function<void(const QString& message)> exceptionBox = {};
    // The open and save dialogs; see FileDialogAnswer.
    std::function<FileDialogAnswer(const FileDialogQuestion&)> fileDialog = {};
    // The print dialog and the printer setup dialog: 1 OK, 2 Cancel.
    std::function<int()> printDialog = {};
    std::function<int()> printerSetupDialog = {};
    // The colour dialog, given the colour it opens on.
    std::function<ColorDialogAnswer(TColor initial)> colorDialog = {};
    // A video compressor's configuration page, shown modally before each recording through a
    // compressor that has one; given the compressor's name, answers whether it has a page (which
    // then counts as shown and closed). GStreamer's encoders have none.
    std::function<bool(const QString& compressor)> compressorConfigPage = {};
};

// Puts answers in force for its lifetime and the previous ones back when it ends, so a test
// cannot leave its answers behind for the next one.
class ScopedDialogAnswers {
public:
    explicit ScopedDialogAnswers(DialogAnswers answers);
    ~ScopedDialogAnswers();
    ScopedDialogAnswers(const ScopedDialogAnswers&) = delete;
    ScopedDialogAnswers& operator=(const ScopedDialogAnswers&) = delete;

private:
    DialogAnswers m_previous;
};

// The installed answer to the question, or nothing when the real box is to be shown.
std::optional<int> AnsweredMessageBox(const MessageBoxQuestion& question);
// True when an installed answer took the message, so the real box is not to be shown.
bool AnsweredExceptionBox(const QString& message);
std::optional<FileDialogAnswer> AnsweredFileDialog(const FileDialogQuestion& question);
std::optional<int> AnsweredPrintDialog();
std::optional<int> AnsweredPrinterSetupDialog();
std::optional<ColorDialogAnswer> AnsweredColorDialog(TColor initial);
// Whether the compressor's configuration page was shown.
bool AnsweredCompressorConfigPage(const QString& compressor);

} // namespace ui
