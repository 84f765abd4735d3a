/*
 * Checks the COM base layer through a small object that stands alone, through one aggregated into
 * an outer object, and through creation functions that fail on purpose. Objects come from class
 * factories looked up in one table, so creation, reference counting and cleanup are exercised
 * together. The count of live objects and the module's lock count are shared by the whole program.
 * The fixture therefore checks them around each test, and a test has to release its pointers and
 * undo its locks before it ends.
 */
#include "platform/com/base/ComBase.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// {6F1C2A10-0000-4000-8000-00000000A001}
constexpr IID IID_IFoo = makeGuid(0x6F1C2A10, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0xA0, 0x01);
// {6F1C2A10-0000-4000-8000-00000000A002}
constexpr IID IID_IBar = makeGuid(0x6F1C2A10, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0xA0, 0x02);
// {6F1C2A10-0000-4000-8000-00000000C001}
constexpr CLSID CLSID_Foo = makeGuid(0x6F1C2A10, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0xC0, 0x01);
// {6F1C2A10-0000-4000-8000-00000000C002}
constexpr CLSID CLSID_Broken = makeGuid(0x6F1C2A10, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0xC0, 0x02);
// {6F1C2A10-0000-4000-8000-00000000C003}
constexpr CLSID CLSID_NoMemory = makeGuid(0x6F1C2A10, 0, 0x4000, 0x80, 0, 0, 0, 0, 0, 0xC0, 0x03);

class IFoo : public IUnknown {
public:
    virtual int Value() = 0;
};

class IBar : public IUnknown {
public:
    virtual IUnknown* Inner() = 0;
};

class CFoo final : public IFoo, public CUnknown {
public:
    explicit CFoo(IUnknown* outer) : CUnknown("Foo", outer) {}
    // Routes the reference counting and queries made through the interfaces to the owner: the
    // outer object when aggregated, otherwise the object itself.
    DECLARE_IUNKNOWN
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IFoo)
            return GetInterface(static_cast<IFoo*>(this), ppv);
        // The base answers IUnknown and turns down the rest with E_NOINTERFACE.
        return CUnknown::NonDelegatingQueryInterface(riid, ppv);
    }
    int Value() override { return 42; }

    static CUnknown* Create(IUnknown* outer, HRESULT*) { return new CFoo(outer); }
};

// Reports a failure and still returns an object, so the factory has something to clean up.
CUnknown* createBroken(IUnknown* outer, HRESULT* phr)
{
    *phr = E_UNEXPECTED;
    return new CFoo(outer);
}

// Leaves the result code untouched: the factory has to conclude E_OUTOFMEMORY from the null
// pointer alone.
CUnknown* createNothing(IUnknown*, HRESULT*)
{
    return nullptr;
}

const std::array<CFactoryTemplate, 3> templates{{
    {"Foo", CLSID_Foo, &CFoo::Create},
    {"Broken", CLSID_Broken, &createBroken},
    {"No memory", CLSID_NoMemory, &createNothing},
}};

// The factory is itself a counted object. Used as a temporary it is gone at the end of the
// statement; kept in a variable it adds one to ObjectsActive.
ComPtr<IClassFactory> factoryFor(REFCLSID clsid)
{
    ComPtr<IClassFactory> factory;
    EXPECT_EQ(com::getClassObject(templates, clsid, IID_IClassFactory, factory.putVoid()), S_OK);
    return factory;
}

// Aggregates a CFoo and hands out its IFoo as if it were its own.
class COuter final : public IBar, public CUnknown {
public:
    COuter() : CUnknown("Outer", nullptr)
    {
        // Under aggregation only IUnknown may be asked for. What comes back is the inner object's
        // own IUnknown, which does not delegate, so holding it adds no reference to the outer
        // object and makes no cycle.
        const HRESULT hr = factoryFor(CLSID_Foo)->CreateInstance(GetOwner(), IID_IUnknown, m_inner.putVoid());
        EXPECT_EQ(hr, S_OK);
    }
    DECLARE_IUNKNOWN
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IBar)
            return GetInterface(static_cast<IBar*>(this), ppv);
        // The inner object finds its IFoo, but the reference taken on it is counted by the outer
        // object.
        if (riid == IID_IFoo)
            return m_inner->QueryInterface(riid, ppv);
        return CUnknown::NonDelegatingQueryInterface(riid, ppv);
    }
    // Lends the pointer without adding a reference.
    IUnknown* Inner() override { return m_inner.get(); }

private:
    ComPtr<IUnknown> m_inner;
};

class ComBase : public testing::Test {
protected:
    // A fatal failure here skips the test body, so objects left by an earlier test cannot distort
    // its counts.
    void SetUp() override { ASSERT_EQ(CBaseObject::ObjectsActive(), 0); }
    // Runs after the body has returned, when its local pointers have already let go.
    void TearDown() override
    {
        EXPECT_EQ(CBaseObject::ObjectsActive(), 0);
        EXPECT_EQ(com::canUnloadNow(), S_OK);
    }
};

