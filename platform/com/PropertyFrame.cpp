/*
 * Builds a dialog around a set of property pages, runs it and takes the pages down again.
 * OleCreatePropertyFrame creates a PropertyFrame on the stack, records the objects, adds and
 * activates the pages, and then runs the dialog either modally or through a driver. Pages report
 * changes through their site, which enables Apply; OK and Apply both go through applyChanges.
 * Running frames are kept in a shared list so that closePropertyFramesShowing can find them, and
 * neither that list nor the shared driver is locked.
 */
#include "PropertyFrame.h"

#include "CameraControlInterfaces.h"
#include "PropertyPageRegistry.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace com {

namespace {

// Marks the frame's dialog, so a page can find it from its widget.
constexpr char frameMarker[] = "kvalaPropertyFrame";

PropertyFrameDriver& currentDriver()
{
    static PropertyFrameDriver driver;
    return driver;
}

// The COM identity of an object: its IUnknown, which every interface of it answers alike.
IUnknown* identityOf(IUnknown* object)
{
    // The reference taken here is gone on return, so the result serves for comparing addresses,
    // not for calls. An object that does not answer stands for itself, and null stays null.
    ComPtr<IUnknown> identity;
    if (!object || FAILED(object->QueryInterface(IID_IUnknown, identity.putVoid())))
        return object;
    return identity.get();
}

// What the frame says when a page refused its changes.
QString refusalText(HRESULT refusal)
{
    // A camera that is gone refuses everything; its code would tell the user nothing.
    if (refusal == VFW_E_NOT_FOUND || refusal == E_DEVICE_NOT_CONNECTED)
        return QDialog::tr("The camera was not found. Plug it in and open this dialog again.");
    // The cast prints the code as unsigned, padded to eight digits: E_FAIL appears as 0x80004005.
    return QDialog::tr("The camera refused the change (error 0x%1).")
        .arg(static_cast<quint32>(refusal), 8, 16, QLatin1Char('0'));
}

// The frame's side of one page. It belongs to this library, not to a module that counts
// objects for unloading, so it keeps its own reference count.
class PropertyPageSite final : public IPropertyPageSite {
public:
    PropertyPageSite(LCID locale, std::function<void(DWORD)> onStatusChange)
        : m_locale(locale), m_onStatusChange(std::move(onStatusChange))
    {
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid != IID_IUnknown && riid != IID_IPropertyPageSite) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IPropertyPageSite*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        // The count is copied first because the member no longer exists after the delete.
        const ULONG left = --m_cRef;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT OnStatusChange(DWORD flags) override
    {
        // Empty once detach has run; the page still gets S_OK.
        if (m_onStatusChange)
            m_onStatusChange(flags);
        return S_OK;
    }

    HRESULT GetLocaleID(LCID* locale) override
    {
        if (!locale)
            return E_POINTER;
        *locale = m_locale;
        return S_OK;
    }

    // The frame is closing; a page that still holds its site reaches nothing through it.
    void detach() { m_onStatusChange = nullptr; }

private:
    // Private, so that Release is the only way to destroy a site.
    ~PropertyPageSite() = default;

    // Starts at 0: the creator owns nothing until a reference is added.
    std::atomic<ULONG> m_cRef{0};
    LCID m_locale;
    std::function<void(DWORD)> m_onStatusChange;
};

} // namespace

// One dialog with its pages. The calls must come in the order addPage, activatePages, run: tabs
// are made from the pages that activated, and the destructor releases whatever is left, so an
// early return needs no cleanup of its own.
class PropertyFrame {
public:
    PropertyFrame(QWidget* owner, const QString& caption, LCID locale);
    ~PropertyFrame();
    PropertyFrame(const PropertyFrame&) = delete;
    PropertyFrame& operator=(const PropertyFrame&) = delete;

    HRESULT addPage(REFCLSID clsid, ULONG objectCount, IUnknown** objects);
    // The objects the pages show, by identity.
    void setObjects(ULONG objectCount, IUnknown** objects);
    bool shows(IUnknown* identity) const;
    void close();
    bool hasPages() const { return !m_pages.empty(); }
    // Activates every page in the one page area; S_OK when at least one is left to show.
    HRESULT activatePages();
    void run(QWidget* owner, int x, int y);

private:
    friend class PropertyFrameSession;

    // A page with the state needed to undo its setup: objectsSet and active tell release which
    // calls succeeded and must be reversed.
    struct Page {
        ComPtr<IPropertyPage> page;
        ComPtr<PropertyPageSite> site;
        QString title;
        QSize size;
        bool objectsSet = false;
        bool active = false;
        // Becomes null by itself when the page destroys its widget.
        QPointer<QWidget> widget;
    };

