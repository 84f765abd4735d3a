/*
 * Keeps views of the module's dialog and string tables and finds entries by scanning for the id.
 * Until setModuleResources has run both tables are empty, so every lookup misses.
 */
#include "platform/com/base/ModuleResources.h"

namespace com {
namespace {

struct Resources {
    std::span<const DialogResource> dialogs;
    std::span<const StringResource> strings;
};

// One per module: every module links its own copy of the base classes.
Resources& moduleResources()
{
    static Resources resources;
    return resources;
}

} // namespace

void setModuleResources(std::span<const DialogResource> dialogs, std::span<const StringResource> strings)
{
    // Replaces both tables at once; only the spans are copied, so the arrays remain the caller's.
    moduleResources() = {dialogs, strings};
}

const DialogTemplate* loadDialogTemplate(int id)
{
    for (const DialogResource& resource : moduleResources().dialogs)
        if (resource.id == id)
            return resource.dialog;
    return nullptr;
}

QString loadString(int id)
{
    for (const StringResource& resource : moduleResources().strings)
        if (resource.id == id)
            return QString::fromUtf8(resource.text);
    return {};
}

} // namespace com
