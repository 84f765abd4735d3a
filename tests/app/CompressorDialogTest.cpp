/*
 * Checks which compressors the dialog offers and how a choice travels from its list to the main
 * view. An entry's value is its one-based position in the full enumeration, with 0 for no
 * compressor, so excluded names leave gaps and list index and value can differ. The dialog tests
 * put a list of their own in place of the system's compressors and run the menu command, with a
 * scripted step acting while the dialog is open. The choice is global and the dialog remembers the
 * chosen name separately, which is why the tests check both across several showings.
 */
#include "app/MainForm.h"
#include "app/SelectFilter.h"

#include "camera/VideoCameraDS.h"
#include "platform/media/devices/CompressorCatalogue.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntComboBox.h"
#include "support/ModalSteps.h"
#include "support/ProgramWindows.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

TEST(CompressorList, OffersNamesWithNoneOfTheExcludedTextsAtTheirEnumerationPosition)
{
    struct Case {
        QString name;
        bool offered;
    };
    // An excluded text counts wherever it stands in the name, and case matters: "MJPEG Decoder" is
    // dropped while "mjpeg decoder" stays. "Intel 4:2:0 Video V2.5" stays because it is one
    // character short of the excluded text.
    const std::vector<Case> cases{
        {"WMVideo8 Encoder DMO", false},
        {"WMVideo9 Encoder DMO", false},
        {"MSScreen encoder DMO", false},
        {"MSScreen 9 encoder DMO", false},
        {"x Intel 4:2:0 Video V2.50", false},
        {"Microsoft H.261 Video Codec", false},
        {"Microsoft H.263 Video Codec", false},
        {"Microsoft RLE", false},
        {"Microsoft Video 1", false},
        {"Intel Indeo(R) Video R3.2", false},
        {"Intel IndeoR Video 4.5 x", false},
        {"Cinepak Codec by Radius", false},
        {"IndeoR video 5.10 Compression Filter", false},
        {"MJPEG Decoder", false},
        {"the Orvane codec", false},
        {"Microsoft MPEG-4", false},
        {"xDMOx", false},
        {"", false},
        {"JPEG encoder", true},
        {"mjpeg decoder", true},
        {"orvane and dmo in lower case", true},
        {"Intel 4:2:0 Video V2.5", true},
    };
    QStringList names;
    std::vector<CompressorItem> expected{{"No Compressor", 0}};
    for (const Case& c : cases) {
        names.append(c.name);
        // The name has already been appended, so the size is its one-based position with the
        // excluded names counted: "JPEG encoder" follows 18 of them and gets 19.
        if (c.offered)
            expected.push_back({c.name, int(names.size())});
    }
    const std::vector<CompressorItem> items = OfferedCompressors(names);
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t j = 0; j < items.size(); ++j) {
        EXPECT_EQ(items[j].text, expected[j].text) << j;
        EXPECT_EQ(items[j].value, expected[j].value) << j;
    }
    EXPECT_EQ(OfferedCompressors({}), std::vector<CompressorItem>({{"No Compressor", 0}}));
}

media::VideoDevice compressor(const QString& name)
{
    media::VideoDevice device;
    device.identity = "encoder:" + name;
    device.node = name;
    device.hasDevicePath = false;
    device.friendlyName = name;
    return device;
}

class CompressorDialog : public ProgramWindows {
protected:
    void SetUp() override
    {
        ProgramWindows::SetUp();
        // The middle name is one of the excluded ones, so the list shows No Compressor, A and B at
        // 0, 1 and 2 with the values 0, 1 and 3. Mixing up index and value would show with B.
        media::setVideoCompressorsForTesting(
            QList<media::VideoDevice>{compressor("A"), compressor("Microsoft Video 1"), compressor("B")});
        CompressorChoice = 0;
        createWindows();
    }
    void TearDown() override
    {
        // The compressor list and the choice outlive the fixture, so both are reset for the tests
        // that follow.
        media::setVideoCompressorsForTesting(std::nullopt);
        ProgramWindows::TearDown();
        CompressorChoice = 0;
    }

    struct Showing {
        QStringList items;
        QString text;
        int selected = -1;
    };

