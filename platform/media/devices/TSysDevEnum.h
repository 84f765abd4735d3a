#pragma once

#include "SystemDeviceEnum.h"

#include <QList>
#include <QString>

#include <memory>

// The component pack's device-category reader: the monikers of one category, taken when the
// category is chosen, addressed by index.
class TSysDevEnum {
public:
    TSysDevEnum() = default;
    explicit TSysDevEnum(const GUID& category);

    // Takes a new snapshot of the category's devices.
    void SelectGUIDCategory(const GUID& category);

    int CountFilters() const;
    // Empty outside the range, or when the device has no readable name.
    QString FriendlyName(int index) const;
    // nullptr outside the range.
    std::shared_ptr<IMoniker> GetMoniker(int index) const;
    // The moniker of the device with this identity, nullptr when it is not in the category.
    std::shared_ptr<IMoniker> FindMoniker(const QString& identity) const;

private:
    QList<std::shared_ptr<IMoniker>> monikers_;
};
