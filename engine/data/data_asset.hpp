#pragma once
// A data asset: one record in a file of its own, written under its registered type's name
//
//   AnimatorController:
//     defaultState: Shut
//     states: [{ name: Shut }, { name: Open, clip: open }]
//
// so that a field of type AssetRef<AnimatorController> can name it by the file's key.

#include "engine/data/data_value.hpp"
#include "engine/data/field_walker.hpp"

#include <memory>

namespace engine {

struct RecordType;

struct DataAsset {
    const RecordType* type = nullptr;
    std::shared_ptr<const void> value;  // a record of `type`
};

// Reads a data asset document (see above). The type must be a registered plain record; the asset
// may not refer to objects. Throws DataError at the place of the fault.
DataAsset ReadDataAsset(const DataValue& document, const ReadOptions& options = {});

}  // namespace engine
