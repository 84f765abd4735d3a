/*
 * Keeps one program-wide set of replacement answers for modal dialogs. ScopedDialogAnswers swaps a
 * set in and later restores the former one, so nested scopes must end in reverse order. The query
 * functions call the matching handler, or report that none is installed.
 */
#include "Dialogs.h"

#include <utility>

namespace ui {
namespace {
DialogAnswers& installed()
{
    static DialogAnswers answers;
    return answers;
}
} // namespace

// The whole set is replaced, not merged: if the new one has only messageBox, a fileDialog handler
// from an outer scope is out of force until this one ends.
ScopedDialogAnswers::ScopedDialogAnswers(DialogAnswers answers)
    : m_previous(std::exchange(installed(), std::move(answers)))
{
}

ScopedDialogAnswers::~ScopedDialogAnswers() { installed() = std::move(m_previous); }

std::optional<int> AnsweredMessageBox(const MessageBoxQuestion& question)
{
    if (!installed().messageBox)
        return std::nullopt;
    return installed().messageBox(question);
}

bool AnsweredExceptionBox(const QString& message)
{
    if (!installed().exceptionBox)
        return false;
    installed().exceptionBox(message);
    return true;
}

std::optional<FileDialogAnswer> AnsweredFileDialog(const FileDialogQuestion& question)
{
    if (!installed().fileDialog)
        return std::nullopt;
    return installed().fileDialog(question);
}

std::optional<int> AnsweredPrintDialog()
{
    if (!installed().printDialog)
        return std::nullopt;
    return installed().printDialog();
}

std::optional<int> AnsweredPrinterSetupDialog()
{
    if (!installed().printerSetupDialog)
        return std::nullopt;
    return installed().printerSetupDialog();
}

std::optional<ColorDialogAnswer> AnsweredColorDialog(TColor initial)
{
    if (!installed().colorDialog)
        return std::nullopt;
    return installed().colorDialog(initial);
}

bool AnsweredCompressorConfigPage(const QString& compressor)
{
    // A missing handler and a handler that answers false give the same result.
    return installed().compressorConfigPage && installed().compressorConfigPage(compressor);
}

} // namespace ui
