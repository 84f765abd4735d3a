// Every text of every dialog shows whole in each of the five languages, with the fonts the
// program writes in: each label's, button's, check box's, radio item's and group title's text
// lies inside the room its control gives it, inside every control around it and the dialog,
// and under no control stacked over it.

#include "app/About.h"
#include "app/CalibrateDlg.h"
#include "app/Globalvar.h"
#include "app/InputNewScaleNameDlg.h"
#include "app/InterfaceLanguage.h"
#include "app/LanguageRecords.h"
#include "app/LineSelectDlg.h"
#include "app/MainForm.h"
#include "app/MessageBox.h"
#include "app/RulerScaleDlg.h"
#include "app/SelectFilter.h"
#include "app/SelectImageDirector.h"
#include "app/ShowDrawInforation.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TextFit.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QAbstractButton>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>

namespace {

QString describe(const QWidget* control)
{
    const QString name = control->objectName().isEmpty() ? control->metaObject()->className() : control->objectName();
    const QWidget* window = control->window();
    return (window->objectName().isEmpty() ? window->metaObject()->className() : window->objectName()) + "." + name;
}

QString textOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

// Widgets stack in the order of their parent's children, the last on top.
bool stackedAbove(const QWidget* upper, const QWidget* lower)
{
    const QObjectList& children = upper->parentWidget()->children();
    return children.indexOf(upper) > children.indexOf(lower);
}

// What of the control's text the user cannot see, in words; empty when it shows whole.
QString hiddenPart(const QWidget* control)
{
    const QRect text = ui::textExtent(control);
    const QRect room = ui::textRoom(control);
    const bool lines = textOf(control).contains('\n');
    if (text.left() < room.left() || text.right() > room.right())
        return QString("text from %1 to %2 in room from %3 to %4")
            .arg(text.left())
            .arg(text.right())
            .arg(room.left())
            .arg(room.right());
    if (lines && (text.top() < room.top() || text.bottom() > room.bottom()))
        return QString("%1 px of lines in %2 px").arg(text.height()).arg(room.height());
    // Up to the dialog: inside each parent, under none of the parent's other children.
    QRect shown = text;
    for (const QWidget* child = control; !child->isWindow(); child = child->parentWidget()) {
        shown.translate(child->pos());
        const QWidget* parent = child->parentWidget();
        if (!parent->rect().contains(shown))
            return QString("cut by the edge of %1").arg(describe(parent));
        for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != child && !sibling->isWindow() && !sibling->isHidden() && stackedAbove(sibling, child) &&
                sibling->geometry().intersects(shown))
                return QString("covered by %1").arg(describe(sibling));
        }
    }
    return {};
}

// Every text shown in the dialog, with what hides part of it.
QStringList cutTexts(QWidget* dialog)
{
    // Radio items are placed by their group's layout when it next runs.
    for (QLayout* layout : dialog->findChildren<QLayout*>())
        layout->activate();
    QStringList cut;
    for (const QWidget* control : dialog->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(dialog) || ui::textExtent(control).isEmpty())
            continue;
        const QString hidden = hiddenPart(control);
        if (!hidden.isEmpty())
            cut << describe(control) + " \"" + textOf(control) + "\": " + hidden;
    }
    return cut;
}

class DialogTexts : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        createWindows();
    }
    void TearDown() override
    {
        for (TForm* dialog : dialogs())
            dialog->hide();
        ProgramWindows::TearDown();
    }
    static std::vector<TForm*> dialogs()
    {
        return {AboutKvalaDlg,   CompressorFilterDlg, LineWidthDlg,       SelectImageDirectorDlg,
                SetRulerDlg,     NewScaleNameDlg,     ShowMeasureInfoDlg, CalibrateWindow};
    }
};

TEST_F(DialogTexts, EveryTextOfEveryDialogShowsWholeInEveryLanguage)
{
    // The fonts the program writes in, as scripts/install-deps installs them: without them
    // another font would be measured than the one the users see.
    const QStringList families = QFontDatabase::families();
    ASSERT_TRUE(families.contains("DejaVu Sans")) << "fonts-dejavu-core is missing";
    ASSERT_TRUE(families.contains("WenQuanYi Micro Hei")) << "fonts-wqy-microhei is missing";

    for (const InterfaceLanguageEntry& language : InterfaceLanguages) {
        SCOPED_TRACE(language.name);
        MainForm->UpdateInterface(language.name);
        for (TForm* dialog : dialogs()) {
            SCOPED_TRACE(dialog->objectName().toStdString());
            // Each shows its texts as its opener shows it: the calibration window when it is
            // activated, the others when they are shown.
            if (dialog == CalibrateWindow) {
                QEvent activation(QEvent::WindowActivate);
                QCoreApplication::sendEvent(dialog, &activation);
            } else {
                dialog->show();
            }
            QCoreApplication::processEvents();
            const QStringList cut = cutTexts(dialog);
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
            dialog->hide();
        }

        // The message box, with every message of the language.
        const ui::ScopedDialogAnswers answers({[](const ui::MessageBoxQuestion&) { return 1; }, {}});
        const TMessgeBoxData& texts = MessgeBoxData;
        for (const QString& message :
             {texts.WhetherSaveImage_MsgBox, texts.WhetherDeleteImage_MsgBox, texts.WhetherExitKvala_MsgBox,
              texts.WhetherModifyImage, texts.ConnectFailed_MsgBox, texts.CannotRecordVideo_MsgBox,
              texts.CannotPlayVideo_MsgBox, texts.CannotSnapShot_MsgBox, texts.NoSupportVMR_MsgBox}) {
            SCOPED_TRACE(message.toStdString());
            MessageBoxDlg->ShowMessageBox(message, texts.AttentionTitle_MsgBox, 1, 1);
            const QStringList cut = cutTexts(MessageBoxDlg);
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        }
    }
}

} // namespace
