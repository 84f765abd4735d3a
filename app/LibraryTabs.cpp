#include "LibraryTabs.h"

#include "MainForm.h"

LibraryTabs::LibraryTabs(TMainForm& form) : form(form) {}

// The tabs' thumbnails arrive with their controls; until then a refresh shows nothing.
void LibraryTabs::FileList(int) {}
