/*
 * Gives message events one Qt event type, registered on first use.
 */
#include "platform/ui/WindowMessage.h"

QEvent::Type TMessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
