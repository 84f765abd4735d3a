// The ruler-scale dialog and the name dialog over scale files of the test's own.

#include "app/Globalvar.h"
#include "app/InputNewScaleNameDlg.h"
#include "app/MessageBox.h"
#include "app/RulerScaleDlg.h"
#include "app/ScaleFileCodec.h"

#include "camera/RulerScale.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgramFolder.h"
#include "platform/ui/TCSpinEdit.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntCheckBox.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntEdit.h"
#include "platform/ui/TTntImage.h"
#include "platform/ui/TTntLabel.h"
#include "platform/ui/TTntPanel.h"
#include "platform/ui/TTntRadioGroup.h"
#include "support/ProgramWindows.h"

#include "support/ScaleLines.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

// Taken from the source tree rather than an installed copy, so the tests run against the scale
// file the program is shipped with.
const QString ShippedDefaults = QStringLiteral(KVALA_SOURCE_DIR "/resources/Sys/DefScaleData.ini");

// Records 0 and 1 as the shipped file has them, then "Scale 3", "Scale 4", ... of 300, 400, ... wide.
QStringList records(int count)
{
    // The two shipped records come first whatever the count, so records(0) and records(2) give the
    // same lines. For records(3), k is 2 and the loop adds one record, "Scale 3", numbered 3 and
    // 300 wide.
    QStringList lines = scales::readScaleFile(ShippedDefaults);
    for (int k = 2; k < count; ++k)
        lines += scaleRecordLines(QStringLiteral("Scale %1").arg(k + 1), k + 1, 100 * (k + 1));
    return lines;
}

