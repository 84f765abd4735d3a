/*
 * Defines the program-wide variables; texts and paths start empty, and both language indexes start
 * at 0.
 */
#include "app/Globalvar.h"

std::int32_t LanguageIndex = 0;
std::int32_t LocaleLanguageIndex = 0;
TDialogButtonData DialogButtonData;
TMessgeBoxData MessgeBoxData;
TDefaultData DefaultData;
QString UserProfile;
QString DataRootDir;
QString LibraryFolders[3];
QString ImageViewTempFile;
QString PathDialogKind;
TCommonData CommonData;
QString GlyphFolder;
