#pragma once
// The local games service's board screen: the board's title, its top entries (rank, name, score,
// date; the signed-in player's row marked), the player's own rank below, and a close button.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/storage/score_board_store.hpp"

namespace zen {

class Label;
class Button;
class GameObject;

class LeaderboardScreen : public Component {
public:
    struct Row {
        GameObject* root = nullptr;
        Label* rankTxt = nullptr;
        Label* nameTxt = nullptr;
        Label* scoreTxt = nullptr;
        Label* dateTxt = nullptr;
    };

    /// Builds the screen on its own top-most canvas under `parent` (may be null).
    static LeaderboardScreen* Open(const std::string& board, const std::string& title,
                                   const std::vector<ScoreBoardStore::Entry>& top,
                                   const std::optional<ScoreBoardStore::Entry>& own, Transform* parent);

    Label* titleTxt = nullptr;
    Label* emptyTxt = nullptr;
    Label* playerRankTxt = nullptr;
    Button* closeBtn = nullptr;
    std::vector<Row> rows;

    const std::string& board() const { return board_; }
    void Close();

    /// 12345 as "12,345".
    static std::string GroupDigits(std::int64_t value);

private:
    std::string board_;
};

}  // namespace zen