// A file that can't be opened gives an empty array, so a missing file and an empty one look the
// same to the caller.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives each test its own program folder and data folder, and puts the globals the dialogs work
// through back afterwards. A test first lays out the default and working files, then calls
// create(), since making the ruler dialog is what reads, replaces or repairs the working file.
// Message boxes, errors and colour dialogs are answered by the hooks at the end and recorded for
// the checks.
class RulerScaleDialog : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid() && data.isValid());
        previousProgramFolder = ui::programFolder();
        ui::setProgramFolder(program.path());
        QDir().mkpath(program.path() + "/Sys");
        QDir().mkpath(data.path() + "/DATA");
        previousDataRoot = DataRootDir;
        // The trailing slash is needed because paths are made by plain joining, as in DataRootDir
        // + "DATA/ScaleData_Temp.txt".
        DataRootDir = data.path() + "/";
        // The active scale is a global that outlives a test; without this reset a scale left by
        // the previous test could satisfy a check here.
        ActiveRulerScale = {};
        previousMessageBox = MessageBoxDlg;
        MessageBoxDlg = &messageBox;
        previousTexts = MessgeBoxData;
        // Each text is different, so a test can tell from the recorded message which warning was
        // raised.
        MessgeBoxData.ScaleFileReplaced_MsgBox = "The scales were replaced.";
        MessgeBoxData.ScaleRecordDropped_MsgBox = "A scale was dropped.";
        MessgeBoxData.ZeroScaleLength_MsgBox = "Save a scale of 0?";
        MessgeBoxData.AttentionTitle_MsgBox = "Attention";
    }
    void TearDown() override
    {
        // Tests that free the dialogs themselves set these pointers to null, which keeps them from
        // being freed a second time here. The dialogs go before the folders and message box they
        // were made with are swapped back.
        if (dialog)
            dialog->Free();
        if (nameDialog)
            nameDialog->Free();
        SetRulerDlg = nullptr;
        NewScaleNameDlg = nullptr;
        DataRootDir = previousDataRoot;
        ui::setProgramFolder(previousProgramFolder);
        MessageBoxDlg = previousMessageBox;
        MessgeBoxData = previousTexts;
    }

    QString defaultFile() const { return program.path() + "/Sys/DefScaleData.ini"; }
    QString workingFile() const { return data.path() + "/DATA/ScaleData_Temp.txt"; }
    // QFile::copy doesn't overwrite, so the default file must not exist yet when this is called. A
    // failed assertion leaves only this helper; the test carries on with the failure recorded.
    void installShippedDefaults() { ASSERT_TRUE(QFile::copy(ShippedDefaults, defaultFile())); }
    void writeWorking(const QStringList& lines) { scales::writeScaleFile(workingFile(), lines); }

    // The dialogs are stored both in the fixture and in the program's globals. The files must be
    // in place before this call, because tests check the loaded records straight after it, without
    // showing the dialog.
    void create()
    {
        nameDialog = new TNewScaleNameDlg(nullptr);
        NewScaleNameDlg = nameDialog;
        dialog = new TSetRulerDlg(nullptr);
        SetRulerDlg = dialog;
    }
    // Calls the change handler by hand after moving the index, so the record is loaded the way a
    // user's choice would load it.
    void select(int index)
    {
        dialog->ScaleFile_CB->setCurrentIndex(index);
        dialog->ScaleFile_CBChange();
    }
    // Answers the name dialog each time it opens: a name typed and OK, or Cancel for none.
    void answerNames(std::vector<std::optional<QString>> names)
    {
        // A second call drops the earlier timer together with its unused answers. The QPointer
        // turns null if the name dialog has already taken its child timer with it, so the delete
        // is harmless then.
        delete nameAnswers;
        nameAnswers = new QTimer(nameDialog);
        // The names are captured by value and the lambda is mutable, so the list and the position
        // in it last from one tick to the next, after answerNames has returned.
        QObject::connect(nameAnswers, &QTimer::timeout, nameDialog, [this, names, next = std::size_t(0)]() mutable {
            // Ticks go on while the dialog is closed or has already been answered. Skipping those
            // makes each opening use up one answer.
            if (!nameDialog->isVisible() || nameDialog->ModalResult() != mrNone)
                return;
            // An empty QString is still an answer: an empty name followed by OK. Only nullopt
            // means Cancel, and so does running out of names, which ends a dialog that keeps
            // asking. With {QString(), "Mine"} the first opening gets the empty name, the second
            // "Mine", and a third would be cancelled.
            const std::optional<QString> name = next < names.size() ? names[next] : std::nullopt;
            ++next;
            if (!name) {
                nameDialog->CancelBtn->click();
                return;
            }
            nameDialog->InputNameEdit->SetText(*name);
            nameDialog->OKBtn->click();
        });
        // The timer polls because the name dialog is opened from inside a button handler that
        // doesn't return until it is answered; the ticks arrive in the event loop running
        // meanwhile.
        nameAnswers->start(5);
    }

    QTemporaryDir program;
    QTemporaryDir data;
    QString previousProgramFolder;
    QString previousDataRoot;
    TSetRulerDlg* dialog = nullptr;
    TNewScaleNameDlg* nameDialog = nullptr;
    QPointer<QTimer> nameAnswers;
    TMessageBoxDlg messageBox;
    TMessageBoxDlg* previousMessageBox = nullptr;
    TMessgeBoxData previousTexts;

    QStringList errors;
    std::vector<ui::MessageBoxQuestion> messages;
    // Message boxes are answered with OK unless a test changes this, and the hook reads it at each
    // question, so it can be changed halfway through a test.
    int messageAnswer = mrOk;
    std::optional<ui::ColorDialogAnswer> colourAnswer;
    std::vector<TColor> colourDialogOpenedOn;
    // Declared last so that it is destroyed first: its lambdas write to the members above. The
    // hooks left empty are for dialogs these tests give no answer to.
    ui::ScopedDialogAnswers answers{{[this](const ui::MessageBoxQuestion& q) {
                                         messages.push_back(q);
                                         return messageAnswer;
                                     },
                                     [this](const QString& message) { errors << message; },
                                     {},
                                     {},
                                     {},
                                     [this](TColor initial) {
                                         colourDialogOpenedOn.push_back(initial);
                                         // With no answer set, a default ColorDialogAnswer is
                                         // returned.
                                         return colourAnswer.value_or(ui::ColorDialogAnswer{});
                                     }}};
};

