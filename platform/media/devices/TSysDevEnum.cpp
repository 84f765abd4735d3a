/*
 * Takes the monikers of one device category and answers lookups by index or by identity from that
 * list. A selection walks the system enumerator to its end once, and the later calls read only
 * what it kept, so a device plugged in afterwards appears only after another SelectGUIDCategory.
 */
#include "TSysDevEnum.h"

TSysDevEnum::TSysDevEnum(const GUID& category) { SelectGUIDCategory(category); }

void TSysDevEnum::SelectGUIDCategory(const GUID& category)
{
    // Cleared first, so a failed enumerator leaves an empty list and not the previous category's
    // devices.
    monikers_.clear();
    std::unique_ptr<ICreateDevEnum> deviceEnum;
    if (FAILED(CoCreateSystemDeviceEnum(&deviceEnum)))
        return;
    std::unique_ptr<IEnumMoniker> enumerator;
    // S_FALSE for an empty category is a success code, so a FAILED test would let the loop below
    // use a null enumerator.
    if (deviceEnum->CreateClassEnumerator(category, &enumerator, 0) != S_OK)
        return;
    // Every moniker counts, also one whose bag cannot be read: indexes here are the
    // enumeration's own order, which is how a device is picked by number.
    std::shared_ptr<IMoniker> moniker;
    while (enumerator->Next(&moniker) == S_OK)
        monikers_.append(moniker);
}

int TSysDevEnum::CountFilters() const { return int(monikers_.size()); }

QString TSysDevEnum::FriendlyName(int index) const
{
    const std::shared_ptr<IMoniker> moniker = GetMoniker(index);
    if (!moniker)
        return {};
    std::unique_ptr<IPropertyBag> bag;
    QString name;
    if (SUCCEEDED(moniker->BindToPropertyBag(&bag)) && SUCCEEDED(bag->Read("FriendlyName", &name)))
        return name;
    return {};
}

std::shared_ptr<IMoniker> TSysDevEnum::GetMoniker(int index) const
{
    if (index < 0 || index >= monikers_.size())
        return nullptr;
    return monikers_.at(index);
}

std::shared_ptr<IMoniker> TSysDevEnum::FindMoniker(const QString& identity) const
{
    for (const auto& moniker : monikers_)
        if (moniker && moniker->device().identity == identity)
            return moniker;
    return nullptr;
}
