// The main window's cross-hair, compare and video-control bars under the live video: the
// controls as the form lays them out. Their handlers forward to CrossHairToolBar,
// CompareToolBar and VideoControlToolBar.

#include "MainForm.h"

// Filled next: the three bars.
void TMainForm::CreateLiveVideoToolBars() {}
