// The main window's live-video switch bar and its ruler tool bar with the shape menu: the
// controls as the form lays them out. Their handlers forward to LiveToolBarSwitch and
// RulerToolBar.

#include "MainForm.h"
#include "ToolBarParts.h"

#include "platform/ui/TTntComboBox.h"
#include "platform/ui/TTntMenuItem.h"
#include "platform/ui/TTntPopupMenu.h"
#include "platform/ui/TTntToolButton.h"

#include <QButtonGroup>
#include <QToolBar>

namespace {

// Pictures 0 to 10 serve the tool bar's own buttons and 11 to 20 the ten entries of the shape
// menu, so the count has to cover both ranges.
constexpr int RulerPictureCount = 21;

} // namespace

// Has to run before CreateShapeMenu and before the bar's buttons are made, since both index the
// list directly. Clearing first keeps a repeated call from appending a second set behind the
// first.
void TMainForm::LoadToolBarPictures()
{
    DrawRulerTB_ImageList.clear();
    // The number is padded to two digits: picture 7 is loaded as "DrawRuler07", picture 12 as
    // "DrawRuler12".
    for (int i = 0; i < RulerPictureCount; ++i)
        DrawRulerTB_ImageList.push_back(toolPicture(QString("DrawRuler%1").arg(i, 2, 10, QChar('0'))));
}

// Shared by both bars. A null click leaves the button without a handler, which suits the shape
// button because it only opens a menu. Buttons appear on the bar in the order of the calls, and
// the returned pointer is what the caller keeps in the form's field.
TTntToolButton* TMainForm::AddToolButton(QToolBar* bar, const char* name, const QIcon& picture,
                                         void (TMainForm::*click)(), bool checkable)
{
    auto* button = new TTntToolButton(this, bar);
    button->SetName(name);
    button->setIcon(picture);
    button->setIconSize(ToolPictureSize);
    // A caller may still override this afterwards, as the shape button does with its width.
    button->setFixedSize(ToolButtonSize);
    button->setCheckable(checkable);
    button->SetShowHint(true);
    if (click)
        connect(button, &QToolButton::clicked, this, [this, click] { (this->*click)(); });
    bar->addWidget(button);
    return button;
}

void TMainForm::CreateChangeModeToolBar()
{
    ChangeMode_ToolBar = newToolBar(ClientArea, "ChangeMode_ToolBar");
    // Each row holds the address of a form field, so the loop below can create the button and
    // store it in one pass.
    const struct {
        TTntToolButton** field;
        const char* name;
        const char* picture;
        void (TMainForm::*click)();
    } buttons[] = {
        {&ChangeModeTB_Compare, "ChangeModeTB_Compare", "ChangeModeCompare", &TMainForm::ChangeModeTB_CompareClick},
        {&ChangeModeTB_Cross, "ChangeModeTB_Cross", "ChangeModeCross", &TMainForm::ChangeModeTB_CrossClick},
        {&ChangeModeTB_VideoCtrl, "ChangeModeTB_VideoCtrl", "ChangeModeVideoCtrl",
         &TMainForm::ChangeModeTB_VideoCtrlClick},
        {&ChangeModeTB_Draw, "ChangeModeTB_Draw", "ChangeModeDraw", &TMainForm::ChangeModeTB_DrawClick},
    };
    // One group: the clicked button is the pressed one.
    auto* group = new QButtonGroup(ChangeMode_ToolBar);
    // Exclusive grouping acts on checkable buttons only, which is why the loop passes true for
    // every button of this bar.
    group->setExclusive(true);
    for (const auto& entry : buttons) {
        *entry.field = AddToolButton(ChangeMode_ToolBar, entry.name, toolPicture(entry.picture), entry.click, true);
        group->addButton(*entry.field);
    }
    // An exclusive group does not pick a first button by itself; without this none would look
    // pressed until the first click.
    ChangeModeTB_Compare->SetDown(true);
    ChangeMode_ToolBar->setGeometry(300, 392, 101, 29);
}

void TMainForm::CreateShapeMenu()
{
    TntPM_DrawStyle = new TTntPopupMenu(this);
    TntPM_DrawStyle->setObjectName("TntPM_DrawStyle");
    const struct {
        TTntMenuItem** field;
        const char* name;
        const char* caption;
        void (TMainForm::*click)();
    } items[] = {
        {&ST_None, "ST_None", "None", &TMainForm::ST_NoneClick},
        {&ST_Line, "ST_Line", "Line", &TMainForm::ST_LineClick},
        {&ST_2PointsCircle, "ST_2PointsCircle", "2 Points Circle", &TMainForm::ST_2PointsCircleClick},
        {&ST_3PointsCircle, "ST_3PointsCircle", "3 Points Circle", &TMainForm::ST_3PointsCircleClick},
        {&ST_Ellipse, "ST_Ellipse", "Ellipse", &TMainForm::ST_EllipseClick},
        {&ST_Square, "ST_Square", "Square", &TMainForm::ST_SquareClick},
        {&ST_Rectangle, "ST_Rectangle", "Rectangle", &TMainForm::ST_RectangleClick},
        {&ST_3PointsAngle, "ST_3PointsAngle", "3 Points Angle", &TMainForm::ST_3PointsAngleClick},
        {&ST_3PointsFillet, "ST_3PointsFillet", "3 Points Fillet", &TMainForm::ST_3PointsFilletClick},
        {&ST_4PointsAngle, "ST_4PointsAngle", "4 Points Angle", &TMainForm::ST_4PointsAngleClick},
    };
    int index = 0;
    for (const auto& entry : items) {
        auto* item = new TTntMenuItem(this);
        item->SetName(entry.name);
        item->SetCaption(entry.caption);
        // The handler is copied into the lambda because the table it comes from is gone by the
        // time the user clicks.
        item->OnClick = [this, click = entry.click] { (this->*click)(); };
        item->action()->setIcon(DrawRulerTB_ImageList[11 + index++]);
        TntPM_DrawStyle->Add(item);
        *entry.field = item;
    }
}

