#pragma once
// The one table of the menu's popups: resource path → builder. A new popup is one row here and
// one builder file.
#include <functional>
#include <string>
#include <vector>

namespace zen {

class GameObject;

class MenuPopupTable {
public:
    struct Row {
        std::string path;
        std::function<GameObject*()> build;
    };
    static const std::vector<Row>& Rows();
    /// Registers every row's template (idempotent).
    static void RegisterAll();
};

}  // namespace zen