    // Runs the Video Compress command: chooses `item` (none for -1), then presses OK or Cancel.
    Showing choose(int item, bool ok)
    {
        Showing seen;
        TCompressorFilterDlg* dialog = CompressorFilterDlg;
        // Registered before the command, which does not return until the dialog is closed. That
        // also keeps the captured local alive while the step fills it in.
        whenReady([dialog] { return dialog->isVisible(); },
                  [&seen, dialog, item, ok] {
                      for (int j = 0; j < dialog->ComboBox1->count(); ++j)
                          seen.items << dialog->ComboBox1->itemText(j);
                      seen.text = dialog->ComboBox1->currentText();
                      seen.selected = dialog->ComboBox1->currentIndex();
                      if (item >= 0) {
                          dialog->ComboBox1->setCurrentIndex(item);
                          // Qt emits this signal only when a user picks an item, not when the
                          // index is set from code, so it is sent by hand.
                          emit dialog->ComboBox1->activated(item);
                      }
                      (ok ? dialog->OKBtn : dialog->CancelBtn)->click();
                  },
                  [dialog] { dialog->Close(); });
        MainForm->VideoCompressClick();
        return seen;
    }
};

TEST_F(CompressorDialog, ChoiceReachesTheViewAndIsRememberedAcrossShowings)
{
    // A value no entry has, so that the 0 expected below can only come from the dialog's result.
    MainVideoCamera->SetCompressorIndex(7);
    Showing first = choose(-1, true);
    EXPECT_EQ(first.items, QStringList({"No Compressor", "A", "B"}));
    EXPECT_EQ(first.text, "No Compressor");
    // The text names the first entry although nothing is selected yet, and OK in that state gives
    // 0.
    EXPECT_EQ(first.selected, -1);
    EXPECT_EQ(CompressorChoice, 0);
    EXPECT_EQ(MainVideoCamera->CompressorIndex, 0);

    choose(2, true);
    EXPECT_EQ(CompressorChoice, 3);
    EXPECT_EQ(MainVideoCamera->CompressorIndex, 3);

    // Reopened and OK at once: B is selected again with its own value.
    Showing again = choose(-1, true);
    EXPECT_EQ(again.selected, 2);
    EXPECT_EQ(CompressorChoice, 3);

    // Cancel keeps the choice, which still goes to the view, but the name is remembered.
    MainVideoCamera->SetCompressorIndex(0);
    choose(1, false);
    EXPECT_EQ(CompressorChoice, 3);
    EXPECT_EQ(MainVideoCamera->CompressorIndex, 3);
    Showing afterCancel = choose(-1, true);
    // Picking A before the cancel changed the remembered name but not the choice. A is therefore
    // preselected here, and OK alone moves the choice from 3 to 1.
    EXPECT_EQ(afterCancel.selected, 1);
    EXPECT_EQ(afterCancel.text, "A");
    EXPECT_EQ(CompressorChoice, 1);
}

TEST_F(CompressorDialog, RemembersNamesIgnoringCaseAndSelectsNothingWhenGone)
{
    CompressorFilterDlg->ChosenCompressorName = "b";
    EXPECT_EQ(choose(-1, true).selected, 2);
    EXPECT_EQ(CompressorChoice, 3);

    // A remembered name that is not in the list selects nothing, and OK then sets the choice back
    // to 0 instead of leaving the 3 from before.
    CompressorFilterDlg->ChosenCompressorName = "C";
    const Showing gone = choose(-1, true);
    EXPECT_EQ(gone.selected, -1);
    EXPECT_EQ(CompressorChoice, 0);
}

TEST_F(CompressorDialog, TypedTextChangesNothingAndNoItemIsAdded)
{
    CompressorFilterDlg->ListCompressors();
    // Text in the edit field does not select an item, even when it equals an entry's name, so OK
    // finds no new choice.
    CompressorFilterDlg->ComboBox1->lineEdit()->setText("B");
    CompressorFilterDlg->OKBtnClick();
    EXPECT_EQ(CompressorChoice, 0);
    EXPECT_TRUE(CompressorFilterDlg->ChosenCompressorName.isEmpty());
    EXPECT_EQ(CompressorFilterDlg->ComboBox1->insertPolicy(), QComboBox::NoInsert);
}

TEST_F(CompressorDialog, MoreThan255CompressorsKeepTheirValues)
{
    QList<media::VideoDevice> many;
    for (int k = 0; k < 300; ++k)
        many.append(compressor(QString("Encoder %1").arg(k)));
    // Replaced after the windows exist, so this also relies on the list being read anew at each
    // showing.
    media::setVideoCompressorsForTesting(many);
    const Showing seen = choose(300, true);
    ASSERT_EQ(seen.items.size(), 301);
    EXPECT_EQ(seen.items.last(), "Encoder 299");
    // Nothing is excluded here, so index and value agree: the last of 300 encoders has the value
    // 300. Cut down to a byte it would be 44.
    EXPECT_EQ(CompressorChoice, 300);
    EXPECT_EQ(choose(-1, true).selected, 300);
}

} // namespace