TEST_F(RulerScaleDialog, AMissingWorkingFileIsMadeFromTheDefaultsAndRecordZeroIsActive)
{
    installShippedDefaults();
    create();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

    const QByteArray bytes = fileBytes(workingFile());
    // The working file is UTF-16 little endian: it starts with the byte order mark FF FE, and a
    // line ends in CR LF with two bytes to a character.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    // The length is given because the bytes contain zeros, at which a plain C string would stop.
    EXPECT_TRUE(bytes.contains(QByteArray("\r\0\n\0", 4)));
    EXPECT_EQ(scales::readScaleFile(workingFile()), scales::readScaleFile(defaultFile()));

    EXPECT_EQ(dialog->ScaleFile_CB->count(), 2);
    EXPECT_EQ(dialog->ScaleFile_CB->currentIndex(), 0);
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");
    EXPECT_EQ(ActiveRulerScale.ScaleNumber, 1);
    EXPECT_EQ(ActiveRulerScale.HorizontalValue, 128);
    EXPECT_EQ(ActiveRulerScale.VerticalValue, 96);
    // Lengths are whole hundredths of a millimetre, so 128 is a field of view 1.28 mm wide and 96
    // one 0.96 mm high.
    EXPECT_FLOAT_EQ(ActiveRulerScale.FieldOfViewWidth, 1.28f);
    EXPECT_FLOAT_EQ(ActiveRulerScale.FieldOfViewHeight, 0.96f);
    EXPECT_EQ(ActiveRulerScale.HorizontalPos, 3);
    EXPECT_EQ(ActiveRulerScale.VerticalPos, 1);
    EXPECT_EQ(ActiveRulerScale.RulerColor, 255u);
    EXPECT_EQ(dialog->hCSpinEdit->Value(), 128);
    EXPECT_EQ(dialog->HorizontalPos_RG->ItemIndex(), 3);
    EXPECT_EQ(dialog->hLabel_mm->Caption(), "1.28 mm");
    EXPECT_FALSE(dialog->DeleteBtn->Enabled());
}

TEST_F(RulerScaleDialog, AWorkingFileWithAnotherRecordOneIsReplacedOnlyFromADefaultFile)
{
    QStringList outdated = records(3);
    // The name of record 1 is what marks the file as outdated. The changed name of record 0 only
    // shows afterwards whose records were kept.
    outdated[scales::LinesPerRecord] = "Default Height Magnification";
    outdated[0] = "Mine first";
    struct Case {
        const char* name;
        bool defaultFilePresent;
    };
    for (const Case c : {Case{"default file present", true}, Case{"no default file", false}}) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a default file, and installShippedDefaults needs the
        // place to be free.
        QFile::remove(defaultFile());
        if (c.defaultFilePresent)
            installShippedDefaults();
        writeWorking(outdated);
        const QByteArray before = fileBytes(workingFile());
        create();
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        if (c.defaultFilePresent) {
            EXPECT_EQ(dialog->ScaleFile_CB->count(), 2);
            EXPECT_EQ(scales::readScaleFile(workingFile()), scales::readScaleFile(defaultFile()));
            EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");
        } else {
            EXPECT_EQ(dialog->ScaleFile_CB->count(), 3);
            // Compared byte for byte, since without a default file to replace it the working file
            // must not even be rewritten.
            EXPECT_EQ(fileBytes(workingFile()), before);
            EXPECT_EQ(ActiveRulerScale.ScaleName, "Mine first");
        }
        dialog->Free();
        nameDialog->Free();
        // The next round's create() overwrites both pointers, and TearDown frees whatever is still
        // in them, so freed dialogs must not stay here.
        dialog = nullptr;
        nameDialog = nullptr;
    }
}

TEST_F(RulerScaleDialog, WithNeitherFileTheErrorIsShownAndNoScaleIsActive)
{
    create();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("DefScaleData.ini")) << errors[0].toStdString();
    EXPECT_EQ(dialog->ScaleFile_CB->count(), 0);
    // Showing the dialog brings back the active scale, which must also work with an empty list and
    // must not make up a scale.
    dialog->Show();
    dialog->Hide();
    EXPECT_EQ(ActiveRulerScale.ScaleName, "");
    EXPECT_EQ(ActiveRulerScale.HorizontalValue, 0);
}

