// The main window's Window menu: the ten window sizes. The commands forward to WindowSizes.

#include "MainForm.h"

// Filled next: the menu and its ten sizes.
void TMainForm::CreateWindowSizeMenu() {}
