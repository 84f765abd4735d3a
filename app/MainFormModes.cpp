// The main window's controls of recording, playing and the picture modes: the media bar, the
// editor's two bars and the filters' bar in their places (their buttons are made by
// CreateImageEditToolBars and CreateFilterToolBar), the record dialog, and the mode buttons
// bound to the handlers that forward to ModeCommands.

#include "MainForm.h"
#include "ToolBarParts.h"

#include "platform/ui/TTntBitBtn.h"
#include "platform/ui/TTntToolButton.h"

#include <QButtonGroup>
#include <QToolBar>

namespace {

const QString VideoFilter = QStringLiteral("Audio Video Interleave  (*.avi)|*.avi");

QToolBar* placedBar(QWidget* parent, const char* name, int left, int top)
{
    QToolBar* bar = newToolBar(parent, name);
    bar->setGeometry(left, top, 400, 29);
    return bar;
}

} // namespace

void TMainForm::CreateModeControls()
{
    ToolBar_MideaPlay = placedBar(ClientArea, "ToolBar_MideaPlay", 0, 364);
    QToolBar* bar = ToolBar_MideaPlay;
    const struct {
        TTntToolButton** field;
        const char* name;
        void (TMainForm::*click)();
        bool checkable;
        bool dividerBefore;
    } buttons[] = {
        {&MediaPlay_Btn, "MediaPlay_Btn", &TMainForm::MediaPlay_BtnClick, false, false},
        {&MediaPause_Btn, "MediaPause_Btn", &TMainForm::MediaPause_BtnClick, false, false},
        {&MediaStop_Btn, "MediaStop_Btn", &TMainForm::MediaStop_BtnClick, false, false},
        {&MediaRewind_Btn, "MediaRewind_Btn", &TMainForm::MediaRewind_BtnClick, true, false},
        {&MediaRightOthers_Btn, "MediaRightOthers_Btn", &TMainForm::MediaRightOthers_BtnClick, true, true},
        {&MediaRightSelf_Btn, "MediaRightSelf_Btn", &TMainForm::MediaRightSelf_BtnClick, true, false},
        {&MediaLeftOthers_Btn, "MediaLeftOthers_Btn", &TMainForm::MediaLeftOthers_BtnClick, true, false},
        {&MediaLeftSelf_Btn, "MediaLeftSelf_Btn", &TMainForm::MediaLeftSelf_BtnClick, true, false},
        {&MediaExit_Btn, "MediaExit_Btn", &TMainForm::MediaExit_BtnClick, false, true},
    };
    for (const auto& entry : buttons) {
        if (entry.dividerBefore)
            addDivider(bar);
        // The picture file is the button's name without "_Btn".
        const QString picture = QString::fromLatin1(entry.name).chopped(4);
        *entry.field = AddToolButton(bar, entry.name, toolPicture(picture), entry.click, entry.checkable);
    }
    // The flips are one group: the clicked one is the pressed one.
    auto* flips = new QButtonGroup(bar);
    flips->setExclusive(true);
    for (TTntToolButton* flip : {MediaRightOthers_Btn, MediaRightSelf_Btn, MediaLeftOthers_Btn, MediaLeftSelf_Btn})
        flips->addButton(flip);
    MediaRightOthers_Btn->SetDown(true);

    ToolBar_ImageEdit1 = placedBar(ClientArea, "ToolBar_ImageEdit1", 400, 364);
    ToolBar_ImageEdit2 = placedBar(ClientArea, "ToolBar_ImageEdit2", 400, 392);
    ToolBar_ImageProcess = placedBar(ClientArea, "ToolBar_ImageProcess", 400, 364);
    CreateFilterToolBar();
    CreateImageEditToolBars();

    SaveDialog1.Filter = VideoFilter;
    SaveDialog1.DefaultExt = ".avi";
    OpenDialog1.DefaultExt = ".avi";

    connect(RecordVideo_Btn, &QPushButton::clicked, this, [this] { RecordVideo_BtnClick(); });
    connect(PlayVideo_Btn, &QPushButton::clicked, this, [this] { PlayVideo_BtnClick(); });
    connect(EditorImage_Btn, &QPushButton::clicked, this, [this] { EditorImage_BtnClick(); });
    connect(ImageProcess_Btn, &QPushButton::clicked, this, [this] { ImageProcess_BtnClick(); });
}
