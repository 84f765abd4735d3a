/*
 * Lets the user pick the video compressor for recordings and hands its number to the camera view.
 * Each showing lists the system's compressors, drops the unwanted ones by name, and fills the
 * combo box together with a parallel list of numbers. Picking an item updates the dialog's own
 * choice, OK copies that to the global CompressorChoice, and the command passes the global on once
 * the dialog has closed. Between showings the choice is found again by name, since a position may
 * change when compressors are added or removed.
 */
#include "app/SelectFilter.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "app/MainForm.h"
#include "camera/VideoCameraDS.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/devices/TSysDevEnum.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntLabel.h"

#include <QFrame>

#include <array>

TCompressorFilterDlg* CompressorFilterDlg = nullptr;
int CompressorChoice = 0;

namespace {

const QString noCompressor = QStringLiteral("No Compressor");

// Searched in this order, case-sensitively, anywhere in the friendly name.
const std::array<const char*, 17> excludedNames{
    "WMVideo8 Encoder DMO",
    "WMVideo9 Encoder DMO",
    "MSScreen encoder DMO",
    "MSScreen 9 encoder DMO",
    "Intel 4:2:0 Video V2.50",
    "Microsoft H.261 Video Codec",
    "Microsoft H.263 Video Codec",
    "Microsoft RLE",
    "Microsoft Video 1",
    "Intel Indeo(R) Video R3.2",
    "Intel IndeoR Video 4.5",
    "Cinepak Codec by Radius",
    "IndeoR video 5.10 Compression Filter",
    "Decoder",
    "Orvane",
    "Microsoft",
    "DMO",
};

bool offered(const QString& name)
{
    // An empty name contains none of the excluded words, so it has to be refused separately.
    if (name.isEmpty())
        return false;
    for (const char* excluded : excludedNames) {
        if (name.contains(QLatin1String(excluded), Qt::CaseSensitive))
            return false;
    }
    return true;
}

} // namespace

std::vector<CompressorItem> OfferedCompressors(const QStringList& friendlyNames)
{
    std::vector<CompressorItem> items{{noCompressor, 0}};
    for (qsizetype k = 0; k < friendlyNames.size(); ++k) {
        // The value counts places in the full enumeration, not in the shortened list: from "A", "X
        // Decoder", "B" the offered values are 1 for A and 3 for B.
        if (offered(friendlyNames[k]))
            items.push_back({friendlyNames[k], int(k) + 1});
    }
    return items;
}

TCompressorFilterDlg::TCompressorFilterDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(313);
    SetClientHeight(112);
    const QSize screen = ui::screenSize(this);
    move((screen.width() - Width()) / 2, (screen.height() - Height()) / 2);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 297, 65);
    CompressOptionInfo_Lab = dialogLabel(this, "CompressOptionInfo_Lab", 24, 16, 257);
    ComboBox1 = namedControl<TTntComboBox>(this, "ComboBox1", 24, 40, 257, 21);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Only a choice in the list counts: a typed text that names no item changes nothing.
    connect(ComboBox1, &QComboBox::activated, this, &TCompressorFilterDlg::ComboBox1Change);
    OKBtn = okButton(this, 55, 84);
    connect(OKBtn, &QAbstractButton::clicked, this, &TCompressorFilterDlg::OKBtnClick);
    CancelBtn = cancelButton(this, 159, 84);
    // Comes last, when the control pointers are set, because the create handler passes the whole
    // form on.
    RunCreateEvent();
}

void TCompressorFilterDlg::FormCreate() { CompressDlg_InfoSet(*this); }

void TCompressorFilterDlg::FormShow()
{
    CompressDlg_InfoSet(*this);
    ListCompressors();
}

bool TCompressorFilterDlg::ListCompressors()
{
    TSysDevEnum compressors(CLSID_VideoCompressorCategory);
    QStringList names;
    for (int k = 0; k < compressors.CountFilters(); ++k)
        names.append(compressors.FriendlyName(k));
    const std::vector<CompressorItem> items = OfferedCompressors(names);

    ComboBox1->clear();
    // Emptied and refilled in step with the combo box, because an item's index is used to look up
    // its number here.
    ItemCompressor.clear();
    for (const CompressorItem& item : items) {
        ComboBox1->addItem(item.text);
        ItemCompressor.push_back(item.value);
    }
    // Nothing is selected until a choice is remembered; the text still says what OK means.
    ComboBox1->setCurrentIndex(-1);
    // Must follow the line above, which clears the edit text when it deselects.
    ComboBox1->setEditText(noCompressor);
    // Reset before the search, so a remembered compressor that is no longer installed leaves 0, no
    // compressor. Its name is kept and will match again if it returns.
    ChosenCompressor = 0;

    if (!ChosenCompressorName.isEmpty()) {
        // Compares whole names without regard to case; of two equal names the first is taken.
        const int found = ComboBox1->findText(ChosenCompressorName, Qt::MatchFixedString);
        ComboBox1->setCurrentIndex(found);
        if (found >= 0)
            ChosenCompressor = ItemCompressor[std::size_t(found)];
    }
    return true;
}

void TCompressorFilterDlg::ComboBox1Change(int itemIndex)
{
    if (itemIndex < 0 || std::size_t(itemIndex) >= ItemCompressor.size())
        return;
    // Remembered at once, not on OK: after Cancel the next showing looks for this name again,
    // while CompressorChoice keeps the last confirmed number.
    ChosenCompressor = ItemCompressor[std::size_t(itemIndex)];
    ChosenCompressorName = ComboBox1->itemText(itemIndex);
}

void TCompressorFilterDlg::OKBtnClick() { CompressorChoice = ChosenCompressor; }

void ChooseVideoCompressor()
{
    if (!CompressorFilterDlg)
        return;
    // The result is not needed: after Cancel the global still holds the earlier number, and the
    // camera view is given that one again.
    CompressorFilterDlg->ShowModal();
    if (MainVideoCamera)
        MainVideoCamera->SetCompressorIndex(CompressorChoice);
}
