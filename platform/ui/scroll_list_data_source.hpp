#pragma once
// What a recycling list asks of its owner: how many cells, how tall each is, and the view for a
// data index (usually a recycled cell from ScrollList::DequeueCell, bound to that row's data).
namespace zen {

class ScrollList;
class GameObject;

class ScrollListDataSource {
public:
    virtual ~ScrollListDataSource() = default;
    virtual int GetNumberOfCells(ScrollList& list) = 0;
    /// Canvas units.
    virtual float GetCellViewSize(ScrollList& list, int dataIndex) = 0;
    /// The cell object for a row; the list parents it to its content and places it.
    virtual GameObject* GetCellView(ScrollList& list, int dataIndex, int cellIndex) = 0;
};

}  // namespace zen
