// The picture editor's two tool bars under the view picture.

#include "MainForm.h"

// Seam: the editor's buttons arrive with the editor's tools.
void TMainForm::CreateImageEditToolBars() {}