TEST_F(ComBase, StandAloneObjectCountsItsReferencesAndKeepsOneIdentity)
{
    ComPtr<IFoo> foo;
    ASSERT_EQ(factoryFor(CLSID_Foo)->CreateInstance(nullptr, IID_IFoo, foo.putVoid()), S_OK);
    EXPECT_EQ(foo->Value(), 42);
    EXPECT_EQ(CBaseObject::ObjectsActive(), 1);

    ComPtr<IUnknown> first, second;
    ASSERT_EQ(foo.query(IID_IUnknown, first), S_OK);
    ASSERT_EQ(foo.query(IID_IUnknown, second), S_OK);
    // COM identity: two queries for IUnknown on one object must give the same pointer.
    EXPECT_EQ(first.get(), second.get());

    ComPtr<IBar> bar;
    EXPECT_EQ(foo.query(IID_IBar, bar), E_NOINTERFACE);
    EXPECT_FALSE(bar);
    EXPECT_EQ(foo->QueryInterface(IID_IFoo, nullptr), E_POINTER);

    // foo, first and second hold one each.
    EXPECT_EQ(foo->AddRef(), 4u);
    EXPECT_EQ(foo->Release(), 3u);
    first.reset();
    second.reset();
    EXPECT_EQ(CBaseObject::ObjectsActive(), 1);
    foo.reset();
    EXPECT_EQ(CBaseObject::ObjectsActive(), 0);
}

TEST_F(ComBase, AggregatedObjectActsAsPartOfItsOuterObject)
{
    auto outer = ComPtr<IBar>(new COuter);
    // The outer object and the CFoo inside it; the factory used in the constructor is already
    // gone.
    EXPECT_EQ(CBaseObject::ObjectsActive(), 2);

    ComPtr<IFoo> foo;
    ASSERT_EQ(outer.query(IID_IFoo, foo), S_OK);
    EXPECT_EQ(foo->Value(), 42);

    // The inner interface answers for the outer object: its identity, its interfaces,
    // its reference count.
    ComPtr<IUnknown> outerIdentity, identityThroughFoo;
    ASSERT_EQ(outer.query(IID_IUnknown, outerIdentity), S_OK);
    ASSERT_EQ(foo.query(IID_IUnknown, identityThroughFoo), S_OK);
    EXPECT_EQ(outerIdentity.get(), identityThroughFoo.get());
    // The inner object's own IUnknown must not show through its IFoo.
    EXPECT_NE(identityThroughFoo.get(), outer->Inner());

    ComPtr<IBar> barThroughFoo;
    ASSERT_EQ(foo.query(IID_IBar, barThroughFoo), S_OK);
    EXPECT_EQ(barThroughFoo.get(), outer.get());

    // Compared with the count reached through foo below: equal numbers from the same starting
    // point mean that both pointers count on one object.
    const ULONG outerCount = outer->AddRef();
    outer->Release();
    EXPECT_EQ(foo->AddRef(), outerCount);
    foo->Release();

    // Holding only the inner interface keeps both alive; its last release ends both.
    outer.reset();
    outerIdentity.reset();
    identityThroughFoo.reset();
    barThroughFoo.reset();
    EXPECT_EQ(CBaseObject::ObjectsActive(), 2);
    EXPECT_EQ(foo->Value(), 42);
    foo.reset();
    EXPECT_EQ(CBaseObject::ObjectsActive(), 0);
}

TEST_F(ComBase, ClassFactoryCreatesFromItsTableAndReportsFailures)
{
    ComPtr<IUnknown> object;
    EXPECT_EQ(com::getClassObject(templates, makeGuid(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), IID_IClassFactory,
                                  object.putVoid()),
              CLASS_E_CLASSNOTAVAILABLE);
    // The class is known here, but its factory offers no IFoo.
    EXPECT_EQ(com::getClassObject(templates, CLSID_Foo, IID_IFoo, object.putVoid()), E_NOINTERFACE);
    EXPECT_FALSE(object);

    const ComPtr<IClassFactory> factory = factoryFor(CLSID_Foo);
    auto outer = ComPtr<IBar>(new COuter);
    // An outer object was given, so asking for anything but IUnknown is refused.
    EXPECT_EQ(factory->CreateInstance(outer.get(), IID_IFoo, object.putVoid()), E_NOINTERFACE);
    // No outer object this time: CFoo simply has no IBar, and the final count shows that the
    // rejected object was deleted.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IBar, object.putVoid()), E_NOINTERFACE);
    EXPECT_FALSE(object);
    outer.reset();

    // A creation function that reports a failure has its object deleted.
    EXPECT_EQ(factoryFor(CLSID_Broken)->CreateInstance(nullptr, IID_IFoo, object.putVoid()), E_UNEXPECTED);
    EXPECT_EQ(factoryFor(CLSID_NoMemory)->CreateInstance(nullptr, IID_IFoo, object.putVoid()), E_OUTOFMEMORY);
    EXPECT_FALSE(object);
    EXPECT_EQ(CBaseObject::ObjectsActive(), 1); // the factory itself
}

TEST_F(ComBase, ModuleCanUnloadOnlyWithoutLiveObjectsOrLocks)
{
    EXPECT_EQ(com::canUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory = factoryFor(CLSID_Foo);
    EXPECT_EQ(com::canUnloadNow(), S_FALSE);

    ComPtr<IFoo> foo;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IFoo, foo.putVoid()), S_OK);
    // The lock outlives the factory it was made through.
    factory->LockServer(true);
    factory.reset();
    EXPECT_EQ(com::canUnloadNow(), S_FALSE);
    foo.reset();
    EXPECT_EQ(com::canUnloadNow(), S_FALSE); // still locked

    // Any factory of the module can take the lock back, because the lock count belongs to the
    // module and not to one factory.
    factory = factoryFor(CLSID_Foo);
    factory->LockServer(false);
    factory.reset();
    EXPECT_EQ(com::canUnloadNow(), S_OK);
}

} // namespace
