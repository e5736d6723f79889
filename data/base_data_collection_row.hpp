#pragma once
// Base of the row data handed to the recycling list view.
namespace zen {

class BaseDataCollectionRow {
public:
    virtual ~BaseDataCollectionRow() = default;
    float Height = 100;  // pixels of the row's layout
    int RowType = 0;
};

}  // namespace zen
