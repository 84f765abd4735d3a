#pragma once

#include "platform/com/base/ComBase.h"
#include "platform/com/PropertyPage.h"
#include "platform/com/WindowMessages.h"

#include <QPointer>
#include <QWidget>

// A property page on one object. A page is either a dialog from the module's resources,
// whose messages arrive in OnReceiveMessage, or a widget the derived page builds in
// CreatePageWidget. It does its work in the On... members; the base keeps the page site,
// the object state, the dialog and the dirty flag.
class CBasePropertyPage : public IPropertyPage, public CUnknown {
public:
    // `pageSize` is the area the page asks the frame for; an empty size takes the size
    // hint of the page's widget.
    CBasePropertyPage(const char* name, IUnknown* outer, const QString& title, QSize pageSize = {});
    // A page built from the module's dialog template `dialogId`, titled by its string
    // `titleId`.
    CBasePropertyPage(const char* name, IUnknown* outer, int dialogId, int titleId);
    ~CBasePropertyPage() override;

    DECLARE_IUNKNOWN
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    HRESULT SetPageSite(IPropertyPageSite* site) override;
    HRESULT Activate(QWidget* parent, const QRect& rect, bool modal) override;
    HRESULT Deactivate() override;
    HRESULT GetPageInfo(PROPPAGEINFO* info) override;
    HRESULT SetObjects(ULONG count, IUnknown** objects) override;
    HRESULT Show(UINT cmdShow) override;
    HRESULT Move(const QRect& rect) override;
    HRESULT IsPageDirty() override;
    // Calls OnApplyChanges when the page is dirty; a success makes it clean again.
    HRESULT Apply() override;

    // The page has changed: marks it dirty and tells the site, which enables Apply.
    void SetDirty();

protected:
    // The page's controls, created as a child of `parent`. By default the dialog of the
    // page's template, which receives WM_INITDIALOG before OnActivate runs.
    virtual QWidget* CreatePageWidget(QWidget* parent);
    // A message to the page's dialog; the result answers it (0: not handled).
    virtual LRESULT OnReceiveMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
    // The object to edit arrived; a failure refuses it.
    virtual HRESULT OnConnect(IUnknown*) { return S_OK; }
    virtual HRESULT OnDisconnect() { return S_OK; }
    // The widget exists; a failure takes it down again and the page is not shown.
    virtual HRESULT OnActivate() { return S_OK; }
    virtual HRESULT OnDeactivate() { return S_OK; }
    virtual HRESULT OnApplyChanges() { return S_OK; }

    QPointer<QWidget> m_Dlg;
    IPropertyPageSite* m_pPageSite = nullptr;
    bool m_bDirty = false;
    bool m_bObjectSet = false;

private:
    QString m_Title;
    QSize m_PageSize;
    int m_DialogId = 0;
};
