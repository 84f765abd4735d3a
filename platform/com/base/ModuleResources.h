#pragma once

#include "platform/com/DialogTemplate.h"

#include <QString>

#include <span>

// What a module's resource script holds: its dialog templates and its string table, by id.
struct DialogResource {
    int id;
    const DialogTemplate* dialog;
};

struct StringResource {
    int id;
    const char* text; // UTF-8
};

namespace com {

// This module's resources. A module that builds pages from templates states them once,
// when it is loaded; the tables must live as long as the module.
void setModuleResources(std::span<const DialogResource> dialogs, std::span<const StringResource> strings);

// Null when the module has no dialog `id`.
const DialogTemplate* loadDialogTemplate(int id);
// Empty when the module has no string `id`.
QString loadString(int id);

} // namespace com
