#pragma once

#include "platform/ui/TTntForm.h"

#include <QString>

class QFileSystemModel;
class QTreeView;
class TTntButton;
class TTntLabel;

// The choice of a library tab's folder, in a tree of the file system's folders. Its texts
// follow the language each time it is shown.
class TSelectImageDirectorDlg : public TTntForm {
    Q_OBJECT
public:
    explicit TSelectImageDirectorDlg(QObject* owner, QWidget* parent = nullptr);

    TTntLabel* PathOptionInfo_Lab;
    // Every folder below "/", hidden ones too; "/" itself is not shown.
    QTreeView* ListFile_ShellTreeView;
    TTntButton* OKBtn;
    TTntButton* CancelBtn;

    QFileSystemModel* Folders() const { return folders_; }
    // The folder selected in the tree; empty when nothing is.
    QString SelectedFolder() const;

    // Points the library tab PathDialogKind names at the selected folder.
    void OKBtnClick();

protected:
    void FormCreate() override;
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;

private:
    // Opens the tree down to the home folder and scrolls it into view, selecting nothing.
    void RevealHome();

    QFileSystemModel* folders_;
    bool homeRevealed_ = false;
    // The home folder is kept in view while the folders above it load.
    bool revealing_ = false;
};

extern TSelectImageDirectorDlg* SelectImageDirectorDlg;
