/*
 * Runs the life of a property page between the frame that hosts it and the derived class that
 * supplies its content. The frame sets a site and an object, then activates the page, which
 * creates the widget, lets OnActivate fill it, and places and shows it. SetDirty records an edit
 * and notifies the site, and Apply passes it to OnApplyChanges. Deactivate destroys the widget but
 * leaves the site, object state and dirty flag as they are, so the page can be activated again.
 */
#include "platform/com/base/BasePropertyPage.h"

#include "platform/com/base/ModuleResources.h"

#include <QFont>

#include <memory>

namespace {

// The pixel size of a template's dialog in its own font.
QSize dialogSize(const DialogTemplate& dialog)
{
    const QSize base = dialogBaseUnits(QFont(dialog.fontFace, dialog.pointSize));
    return dialogUnitsToPixels(QRect(QPoint(), dialog.size), base).size();
}

} // namespace

CBasePropertyPage::CBasePropertyPage(const char* name, IUnknown* outer, const QString& title, QSize pageSize)
    : CUnknown(name, outer), m_Title(title), m_PageSize(pageSize)
{
}

CBasePropertyPage::CBasePropertyPage(const char* name, IUnknown* outer, int dialogId, int titleId)
    : CUnknown(name, outer), m_Title(com::loadString(titleId)), m_DialogId(dialogId)
{
    // Without a template the size stays invalid, and GetPageInfo falls back to a widget's size
    // hint.
    if (const DialogTemplate* dialog = com::loadDialogTemplate(dialogId))
        m_PageSize = dialogSize(*dialog);
}

CBasePropertyPage::~CBasePropertyPage()
{
    // A frame that went away without deactivating the page leaves the widget to us.
    delete m_Dlg.data();
    if (m_pPageSite)
        m_pPageSite->Release();
}

HRESULT CBasePropertyPage::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IPropertyPage)
        return GetInterface(static_cast<IPropertyPage*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CBasePropertyPage::SetPageSite(IPropertyPageSite* site)
{
    if (site) {
        // A site must be cleared with null before another is set, so the reference held on the old
        // one is not lost.
        if (m_pPageSite)
            return E_UNEXPECTED;
        m_pPageSite = site;
        m_pPageSite->AddRef();
    } else {
        if (!m_pPageSite)
            return E_UNEXPECTED;
        // The member is already null when Release runs, so nothing called from there can reach the
        // old site through this page.
        std::exchange(m_pPageSite, nullptr)->Release();
    }
    return S_OK;
}

HRESULT CBasePropertyPage::Activate(QWidget* parent, const QRect& rect, bool)
{
    if (m_Dlg)
        return E_UNEXPECTED;
    QWidget* widget = CreatePageWidget(parent);
    if (!widget)
        return E_OUTOFMEMORY;
    // An overridden CreatePageWidget may ignore its parent argument; the widget still has to end
    // up inside the frame.
    if (widget->parentWidget() != parent)
        widget->setParent(parent);
    m_Dlg = widget;
    const HRESULT hr = OnActivate();
    if (FAILED(hr)) {
        // The QPointer clears itself on deletion, so a failed activation leaves no dialog and
        // Activate may be tried again.
        delete m_Dlg.data();
        return hr;
    }
    // Placed before it is shown, so the page does not first appear at its default position.
    Move(rect);
    return Show(SW_SHOWNORMAL);
}

QWidget* CBasePropertyPage::CreatePageWidget(QWidget* parent)
{
    const DialogTemplate* dialog = com::loadDialogTemplate(m_DialogId);
    if (!dialog)
        return nullptr;
    // The callback captures this page, so the dialog must not outlive it; the destructor deletes
    // any dialog still left.
    return new TemplateDialog(
        *dialog,
        [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            return OnReceiveMessage(window, message, wParam, lParam);
        },
        parent);
}

HRESULT CBasePropertyPage::Deactivate()
{
    if (!m_Dlg)
        return E_UNEXPECTED;
    // OnDeactivate runs while the controls still exist, so it can read them. Its failure is
    // reported, but the widget goes regardless.
    const HRESULT hr = OnDeactivate();
    delete m_Dlg.data();
    return hr;
}

HRESULT CBasePropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    info->pszTitle = m_Title;
    // A known size wins, then the live widget's hint. The probe below runs CreatePageWidget with a
    // null parent, so overrides must cope with that and with being called outside activation.
    if (m_PageSize.isValid() && !m_PageSize.isEmpty())
        info->size = m_PageSize;
    else if (m_Dlg)
        info->size = m_Dlg->sizeHint();
    else {
        // The frame asks before activation; a throw-away widget tells how big the page is.
        const std::unique_ptr<QWidget> probe(CreatePageWidget(nullptr));
        info->size = probe ? probe->sizeHint() : QSize();
    }
    return S_OK;
}

HRESULT CBasePropertyPage::SetObjects(ULONG count, IUnknown** objects)
{
    if (count == 1) {
        if (!objects || !objects[0])
            return E_POINTER;
        // The flag is already up while OnConnect runs; a refusal takes it down again, and Apply
        // then returns E_UNEXPECTED.
        m_bObjectSet = true;
        const HRESULT hr = OnConnect(objects[0]);
        if (FAILED(hr))
            m_bObjectSet = false;
        return hr;
    }
    if (count == 0) {
        m_bObjectSet = false;
        return OnDisconnect();
    }
    // The page edits one object at a time.
    return E_UNEXPECTED;
}

HRESULT CBasePropertyPage::Show(UINT cmdShow)
{
    if (!m_Dlg)
        return E_UNEXPECTED;
    if (cmdShow != SW_SHOW && cmdShow != SW_SHOWNORMAL && cmdShow != SW_HIDE)
        return E_INVALIDARG;
    m_Dlg->setVisible(cmdShow != SW_HIDE);
    return S_OK;
}

HRESULT CBasePropertyPage::Move(const QRect& rect)
{
    if (!m_Dlg)
        return E_UNEXPECTED;
    m_Dlg->setGeometry(rect);
    return S_OK;
}

HRESULT CBasePropertyPage::IsPageDirty()
{
    return m_bDirty ? S_OK : S_FALSE;
}

HRESULT CBasePropertyPage::Apply()
{
    if (!m_bObjectSet || !m_pPageSite)
        return E_UNEXPECTED;
    if (!m_bDirty)
        return S_OK;
    // The flag is cleared only after success, so a failed apply stays dirty and the next Apply
    // tries again.
    const HRESULT hr = OnApplyChanges();
    if (SUCCEEDED(hr))
        m_bDirty = false;
    return hr;
}

void CBasePropertyPage::SetDirty()
{
    // Set before the notification, so a site that calls IsPageDirty from OnStatusChange gets S_OK.
    m_bDirty = true;
    if (m_pPageSite)
        m_pPageSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}
