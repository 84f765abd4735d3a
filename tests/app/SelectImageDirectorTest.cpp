// The folder dialog on the real windows: the library path buttons repoint their own tab and
// list it again, a choice that is no folder keeps the old one, and the tree opens at the home
// folder and then keeps the user's selection.

#include "app/Globalvar.h"
#include "app/LibraryTabs.h"
#include "app/SelectImageDirector.h"

#include "support/ModalSteps.h"
#include "support/WaitFor.h"
#include "support/WindowWithSnapshots.h"

#include "platform/ui/TTntButton.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFileSystemModel>
#include <QTest>
#include <QTreeView>

namespace {

class FolderDialog : public WindowWithSnapshots {
protected:
    TSelectImageDirectorDlg& dialog() { return *SelectImageDirectorDlg; }
    QTreeView& tree() { return *dialog().ListFile_ShellTreeView; }
    QModelIndex indexOf(const QString& path) { return dialog().Folders()->index(path); }
    QString folder(const QString& name)
    {
        const QString path = workDir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    // A file a listing of the tab's folder would show in its first thumbnail.
    void drop(int tab, const QString& name)
    {
        QImage picture(8, 8, QImage::Format_BGR888);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(LibraryFolders[tab] + "/" + name, tab == 0 ? "BMP" : "JPG"));
    }
    QString firstHint(int tab)
    {
        TTntImage* first = tab == 0 ? form().Bmp_Image[0] : tab == 1 ? form().Jpg_Image[0] : form().Avi_Image[0];
        return QFileInfo(first->Hint()).fileName();
    }
    // Runs a path button; `inside` acts on the shown dialog and ends it.
    int runDialog(void (TMainForm::*button)(), std::function<void()> inside)
    {
        whenReady([this] { return dialog().isVisible(); }, inside, [this] { dialog().SetModalResult(mrCancel); });
        (form().*button)();
        return dialog().ModalResult();
    }
};

TEST_F(FolderDialog, TheJpgButtonRepointsOnlyTheJpgTab)
{
    const QString chosen = folder("chosen");
    const QString before[3] = {LibraryFolders[0], LibraryFolders[1], LibraryFolders[2]};
    QImage picture(8, 8, QImage::Format_BGR888);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(chosen + "/there.jpg", "JPG"));
    // Unlisted files in the other tabs' folders: a listing of those tabs would show them.
    drop(0, "unlisted.bmp");
    drop(1, "old.jpg");

    const int result = runDialog(&TMainForm::ListJpgPath_BtnClick, [&] {
        tree().setCurrentIndex(indexOf(chosen));
        QTest::mouseClick(dialog().OKBtn, Qt::LeftButton);
    });

    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(LibraryFolders[1], chosen);
    EXPECT_EQ(LibraryFolders[0], before[0]);
    EXPECT_EQ(LibraryFolders[2], before[2]);
    EXPECT_EQ(firstHint(1), "there.jpg");
    EXPECT_EQ(firstHint(0), "");
}

TEST_F(FolderDialog, OkWithoutAFolderAndCancelKeepTheFolder)
{
    const QString jpgFolder = LibraryFolders[1];
    const QString other = folder("other");

    // Nothing selected: the dialog still closes as confirmed, the tab keeps its folder.
    EXPECT_EQ(runDialog(&TMainForm::ListJpgPath_BtnClick, [&] { QTest::mouseClick(dialog().OKBtn, Qt::LeftButton); }),
              mrOk);
    EXPECT_EQ(LibraryFolders[1], jpgFolder);

    EXPECT_EQ(runDialog(&TMainForm::ListJpgPath_BtnClick,
                        [&] {
                            tree().setCurrentIndex(indexOf(other));
                            QTest::mouseClick(dialog().CancelBtn, Qt::LeftButton);
                        }),
              mrCancel);
    EXPECT_EQ(LibraryFolders[1], jpgFolder);

    // What OK hands the tabs, against the kind the button named.
    QFile file(workDir.filePath("plain.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        const char* kind;
        QString path;
        int changedTab; // -1: no tab changes
    } cases[] = {
            {"Bmp", other, 0},
            {"Avi", other, 2},
            {"jpg", other, -1}, // the kinds match exactly
            {"", other, -1},
            {"Jpg", QString(), -1},
            {"Jpg", workDir.filePath("missing"), -1},
            {"Jpg", workDir.filePath("plain.txt"), -1},
    };
    for (const auto& c : cases) {
        const QString start[3] = {LibraryFolders[0], LibraryFolders[1], LibraryFolders[2]};
        PathDialogKind = c.kind;
        form().Library().FolderChosen(c.path);
        for (int tab = 0; tab < 3; ++tab)
            EXPECT_EQ(LibraryFolders[tab], tab == c.changedTab ? c.path : start[tab])
                    << c.kind << " " << c.path.toStdString() << " tab " << tab;
    }
}

TEST_F(FolderDialog, TheTreeOpensAtHomeThenKeepsTheUsersSelection)
{
    const QString home = QDir::homePath();
    const QString inside = QDir(home).filePath(".hidden/deeper");
    ASSERT_TRUE(QDir().mkpath(inside));

    dialog().show();
    // "/" itself is no row: its folders are the top level.
    EXPECT_EQ(tree().rootIndex(), indexOf(QDir::rootPath()));
    const QModelIndex homeRow = indexOf(home);
    ASSERT_TRUE(testenv::waitFor([&] { return tree().viewport()->rect().intersects(tree().visualRect(homeRow)); }));
    for (QModelIndex row = homeRow; row.isValid() && row != tree().rootIndex(); row = row.parent())
        EXPECT_TRUE(tree().isExpanded(row)) << row.data().toString().toStdString();
    EXPECT_EQ(dialog().SelectedFolder(), "");

    // Hidden folders are listed; a right click selects.
    const QModelIndex hidden = indexOf(QDir(home).filePath(".hidden"));
    ASSERT_TRUE(testenv::waitFor([&] { return tree().visualRect(hidden).isValid(); }));
    QTest::mouseClick(tree().viewport(), Qt::RightButton, {}, tree().visualRect(hidden).center());
    EXPECT_EQ(dialog().SelectedFolder(), QDir(home).filePath(".hidden"));

    dialog().hide();
    dialog().show();
    EXPECT_EQ(dialog().SelectedFolder(), QDir(home).filePath(".hidden"));
    dialog().hide();
}

} // namespace
