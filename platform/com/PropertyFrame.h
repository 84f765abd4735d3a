#pragma once

#include "platform/com/PropertyPage.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// Shows the property pages `pageClsids` on `objects` in a modal frame: a tab per page
// over one page area, and OK, Cancel and Apply. The frame sits at (x, y) of `owner`'s
// client area; an empty caption leaves the title empty. Pages that cannot be created,
// refuse the objects or fail to activate are left out. S_OK once the frame was shown and
// closed (OK or Cancel alike); a failure when no page could be shown.
HRESULT OleCreatePropertyFrame(QWidget* owner, int x, int y, const QString& caption, ULONG objectCount,
                               IUnknown** objects, ULONG pageCount, const CLSID* pageClsids, LCID locale);

namespace com {

class PropertyFrame;

// A running property frame as a driver sees it.
class PropertyFrameSession {
public:
    explicit PropertyFrameSession(PropertyFrame& frame) : m_frame(frame) {}

    QDialog* dialog() const;
    int pageCount() const;
    QString pageTitle(int index) const;
    int currentPage() const;
    // Picks a tab, as a click on it would.
    void selectPage(int index);
    // The widget the page built in the frame's page area.
    QWidget* pageWidget(int index) const;

    bool isApplyEnabled() const;
    // Press the frame's buttons.
    void pressOk();
    void pressCancel();
    void pressApply();
    // False once OK or Cancel closed the frame.
    bool isOpen() const;
    // What the frame says about a page that refused its changes; empty when all applied.
    QString failureText() const;

private:
    PropertyFrame& m_frame;
};

using PropertyFrameDriver = std::function<void(PropertyFrameSession&)>;

// While a driver is set, a property frame is built and shown as usual, then handed to the
// driver instead of running modally; a frame the driver leaves open is cancelled. An
// empty driver restores the modal run. Returns the previous driver.
PropertyFrameDriver setPropertyFrameDriver(PropertyFrameDriver driver);

// Closes, as Cancel does, every open property frame that shows `object` (the same COM
// object, whichever of its interfaces is passed). The frames of a camera that was pulled
// out close this way: their pages would speak to nothing.
void closePropertyFramesShowing(IUnknown* object);

// The window that owns the property frame holding `pageWidget` (the owner passed to
// OleCreatePropertyFrame), or null outside a frame or for a frame without owner.
QWidget* propertyFrameOwner(QWidget* pageWidget);

} // namespace com