    void release(Page& page);
    void showPage(int index);
    void pageStatusChanged(DWORD flags);
    // Applies the pages that have changes. When one refuses, the frame shows that page and
    // says so, and the page keeps its changes for the next try; false then.
    bool applyChanges();
    void updateApplyButton();

    LCID m_locale;
    // Guarded because a parent widget deletes its children: if the owner goes first, this turns
    // null and the destructor deletes nothing. The plain widget pointers below belong to the
    // dialog.
    QPointer<QDialog> m_dialog;
    QTabBar* m_tabs = nullptr;
    QWidget* m_pageArea = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    QLabel* m_failure = nullptr;
    // After activatePages, a page's position here equals its tab index, which showPage and
    // applyChanges rely on.
    std::vector<Page> m_pages;
    int m_current = -1;
    // Identities without references, used only for comparison in shows.
    std::vector<IUnknown*> m_objects;
};

namespace {

// The frames open now, newest last; a frame is listed while it runs.
std::vector<PropertyFrame*>& openFrames()
{
    static std::vector<PropertyFrame*> frames;
    return frames;
}

} // namespace

PropertyFrame::PropertyFrame(QWidget* owner, const QString& caption, LCID locale)
    : m_locale(locale), m_dialog(new QDialog(owner))
{
    m_dialog->setProperty(frameMarker, true);
    if (!caption.isEmpty())
        m_dialog->setWindowTitle(caption);

    // A plain tab bar over one page area: a tab widget would move the pages into a stack
    // of its own, and a page looks for the frame's owner two parents up.
    m_tabs = new QTabBar(m_dialog);
    m_tabs->setExpanding(false);
    m_pageArea = new QWidget(m_dialog);
    m_ok = new QPushButton(QDialog::tr("OK"), m_dialog);
    m_cancel = new QPushButton(QDialog::tr("Cancel"), m_dialog);
    m_apply = new QPushButton(QDialog::tr("&Apply"), m_dialog);
    m_ok->setDefault(true);
    m_apply->setEnabled(false);
    m_failure = new QLabel(m_dialog);
    m_failure->setWordWrap(true);
    m_failure->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_apply);
    auto* layout = new QVBoxLayout(m_dialog);
    // Ties the dialog to its layout's size hint, so it grows when the failure text appears and
    // shrinks when that is hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pageArea);
    layout->addSpacing(8);
    layout->addWidget(m_failure);
    layout->addLayout(buttons);

    // OK closes the dialog only if no page refused; otherwise it stays open on the refusing page.
    QObject::connect(m_ok, &QPushButton::clicked, m_dialog, [this] {
        if (applyChanges())
            m_dialog->accept();
    });
    QObject::connect(m_cancel, &QPushButton::clicked, m_dialog, [this] { m_dialog->reject(); });
    QObject::connect(m_apply, &QPushButton::clicked, m_dialog, [this] { applyChanges(); });
}

PropertyFrame::~PropertyFrame()
{
    // Pages go before the dialog, since their widgets are its descendants and Deactivate must find
    // them still alive.
    for (Page& page : m_pages)
        release(page);
    m_pages.clear();
    delete m_dialog.data();
}

HRESULT PropertyFrame::addPage(REFCLSID clsid, ULONG objectCount, IUnknown** objects)
{
    Page page;
    HRESULT hr = createPropertyPage(clsid, page.page.put());
    if (FAILED(hr))
        return hr;
    // The callback holds a plain pointer to this frame, which is why release detaches the site
    // even if the page keeps a reference to it.
    page.site = ComPtr<PropertyPageSite>(
        new PropertyPageSite(m_locale, [this](DWORD flags) { pageStatusChanged(flags); }));
    hr = page.page->SetPageSite(page.site.get());
    if (SUCCEEDED(hr)) {
        hr = page.page->SetObjects(objectCount, objects);
        page.objectsSet = SUCCEEDED(hr);
    }
    PROPPAGEINFO info;
    if (SUCCEEDED(hr))
        hr = page.page->GetPageInfo(&info);
    // Undoes only the steps that succeeded; the page never enters m_pages, so the remaining pages
    // are unaffected.
    if (FAILED(hr)) {
        release(page);
        return hr;
    }
    page.title = info.pszTitle;
    page.size = info.size;
    m_pages.push_back(std::move(page));
    return S_OK;
}

