/*
 * Shows the colour dialog and the message box, unless an installed answer takes the user's place
 * before a window opens.
 */
#include "platform/ui/StandardDialogs.h"

#include "platform/ui/Dialogs.h"

#include <QColorDialog>
#include <QMessageBox>

bool TColorDialog::Execute(QWidget* parent)
{
    if (const std::optional<ui::ColorDialogAnswer> answer = ui::AnsweredColorDialog(Color)) {
        if (answer->accepted)
            Color = answer->color;
        return answer->accepted;
    }
    const QColor chosen = QColorDialog::getColor(toQColor(Color), parent);
    // Cancelling gives an invalid colour, and Color then keeps its value.
    if (!chosen.isValid())
        return false;
    Color = fromQColor(chosen);
    return true;
}

namespace ui {

int ApplicationMessageBox(const QString& text, const QString& caption, int icon, int buttons, QWidget* parent)
{
    if (const std::optional<int> answer = AnsweredMessageBox({text, caption, icon, buttons}))
        return *answer;
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::Question, QMessageBox::Warning, QMessageBox::Critical,
                                                  QMessageBox::Information};
    // Icons 0 to 3 pick from the table and any other number shows none; Cancel is offered only
    // when buttons is 1.
    QMessageBox box(icon >= 0 && icon < 4 ? icons[icon] : QMessageBox::NoIcon, caption, text,
                    buttons == 1 ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    // Callers get 1 for OK and 2 for any other outcome.
    return box.exec() == QMessageBox::Ok ? 1 : 2;
}

} // namespace ui
