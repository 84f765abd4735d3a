#pragma once

#include <QString>

namespace ui {

// The folder the program was started from; shipped files (Sys/, Lang/, Bitmap/) are
// found from it, never from the working directory. Tests point it at a temporary folder.
QString programFolder();
void setProgramFolder(const QString& folder);

} // namespace ui