HRESULT PropertyFrame::activatePages()
{
    // Takes the largest width and the largest height separately: pages of 300x200 and 250x260 give
    // an area of 300x260.
    QSize areaSize(0, 0);
    for (const Page& page : m_pages)
        areaSize = areaSize.expandedTo(page.size);
    m_pageArea->setFixedSize(areaSize);
    const QRect pageRect(QPoint(0, 0), areaSize);

    HRESULT failure = E_FAIL;
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        // Activate does not return the widget it builds, so the page area's direct children are
        // noted before and compared after; the first new one is taken as the page's widget.
        const auto before = m_pageArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const HRESULT hr = it->page->Activate(m_pageArea, pageRect, true);
        if (FAILED(hr)) {
            failure = hr;
            release(*it);
            // Erasing moves later pages down, so the loop goes on from the returned iterator
            // without advancing.
            it = m_pages.erase(it);
            continue;
        }
        it->active = true;
        for (QWidget* child : m_pageArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!before.contains(child)) {
                it->widget = child;
                break;
            }
        }
        // Each page starts hidden, leaving showPage to reveal one at a time.
        it->page->Show(SW_HIDE);
        ++it;
    }
    if (m_pages.empty())
        return failure;

    // Tabs are added only now that failed pages are gone, which keeps tab and page indexes equal.
    for (const Page& page : m_pages)
        m_tabs->addTab(page.title);
    // Called directly because the tab bar's signal is connected only afterwards, so adding tabs
    // does not trigger showPage.
    showPage(0);
    QObject::connect(m_tabs, &QTabBar::currentChanged, m_dialog, [this](int index) { showPage(index); });
    return S_OK;
}

void PropertyFrame::run(QWidget* owner, int x, int y)
{
    m_dialog->adjustSize();
    m_dialog->move(owner ? owner->mapToGlobal(QPoint(x, y)) : QPoint(x, y));

    // Listed from here until the run ends, so closePropertyFramesShowing can reach it meanwhile.
    openFrames().push_back(this);
    // Copied: a driver may replace itself while it runs.
    const PropertyFrameDriver driver = currentDriver();
    if (!driver) {
        m_dialog->exec();
    } else {
        // Unlike exec, show returns at once, so the driver acts on a visible dialog.
        m_dialog->setModal(true);
        m_dialog->show();
        PropertyFrameSession session(*this);
        driver(session);
        close();
    }
    std::erase(openFrames(), this);
}

void PropertyFrame::setObjects(ULONG objectCount, IUnknown** objects)
{
    for (ULONG i = 0; i < objectCount; ++i)
        m_objects.push_back(identityOf(objects[i]));
}

bool PropertyFrame::shows(IUnknown* identity) const
{
    return std::find(m_objects.begin(), m_objects.end(), identity) != m_objects.end();
}

void PropertyFrame::close()
{
    // A dialog already closed is left alone, so calling this after OK or Cancel has no effect.
    if (m_dialog && m_dialog->isVisible())
        m_dialog->reject();
}

// Reverses the setup in opposite order: widget, objects, site. The pointers are reset at the end,
// so a second call does nothing.
void PropertyFrame::release(Page& page)
{
    if (page.page) {
        if (page.active)
            page.page->Deactivate();
        if (page.objectsSet)
            page.page->SetObjects(0, nullptr);
        page.page->SetPageSite(nullptr);
    }
    page.active = false;
    page.objectsSet = false;
    if (page.site)
        page.site->detach();
    page.page.reset();
    page.site.reset();
}

void PropertyFrame::showPage(int index)
{
    // Rejects the tab bar's -1 for no tab, and skips the page already shown.
    if (index < 0 || index >= static_cast<int>(m_pages.size()) || index == m_current)
        return;
    if (m_current >= 0 && m_current < static_cast<int>(m_pages.size()))
        m_pages[m_current].page->Show(SW_HIDE);
    m_current = index;
    m_pages[m_current].page->Show(SW_SHOWNORMAL);
}

void PropertyFrame::pageStatusChanged(DWORD flags)
{
    // Only ever enables the button. PROPPAGESTATUS_CLEAN alone changes nothing here;
    // updateApplyButton can disable it after an apply.
    if (flags & (PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE))
        m_apply->setEnabled(true);
}

