#pragma once
// Text from outside files made safe to show on a terminal or in a log: control bytes (and the
// UTF-8 forms of the C1 controls) become visible escapes, so a chart cannot move the cursor, recolour
// the terminal or forge a log line. Tab, carriage return and line feed read \t, \r and \n; every other
// control byte reads \xNN.
#include <string>
#include <string_view>

namespace zen {

class VisibleText {
public:
    static std::string Escape(std::string_view text);
    /// True when Escape would change nothing (the common case; lets callers skip the copy).
    static bool IsPlain(std::string_view text);
};

}  // namespace zen