TEST_F(RulerScaleDialog, LengthsAreHeldToTheirRangeAndTheFixedRatioCouplesThem)
{
    installShippedDefaults();
    create();
    struct Case {
        const char* name;
        bool fixed;
        TCSpinEdit* TSetRulerDlg::*field;
        int entered;
        int horizontal;
        int vertical;
    };
    // The expected values start from record 0, which is 128 by 96, a ratio of 4 to 3. Width 1000
    // gives height 750, but height 750 gives width 999, so the coupling isn't exact in both
    // directions. Height 12345 is held to 9999; the matching width would be 13332 and is held to
    // 9999 as well. With the ratio free, the other length stays as it was.
    const Case cases[] = {
        {"width 1000, fixed", true, &TSetRulerDlg::hCSpinEdit, 1000, 1000, 750},
        {"height 750 from another value, fixed", true, &TSetRulerDlg::vCSpinEdit, 750, 999, 750},
        {"width 12345", false, &TSetRulerDlg::hCSpinEdit, 12345, 9999, 96},
        {"height -5", false, &TSetRulerDlg::vCSpinEdit, -5, 128, 0},
        {"height 12345, fixed", true, &TSetRulerDlg::vCSpinEdit, 12345, 9999, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going to record 1 and back loads record 0 again, so each case starts from 128 by 96 and
        // not from the previous case's lengths.
        select(1);
        select(0);
        dialog->RulerRatio_RG->SetItemIndex(c.fixed ? 1 : 0);
        if (!c.fixed)
            dialog->RulerRatio_RGClick();
        (dialog->*c.field)->SetValue(c.entered);
        EXPECT_EQ(dialog->hCSpinEdit->Value(), c.horizontal);
        EXPECT_EQ(dialog->vCSpinEdit->Value(), c.vertical);
        EXPECT_TRUE(dialog->SaveBtn->Enabled());
    }
    // Typed digit by digit into the field, 12345 arrives whole and is held to 9999.
    dialog->RulerRatio_RG->SetItemIndex(0);
    dialog->hCSpinEdit->selectAll();
    QTest::keyClicks(dialog->hCSpinEdit, "12345");
    EXPECT_EQ(dialog->hCSpinEdit->Value(), 9999);
    EXPECT_EQ(dialog->hLabel_mm->Caption(), "99.99 mm");
}

TEST_F(RulerScaleDialog, ARecordOfAnotherRatioLoadsAsStoredUntilTheRatioIsChosenAnew)
{
    installShippedDefaults();
    writeWorking(records(3));
    create();
    dialog->RulerRatio_RG->SetItemIndex(1);
    dialog->RulerRatio_RGClick();
    EXPECT_TRUE(dialog->link->Visible());
    // Loading isn't an edit: the stored 300 by 75 stays although the fixed ratio is on, and there
    // is nothing to save.
    select(2);
    EXPECT_EQ(dialog->hCSpinEdit->Value(), 300);
    EXPECT_EQ(dialog->vCSpinEdit->Value(), 75);
    EXPECT_FALSE(dialog->SaveBtn->Enabled());

    // Choosing the fixed ratio again takes the height from the width at once.
    dialog->RulerRatio_RG->button(0)->click();
    EXPECT_FALSE(dialog->link->Visible());
    EXPECT_EQ(dialog->vCSpinEdit->Value(), 75);
    // At 4 to 3 a width of 300 gives 225 in height, which differs from the stored 75 and so
    // enables saving.
    dialog->RulerRatio_RG->button(1)->click();
    EXPECT_TRUE(dialog->link->Visible());
    EXPECT_EQ(dialog->vCSpinEdit->Value(), 225);
    EXPECT_TRUE(dialog->SaveBtn->isEnabled());
}

TEST_F(RulerScaleDialog, DeletingIndexThreeOfFiveSelectsAndActivatesIndexTwo)
{
    installShippedDefaults();
    writeWorking(records(5));
    create();
    // Records 0 and 1 are the built-in ones and can be neither deleted nor renamed; from index 2
    // on both are allowed.
    select(1);
    EXPECT_FALSE(dialog->DeleteBtn->Enabled());
    EXPECT_FALSE(dialog->RenameBtn->Enabled());
    select(3);
    EXPECT_TRUE(dialog->DeleteBtn->Enabled());
    EXPECT_TRUE(dialog->RenameBtn->Enabled());

    dialog->DeleteBtnClick();
    EXPECT_EQ(dialog->ScaleFile_CB->currentIndex(), 2);
    EXPECT_EQ(dialog->ScaleFile_CB->count(), 4);
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Scale 3");
    EXPECT_EQ(ActiveRulerScale.HorizontalValue, 300);
    EXPECT_TRUE(dialog->DeleteBtn->Enabled());
    const QStringList saved = scales::readScaleFile(workingFile());
    ASSERT_EQ(saved.size(), 4 * scales::LinesPerRecord);
    // "Scale 5" moves up from index 4 to 3, and its number line is rewritten from 5 to 4, so
    // numbers stay one above the index.
    EXPECT_EQ(saved[3 * scales::LinesPerRecord], "Scale 5");
    EXPECT_EQ(saved[3 * scales::LinesPerRecord + 1], "4");
}

TEST_F(RulerScaleDialog, NewAsksUntilANameIsGivenAndAppendsACentredRecord)
{
    installShippedDefaults();
    create();
    answerNames({QString(), QStringLiteral("Mine")});
    dialog->NewBtnClick();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Scale name can not is empty");
    EXPECT_EQ(messages[0].caption, "Attention");
    EXPECT_EQ(messages[0].icon, 1);
    EXPECT_EQ(InputScaleName, "Mine");

    const QStringList saved = scales::readScaleFile(workingFile());
    // The nine lines of a record are, in order, name, number, width, height, horizontal and
    // vertical position, two further values and the colour. The new record is the third, so it
    // starts at line index 18.
    EXPECT_EQ(saved.mid(2 * scales::LinesPerRecord),
              (QStringList{"Mine", "3", "0", "0", "2", "2", "1", "1", "255"}));
    EXPECT_EQ(dialog->ScaleFile_CB->currentIndex(), 2);
    EXPECT_EQ(dialog->ScaleFile_CB->currentText(), "Mine");
    EXPECT_EQ(ActiveRulerScale.ScaleNumber, 3);
    EXPECT_EQ(ActiveRulerScale.FieldOfViewWidth, 0.0f);
    EXPECT_TRUE(dialog->DeleteBtn->Enabled());

    // Renaming proposes the current name; a pasted line break is stored as a space.
    answerNames({QStringLiteral("Mine\nrenamed")});
    // Emptied first, so that the "Mine" seen below can only have been put there by the rename.
    nameDialog->InputNameEdit->clear();
    // A zero timer fires as soon as the name dialog's event loop runs, ahead of the 5 ms timer
    // that types the answer over the proposed name.
    QTimer::singleShot(0, nameDialog, [this] {
        EXPECT_EQ(nameDialog->InputNameEdit->Text(), "Mine");
    });
    dialog->RenameBtnClick();
    // Records are found by counting lines, so a line break kept inside a name would make 28 lines
    // out of 27 and shift what follows.
    EXPECT_EQ(scales::readScaleFile(workingFile()).size(), 3 * scales::LinesPerRecord);
    EXPECT_EQ(dialog->ScaleFile_CB->itemText(2), ActiveRulerScale.ScaleName);
    EXPECT_FALSE(ActiveRulerScale.ScaleName.contains('\n'));

    // Cancel adds nothing.
    answerNames({std::nullopt});
    dialog->NewBtnClick();
    EXPECT_EQ(dialog->ScaleFile_CB->count(), 3);
    EXPECT_EQ(scales::readScaleFile(workingFile()).size(), 3 * scales::LinesPerRecord);
}

TEST_F(RulerScaleDialog, AColourChosenAloneIsSavedAndPureWhiteIsStoredAs16777214)
{
    installShippedDefaults();
    create();
    colourAnswer = ui::ColorDialogAnswer{true, clWhite};
    dialog->RulerColorBtn->click();
    EXPECT_EQ(dialog->Edit_ShowColor->Color(), clAlmostWhite);
    ASSERT_TRUE(dialog->SaveBtn->isEnabled());
    dialog->SaveBtn->click();
    // Index 8 is the colour line of record 0. Pure white, 16777215, is stored as one less.
    EXPECT_EQ(scales::readScaleFile(workingFile())[8], "16777214");
    EXPECT_EQ(ActiveRulerScale.RulerColor, clAlmostWhite);
    EXPECT_FALSE(dialog->SaveBtn->isEnabled());

    // It opens on white again, and a cancelled choice changes nothing.
    colourAnswer = ui::ColorDialogAnswer{false, clBlue};
    dialog->RulerColorBtn->click();
    ASSERT_EQ(colourDialogOpenedOn.size(), 2u);
    // The stored near-white is turned back into pure white for the colour dialog, so the user sees
    // the colour that was picked.
    EXPECT_EQ(colourDialogOpenedOn[1], clWhite);
    EXPECT_EQ(ActiveRulerScale.RulerColor, clAlmostWhite);
    EXPECT_FALSE(dialog->SaveBtn->isEnabled());

    // A colour chosen and left unsaved is forgotten when the dialog shows again; OK on the
    // chosen colour saves it.
    colourAnswer = ui::ColorDialogAnswer{true, clBlue};
    dialog->RulerColorBtn->click();
    EXPECT_TRUE(dialog->SaveBtn->isEnabled());
    // Showing the dialog loads the active scale again, which drops the unsaved blue.
    dialog->Show();
    EXPECT_EQ(dialog->Edit_ShowColor->Color(), clAlmostWhite);
    EXPECT_FALSE(dialog->SaveBtn->isEnabled());
    dialog->RulerColorBtn->click();
    dialog->OKBtn->click();
    dialog->Hide();
    EXPECT_EQ(scales::readScaleFile(workingFile())[8], QString::number(clBlue));
    EXPECT_EQ(ActiveRulerScale.RulerColor, clBlue);
}

TEST_F(RulerScaleDialog, ALengthOfZeroIsSavedOnlyWhenTheUserSaysSo)
{
    installShippedDefaults();
    create();
    const QStringList before = scales::readScaleFile(workingFile());
    dialog->vCSpinEdit->SetValue(-5);
    ASSERT_EQ(dialog->vCSpinEdit->Value(), 0);
    ASSERT_TRUE(dialog->SaveBtn->isEnabled());

    // Declining must leave the file and the active scale alone and keep the button enabled, so the
    // typed length can still be saved later.
    messageAnswer = mrCancel;
    dialog->SaveBtn->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, MessgeBoxData.ZeroScaleLength_MsgBox);
    EXPECT_EQ(messages[0].caption, MessgeBoxData.AttentionTitle_MsgBox);
    EXPECT_EQ(messages[0].icon, 0);
    EXPECT_EQ(messages[0].buttons, 1);
    EXPECT_EQ(scales::readScaleFile(workingFile()), before);
    EXPECT_EQ(ActiveRulerScale.VerticalValue, 96);
    EXPECT_TRUE(dialog->SaveBtn->isEnabled());

    // OK asks too; declined, the dialog stays open on the lengths as typed. (Showing the dialog
    // brings back the active scale's lengths first.)
    bool stayedOpen = false;
    // Runs inside ShowModal's event loop. The first OK is still answered with mrCancel and must
    // not close the dialog; the second is answered with mrOk and does.
    QTimer::singleShot(0, dialog, [&] {
        dialog->vCSpinEdit->SetValue(0);
        dialog->OKBtn->click();
        stayedOpen = dialog->isVisible() && dialog->vCSpinEdit->Value() == 0;
        messageAnswer = mrOk;
        dialog->OKBtn->click();
    });
    // A way out if OK never closes the dialog: after five seconds the result 99 ends ShowModal, so
    // the test fails instead of hanging.
    QTimer::singleShot(5000, dialog, [this] { dialog->SetModalResult(99); });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(stayedOpen);
    // One question from Save and one from each of the two OK clicks.
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(scales::readScaleFile(workingFile())[3], "0");
    EXPECT_EQ(ActiveRulerScale.VerticalValue, 0);
}