// The order of the first calls matters: the pictures are loaded first, the shape menu takes its
// icons from them, and the finished menu is then attached to the shape button. After that the bar
// is filled from left to right.
void TMainForm::CreateDrawRulerToolBar()
{
    LoadToolBarPictures();
    CreateShapeMenu();
    DrawRuler_ToolBar = newToolBar(ClientArea, "DrawRuler_ToolBar");
    QToolBar* bar = DrawRuler_ToolBar;
    // A reference to the form's own list, so it must not be reloaded while the bar is being built.
    const std::vector<QIcon>& pictures = DrawRulerTB_ImageList;
    addDivider(bar);
    // Checkable, so Qt has already toggled the pressed state when the click handler runs. The same
    // holds for the load and overlap buttons; the others are plain push actions.
    DrawRulerTB_LockFrame =
        AddToolButton(bar, "DrawRulerTB_LockFrame", pictures[0], &TMainForm::DrawRulerTB_LockFrameClick, true);
    DrawRulerTB_LoadImage =
        AddToolButton(bar, "DrawRulerTB_LoadImage", pictures[1], &TMainForm::DrawRulerTB_LoadImageClick, true);
    DrawRulerTB_SaveImage =
        AddToolButton(bar, "DrawRulerTB_SaveImage", pictures[2], &TMainForm::DrawRulerTB_SaveImageClick, false);
    DrawRulerTB_CopyImage =
        AddToolButton(bar, "DrawRulerTB_CopyImage", pictures[3], &TMainForm::DrawRulerTB_CopyImageClick, false);
    addDivider(bar);
    DrawRulerTB_SetScale =
        AddToolButton(bar, "DrawRulerTB_SetScale", pictures[4], &TMainForm::DrawRulerTB_SetScaleClick, false);
    DrawRulerTB_SetShowInfo =
        AddToolButton(bar, "DrawRulerTB_SetShowInfo", pictures[5], &TMainForm::DrawRulerTB_SetShowInfoClick, false);
    addDivider(bar);
    // Picture 12 (Line) at design; the shape menu changes it.
    DrawRulerTB_DrawStyle = AddToolButton(bar, "DrawRulerTB_DrawStyle", pictures[12], nullptr, false);
    DrawRulerTB_DrawStyle->setMenu(TntPM_DrawStyle->menu());
    // The menu opens as soon as the button is pressed, so no click handler is needed.
    DrawRulerTB_DrawStyle->setPopupMode(QToolButton::InstantPopup);
    DrawRulerTB_DrawStyle->setFixedWidth(35);
    DrawRulerTB_Overlap =
        AddToolButton(bar, "DrawRulerTB_Overlap", pictures[6], &TMainForm::DrawRulerTB_OverlapClick, true);
    DrawRulerTB_Undo = AddToolButton(bar, "DrawRulerTB_Undo", pictures[7], &TMainForm::DrawRulerTB_UndoClick, false);
    DrawRulerTB_Redo = AddToolButton(bar, "DrawRulerTB_Redo", pictures[8], &TMainForm::DrawRulerTB_RedoClick, false);
    addDivider(bar);

    DrawRulerTB_PenStyle = new TTntComboBox(this, bar);
    DrawRulerTB_PenStyle->SetName("DrawRulerTB_PenStyle");
    DrawRulerTB_PenStyle->SetShowHint(true);
    // The entries stand in index order, from 0 for psSolid to 6 for psSolid3.
    DrawRulerTB_PenStyle->addItems(
        {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psSolid2", "psSolid3"});
    DrawRulerTB_PenStyle->setCurrentIndex(0);
    DrawRulerTB_PenStyle->setFixedWidth(89);
    PenStyleSamples::Attach(*DrawRulerTB_PenStyle);
    // QComboBox::activated comes only from a choice the user makes, so setting the index in code
    // does not run the handler.
    connect(DrawRulerTB_PenStyle, &QComboBox::activated, this, [this] { DrawRulerTB_PenStyleChange(); });
    bar->addWidget(DrawRulerTB_PenStyle);

    DrawRulerTB_SetColor =
        AddToolButton(bar, "DrawRulerTB_SetColor", pictures[9], &TMainForm::DrawRulerTB_SetColorClick, false);
    DrawRulerTB_ClearFrame =
        AddToolButton(bar, "DrawRulerTB_ClearFrame", pictures[10], &TMainForm::DrawRulerTB_ClearFrameClick, false);
    addDivider(bar);
    // The position comes from LiveToolBarSwitch, so a change of place is made there and not here.
    DrawRuler_ToolBar->setGeometry(LiveToolBarSwitch::BarLeft, LiveToolBarSwitch::BarTop, 400, 29);
}

// Asks for the bar's own hidden flag and not for isVisible(), which would also be false while the
// main window itself is not shown. The null test covers calls made before the bar is created.
bool TMainForm::RulerToolBarVisible() const { return DrawRuler_ToolBar && !DrawRuler_ToolBar->isHidden(); }
