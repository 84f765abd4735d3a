#pragma once

#include "platform/com/Unknown.h"

#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

// {B196B28B-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_ISpecifyPropertyPages =
    makeGuid(0xB196B28B, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
// {B196B28C-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IPropertyPageSite =
    makeGuid(0xB196B28C, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
// {B196B28D-BAB4-101A-B69C-00AA00341D07}
inline constexpr IID IID_IPropertyPage =
    makeGuid(0xB196B28D, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);

// A counted array of GUIDs. pElems comes from CoTaskMemAlloc; the receiver frees it with
// CoTaskMemFree.
struct CAUUID {
    ULONG cElems = 0;
    GUID* pElems = nullptr;
};

struct PROPPAGEINFO {
    QString pszTitle; // the tab's text
    QSize size;       // the area the page needs
};

// What a page tells its site through OnStatusChange.
constexpr DWORD PROPPAGESTATUS_DIRTY = 0x1;
constexpr DWORD PROPPAGESTATUS_VALIDATE = 0x2;
constexpr DWORD PROPPAGESTATUS_CLEAN = 0x4;

// The frame's side of one page.
class IPropertyPageSite : public IUnknown {
public:
    // PROPPAGESTATUS_DIRTY: the page has changes to apply.
    virtual HRESULT OnStatusChange(DWORD flags) = 0;
    virtual HRESULT GetLocaleID(LCID* locale) = 0;

protected:
    ~IPropertyPageSite() = default;
};

// One page of a property frame. The frame calls, in order: SetPageSite, SetObjects,
// GetPageInfo, Activate, then Show, Move, IsPageDirty and Apply while it runs, and at
// the end Deactivate, SetObjects(0, nullptr) and SetPageSite(nullptr).
class IPropertyPage : public IUnknown {
public:
    // A null site takes the page off its site again.
    virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
    // Builds the page's widget as a child of `parent`, inside `rect`.
    virtual HRESULT Activate(QWidget* parent, const QRect& rect, bool modal) = 0;
    // Destroys the page's widget.
    virtual HRESULT Deactivate() = 0;
    virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
    // The objects the page edits; a count of 0 lets them go. A page refuses objects it
    // cannot edit, and is then not shown.
    virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
    // SW_SHOW, SW_SHOWNORMAL or SW_HIDE.
    virtual HRESULT Show(UINT cmdShow) = 0;
    virtual HRESULT Move(const QRect& rect) = 0;
    // S_OK when the page has changes not yet applied, else S_FALSE.
    virtual HRESULT IsPageDirty() = 0;
    virtual HRESULT Apply() = 0;

protected:
    ~IPropertyPage() = default;
};

// An object that has property pages: GetPages fills in their class identifiers.
class ISpecifyPropertyPages : public IUnknown {
public:
    virtual HRESULT GetPages(CAUUID* pages) = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};