// A refusal does not stop the loop, so later pages are still applied, but only the first refusal
// is reported. If pages 1 and 2 of 0 to 2 refuse, page 0 keeps its applied changes and the frame
// turns to page 1.
bool PropertyFrame::applyChanges()
{
    int refusingPage = -1;
    HRESULT refusal = S_OK;
    for (int index = 0; index < static_cast<int>(m_pages.size()); ++index) {
        IPropertyPage* page = m_pages[index].page.get();
        if (page->IsPageDirty() != S_OK)
            continue;
        const HRESULT hr = page->Apply();
        if (FAILED(hr) && refusingPage < 0) {
            refusingPage = index;
            refusal = hr;
        }
    }
    // Asks the pages afresh, so Apply stays enabled while a refusing page still reports itself
    // dirty.
    updateApplyButton();
    if (refusingPage < 0) {
        m_failure->hide();
        return true;
    }
    // Changing the tab runs showPage through the connected signal.
    m_tabs->setCurrentIndex(refusingPage);
    m_failure->setText(refusalText(refusal));
    m_failure->show();
    return false;
}

void PropertyFrame::updateApplyButton()
{
    bool anyDirty = false;
    for (Page& page : m_pages)
        anyDirty = anyDirty || page.page->IsPageDirty() == S_OK;
    m_apply->setEnabled(anyDirty);
}

QDialog* PropertyFrameSession::dialog() const
{
    return m_frame.m_dialog;
}

int PropertyFrameSession::pageCount() const
{
    return static_cast<int>(m_frame.m_pages.size());
}

QString PropertyFrameSession::pageTitle(int index) const
{
    return m_frame.m_tabs->tabText(index);
}

int PropertyFrameSession::currentPage() const
{
    return m_frame.m_tabs->currentIndex();
}

void PropertyFrameSession::selectPage(int index)
{
    m_frame.m_tabs->setCurrentIndex(index);
}

QWidget* PropertyFrameSession::pageWidget(int index) const
{
    if (index < 0 || index >= pageCount())
        return nullptr;
    return m_frame.m_pages[index].widget;
}

bool PropertyFrameSession::isApplyEnabled() const
{
    return m_frame.m_apply->isEnabled();
}

void PropertyFrameSession::pressOk()
{
    m_frame.m_ok->click();
}

void PropertyFrameSession::pressCancel()
{
    m_frame.m_cancel->click();
}

void PropertyFrameSession::pressApply()
{
    // A click on a disabled button does nothing, so this has no effect while isApplyEnabled is
    // false.
    m_frame.m_apply->click();
}

QString PropertyFrameSession::failureText() const
{
    // Tests visibility relative to the dialog, so the text can still be read after the dialog
    // itself was hidden.
    return m_frame.m_failure->isVisibleTo(m_frame.m_dialog) ? m_frame.m_failure->text() : QString();
}

bool PropertyFrameSession::isOpen() const
{
    return m_frame.m_dialog && m_frame.m_dialog->isVisible();
}

void closePropertyFramesShowing(IUnknown* object)
{
    IUnknown* identity = identityOf(object);
    // Walks a copy, so the list may change while frames close. A closed frame leaves the list
    // itself when its run ends.
    for (PropertyFrame* frame : std::vector(openFrames()))
        if (frame->shows(identity))
            frame->close();
}

PropertyFrameDriver setPropertyFrameDriver(PropertyFrameDriver driver)
{
    return std::exchange(currentDriver(), std::move(driver));
}

QWidget* propertyFrameOwner(QWidget* pageWidget)
{
    // Climbs from the page's widget to the marked dialog, whose parent is the owner. Widgets
    // without the property read as false.
    for (QWidget* widget = pageWidget; widget; widget = widget->parentWidget()) {
        if (widget->property(frameMarker).toBool())
            return widget->parentWidget();
    }
    return nullptr;
}

} // namespace com

HRESULT OleCreatePropertyFrame(QWidget* owner, int x, int y, const QString& caption, ULONG objectCount,
                               IUnknown** objects, ULONG pageCount, const CLSID* pageClsids, LCID locale)
{
    if (pageCount == 0 || !pageClsids)
        return E_INVALIDARG;
    if (objectCount > 0 && !objects)
        return E_POINTER;

    com::PropertyFrame frame(owner, caption, locale);
    frame.setObjects(objectCount, objects);
    // Returned if no page could be added; each failing page overwrites it, so the caller sees the
    // last failure.
    HRESULT failure = E_FAIL;
    for (ULONG i = 0; i < pageCount; ++i) {
        const HRESULT hr = frame.addPage(pageClsids[i], objectCount, objects);
        if (FAILED(hr))
            failure = hr;
    }
    if (!frame.hasPages())
        return failure;
    const HRESULT hr = frame.activatePages();
    if (FAILED(hr))
        return hr;
    frame.run(owner, x, y);
    return S_OK;
}
