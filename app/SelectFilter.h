#pragma once

#include "platform/ui/TTntForm.h"

#include <QString>
#include <QStringList>

#include <vector>

class QFrame;
class TTntButton;
class TTntComboBox;
class TTntLabel;

// One line of the compressor list: its text and the number the camera view takes for it
// (0 for none, otherwise the compressor's 1-based position in the system's enumeration).
struct CompressorItem {
    QString text;
    int value = 0;
    bool operator==(const CompressorItem&) const = default;
};

// "No Compressor", then the compressors of the enumeration that the program offers, under
// their friendly names. Compressors known to record badly or to be decoders are left out.
std::vector<CompressorItem> OfferedCompressors(const QStringList& friendlyNames);

// The choice of the compressor for recordings. Its texts follow the language each time it
// is shown; the list is read anew then, and the last chosen compressor is selected again.
class TCompressorFilterDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TCompressorFilterDlg(QObject* owner, QWidget* parent = nullptr);

    QFrame* Bevel1;
    TTntLabel* CompressOptionInfo_Lab;
    TTntComboBox* ComboBox1;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

    bool ListCompressors();
    void ComboBox1Change(int itemIndex);
    void OKBtnClick();

    int ChosenCompressor = 0;
    // One value per item of ComboBox1, as many as the list holds.
    std::vector<int> ItemCompressor;
    QString ChosenCompressorName;

protected:
    void FormCreate() override;
    void FormShow() override;
};

extern TCompressorFilterDlg* CompressorFilterDlg;

// The compressor number the Video Compress command hands to the camera view; only OK writes it.
extern int CompressorChoice;

// The Video Compress command: the dialog, then the choice to the camera view, also after Cancel.
void ChooseVideoCompressor();
