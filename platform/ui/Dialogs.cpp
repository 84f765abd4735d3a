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

} // namespace ui
