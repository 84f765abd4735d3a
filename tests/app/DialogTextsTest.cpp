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
#include "support/CutTexts.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>

namespace {

using texts::cutTexts;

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

        // The message box, with every text of the language's messages, and two of them as the
        // two lines of one message.
        const ui::ScopedDialogAnswers answers({[](const ui::MessageBoxQuestion&) { return 1; }, {}});
        QStringList messages;
#define KVALA_COLLECT_MESSAGE(R, name) messages << MessgeBoxData.name;
        MESSAGE_BOX_TEXTS(KVALA_COLLECT_MESSAGE, TMessgeBoxData)
#undef KVALA_COLLECT_MESSAGE
        messages << MessgeBoxData.CannotRecordVideo_MsgBox + '\n' + MessgeBoxData.WhetherDeleteImage_MsgBox;
        for (const QString& message : messages) {
            SCOPED_TRACE(message.toStdString());
            MessageBoxDlg->ShowMessageBox(message, MessgeBoxData.AttentionTitle_MsgBox, 1, 1);
            const QStringList cut = cutTexts(MessageBoxDlg);
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        }
    }
}

} // namespace
