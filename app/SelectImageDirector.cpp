#include "app/SelectImageDirector.h"

#include "app/DialogControls.h"
#include "app/InterfaceLanguage.h"
#include "app/LibraryTabs.h"
#include "app/MainForm.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TTntButton.h"
#include "platform/ui/TTntLabel.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

TSelectImageDirectorDlg* SelectImageDirectorDlg = nullptr;

TSelectImageDirectorDlg::TSelectImageDirectorDlg(QObject* owner, QWidget* parent) : TTntForm(owner, parent)
{
    SetClientWidth(255);
    SetClientHeight(255);
    setFixedSize(size());
    const QSize screen = ui::screenSize(this);
    move((screen.width() - Width()) / 2, (screen.height() - Height()) / 2);

    PathOptionInfo_Lab = dialogLabel(this, "PathOptionInfo_Lab", 8, 8, 241);

    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot);

    // A right click selects the folder under it, as a left click does (the view's own way).
    auto* tree = new QTreeView(this);
    tree->setObjectName("ListFile_ShellTreeView");
    tree->setGeometry(8, 29, 241, 196);
    tree->setModel(folders_);
    tree->setHeaderHidden(true);
    for (int column = 1; column < folders_->columnCount(); ++column)
        tree->hideColumn(column);
    // Deep folders scroll sideways rather than being cut short.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    ListFile_ShellTreeView = tree;

    // Rows arrive in batches after the model has read each folder: keep the home folder in
    // view as they come, until the user selects a folder or the dialog closes.
    const auto keepHomeInView = [this] {
        if (revealing_)
            ListFile_ShellTreeView->scrollTo(folders_->index(QDir::homePath()), QAbstractItemView::PositionAtTop);
    };
    connect(folders_, &QFileSystemModel::directoryLoaded, this, keepHomeInView);
    connect(folders_, &QAbstractItemModel::rowsInserted, this, keepHomeInView);
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { revealing_ = false; });

    OKBtn = okButton(this, 31, 228);
    CancelBtn = cancelButton(this, 151, 228);
    connect(OKBtn, &QPushButton::clicked, this, &TSelectImageDirectorDlg::OKBtnClick);
    RunCreateEvent();
}

void TSelectImageDirectorDlg::FormCreate() { PathDlg_InfoSet(*this); }

void TSelectImageDirectorDlg::FormShow()
{
    PathDlg_InfoSet(*this);
    // Later showings keep whatever the user last selected and scrolled to.
    if (!homeRevealed_) {
        // The file system is read from the first showing on: a start-up does not wait for it.
        ListFile_ShellTreeView->setRootIndex(folders_->setRootPath(QDir::rootPath()));
        RevealHome();
    }
}

void TSelectImageDirectorDlg::hideEvent(QHideEvent* event)
{
    revealing_ = false;
    TTntForm::hideEvent(event);
}

void TSelectImageDirectorDlg::RevealHome()
{
    homeRevealed_ = true;
    const QModelIndex home = folders_->index(QDir::homePath());
    for (QModelIndex index = home; index.isValid(); index = index.parent())
        ListFile_ShellTreeView->expand(index);
    ListFile_ShellTreeView->selectionModel()->clearSelection();
    ListFile_ShellTreeView->scrollTo(home, QAbstractItemView::PositionAtTop);
    revealing_ = true;
}

QString TSelectImageDirectorDlg::SelectedFolder() const
{
    const QModelIndexList rows = ListFile_ShellTreeView->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : folders_->filePath(rows.first());
}

void TSelectImageDirectorDlg::OKBtnClick()
{
    if (MainForm)
        MainForm->Library().FolderChosen(SelectedFolder());
}
