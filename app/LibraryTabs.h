// The library under the main window: three tabs (BMP, JPG, AVI) of five thumbnails each,
// paged, with the commands of their popup menu, the folder buttons and the Tool menu.
#pragma once

#include <QString>

class TMainForm;

class LibraryTabs {
public:
    explicit LibraryTabs(TMainForm& form);

    // Refreshes tab 0 (BMP), 1 (JPG) or 2 (AVI).
    void FileList(int tab);

private:
    TMainForm& form;
};