TEST_F(RulerScaleDialog, NewCancelledLeavesEveryRecordToLoadAndSaveAsItself)
{
    installShippedDefaults();
    writeWorking(records(3));
    create();
    answerNames({std::nullopt});
    dialog->NewBtn->click();
    EXPECT_EQ(dialog->ScaleFile_CB->count(), 3);
    EXPECT_EQ(ActiveRulerScale.ScaleNumber, 1);

    select(2);
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Scale 3");
    EXPECT_EQ(dialog->hCSpinEdit->Value(), 300);
    // The edit must land in record 2 alone. A selection or list left out of step by the cancelled
    // New would show up as a changed name or a changed width in record 0.
    dialog->hCSpinEdit->SetValue(500);
    ASSERT_TRUE(dialog->SaveBtn->isEnabled());
    dialog->SaveBtn->click();
    scales::ScaleRecords saved;
    ASSERT_TRUE(saved.loadFile(workingFile()));
    EXPECT_EQ(saved.names(), (QStringList{"Default L Magnification", scales::DefaultHighName, "Scale 3"}));
    EXPECT_EQ(saved.record(2).horizontalValue, 500);
    EXPECT_EQ(saved.record(0).horizontalValue, 128);
}

TEST_F(RulerScaleDialog, ADamagedWorkingFileIsRepairedAtStartAndTheUserToldOnce)
{
    installShippedDefaults();
    QStringList cut = records(4);
    // Four records are 36 lines; without the last four, 32 are left, which is three whole records
    // and five lines of a fourth. The repair keeps the three whole ones.
    cut.erase(cut.end() - 4, cut.end());
    struct Case {
        const char* name;
        QByteArray bytes;
        QString told;
        QStringList lines;  // the working file afterwards
    };
    const Case cases[] = {
        {"random bytes", randomScaleFileBytes(), MessgeBoxData.ScaleFileReplaced_MsgBox, records(2)},
        {"cut inside record 4", scales::encodeScaleLines(cut), MessgeBoxData.ScaleRecordDropped_MsgBox, records(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left by the previous case must not be mistaken for the one this case has to make.
        QFile::remove(workingFile() + ".bad");
        QFile file(workingFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        messages.clear();
        create();
        EXPECT_TRUE(messages.empty()) << "told once the program runs, not while its windows are made";
        // The message is held back until events are processed, so the event loop has to turn
        // before it can be counted.
        QTest::qWait(0);
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.told + " ScaleData_Temp.txt.bad");
        EXPECT_EQ(messages[0].caption, MessgeBoxData.AttentionTitle_MsgBox);
        EXPECT_EQ(messages[0].icon, 1);
        EXPECT_EQ(messages[0].buttons, 0);
        // The damaged file is kept unchanged beside the repaired one, so nothing the user had is
        // lost.
        EXPECT_EQ(fileBytes(workingFile() + ".bad"), c.bytes);
        EXPECT_EQ(scales::readScaleFile(workingFile()), c.lines);
        EXPECT_EQ(dialog->ScaleFile_CB->count(), c.lines.size() / scales::LinesPerRecord);
        EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");
        EXPECT_EQ(ActiveRulerScale.HorizontalValue, 128);
        dialog->Free();
        nameDialog->Free();
        dialog = nullptr;
        nameDialog = nullptr;
    }
}

TEST_F(RulerScaleDialog, ABadRecordIsReportedAndThePreviousScaleStays)
{
    installShippedDefaults();
    QStringList lines = records(4);
    // Text in a number line makes the whole record unusable, while a number out of range, as in
    // record 3, is brought into range and the record still loads.
    lines[2 * scales::LinesPerRecord + 3] = "wide";  // record 2: a height that is no number
    lines[3 * scales::LinesPerRecord + 4] = "7";     // record 3: horizontal position 7
    lines[3 * scales::LinesPerRecord + 2] = "2000000000";
    writeWorking(lines);
    create();

    select(2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("Line 22")) << errors[0].toStdString();
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");
    EXPECT_EQ(ActiveRulerScale.HorizontalValue, 128);

    select(3);
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Scale 4");
    EXPECT_EQ(ActiveRulerScale.HorizontalPos, 3);
    // The stored 2000000000 is held to the same upper limit as a length typed into the field.
    EXPECT_EQ(ActiveRulerScale.HorizontalValue, 9999);
    EXPECT_EQ(dialog->HorizontalPos_RG->ItemIndex(), 3);
}

TEST_F(RulerScaleDialog, AFailedWriteIsShownAndLosesNothing)
{
    installShippedDefaults();
    // rmdir removes only an empty folder, which DATA still is here. A plain file then takes its
    // name, so no working file can be created below it.
    ASSERT_TRUE(QDir(data.path()).rmdir("DATA"));
    QFile blocker(data.path() + "/DATA");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    create();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("ScaleData_Temp.txt")) << errors[0].toStdString();
    // The records are read from the default file and used even though the working copy couldn't be
    // written.
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");

    answerNames({QStringLiteral("Mine")});
    dialog->NewBtnClick();
    EXPECT_EQ(errors.size(), 2);
    // The new record stays in the list after the failed write, which is what lets the later save
    // bring it to disk.
    EXPECT_EQ(dialog->ScaleFile_CB->count(), 3);

    // Once the folder is there, the next save writes every record the user made.
    ASSERT_TRUE(QFile::remove(data.path() + "/DATA"));
    ASSERT_TRUE(QDir(data.path()).mkdir("DATA"));
    dialog->hCSpinEdit->SetValue(250);
    dialog->SaveBtnClick();
    const QStringList saved = scales::readScaleFile(workingFile());
    // A save writes the full list and not just the selected record: 27 lines, with the width 250
    // in the new record, which New had left selected.
    ASSERT_EQ(saved.size(), 3 * scales::LinesPerRecord);
    EXPECT_EQ(saved[2 * scales::LinesPerRecord], "Mine");
    EXPECT_EQ(saved[2 * scales::LinesPerRecord + 2], "250");
}

TEST_F(RulerScaleDialog, RulerDefaultThenOkResetsTheWorkingFile)
{
    installShippedDefaults();
    writeWorking(records(4));
    create();
    dialog->DefaultValue_CB->SetChecked(true);
    // Ticking the box shrinks the list from four records to the two defaults at once; OK then
    // clears the tick and leaves the working file equal to the defaults.
    EXPECT_EQ(dialog->ScaleFile_CB->count(), 2);
    dialog->OKBtnClick();
    EXPECT_FALSE(dialog->DefaultValue_CB->Checked());
    EXPECT_EQ(scales::readScaleFile(workingFile()), scales::readScaleFile(defaultFile()));
    EXPECT_EQ(dialog->ScaleFile_CB->count(), 2);
}

TEST_F(RulerScaleDialog, ARecordChosenOnTheOpenDialogStaysActiveAfterCancel)
{
    installShippedDefaults();
    create();
    QTimer::singleShot(0, dialog, [this] {
        dialog->ScaleFile_CB->setFocus();
        QTest::keyClick(dialog->ScaleFile_CB, Qt::Key_Down);
        // The record becomes active on the key press, before any button is used, and Cancel
        // doesn't take that back.
        EXPECT_EQ(ActiveRulerScale.ScaleName, scales::DefaultHighName);
        dialog->CancelBtn->click();
    });
    QTimer::singleShot(5000, dialog, [this] { dialog->SetModalResult(99); });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(ActiveRulerScale.ScaleName, scales::DefaultHighName);
    EXPECT_EQ(ActiveRulerScale.ScaleNumber, 2);
    EXPECT_EQ(dialog->ScaleFile_CB->currentIndex(), 1);
}

using ScaleStartUp = ProgramWindows;

TEST_F(ScaleStartUp, TheProgramStartsWithRecordZeroActive)
{
    ActiveRulerScale.CalibrationMode = 1;  // left over: the main window zeroes the scale
    createWindows();
    EXPECT_EQ(ActiveRulerScale.CalibrationMode, 0);
    EXPECT_EQ(ActiveRulerScale.ScaleName, "Default L Magnification");
    EXPECT_TRUE(QFile::exists(DataRootDir + "DATA/ScaleData_Temp.txt"));
    // Starts at -1, which no scale length can be, so a call that leaves the values untouched is
    // noticed.
    int horizontal = -1;
    int vertical = -1;
    MainForm->ActiveRulerScaleValues(horizontal, vertical);
    EXPECT_EQ(horizontal, 128);
    EXPECT_EQ(vertical, 96);
}

} // namespace
