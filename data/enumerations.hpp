/*
 * Gives each enumeration a compile-time list of name and value pairs, held in a specialization of
 * EnumTraits, so that a member can be found by its spelling or its spelling by its value. One
 * macro produces the specializations and is undefined again at the end, so it does not reach the
 * including files. Enumeration and list are kept in step by hand: a member added to the first but
 * not to the second still compiles and simply has no entry.
 */
#pragma once
// The enumerations shared by the whole game, with their fixed integer values. Member names are
// part of the data: catalogue tables name enumeration members and analytics uses them.
#include <array>
#include <string_view>
#include <utility>

#include "platform/storage/record_field.hpp"

namespace zen {

enum class StageScreen { loading = 0, init = 1, menu = 2, tapToStart = 3, inGame = 4, gameOver = 5 };
enum class ModeGamePlay { both = 0, normal = 1, middle = 2 };
enum class TileModeGameplay { normal = 0, middle = 1 };
// HandleTextFile::ParseChart casts chart column 2 straight to this type, so renumbering a member
// changes what existing charts mean, and a variable may hold a number that no member has.
enum class TypeTile { normal = 0, opposite = 1, center = 2, flyIn = 3, boss = 4, crazy = 5 };
// Cast from chart column 3 without a range check, so code that branches on it can meet unlisted
// numbers.
enum class TypeKeyBeat { normal = 0, changeColor = 1, changeColorFever = 2 };
enum class ReasonDead { normal = 0, missTile = 1 };
enum class TypeSetColor { blue = 0, yellow = 1, green = 2, pink = 3 };
// Saved as an integer preference (GameManager writes medium, 1, at first start), so renumbering
// would change the meaning of stored settings.
enum class QuanlityGamePlay { high = 0, medium = 1, low = 2 };
// Index into the sound manager's effect clips.
enum class AUDIOLIST {
    btn_tap = 0,
    count_down = 1,
    high_score = 2,
    player_dead = 3,
    popup_show = 4,
    claps = 5,
    get_gem = 6,
    success = 7
};
enum class TypeAchievement { share = 0, score = 1, perfect = 2, song = 3, replay = 4, revival = 5 };
enum class TypeQuest { daily = 0, star = 1 };
enum class channelColour { red = 0, green = 1, blue = 2, all = 3 };
enum class axisStrech { dx = 0, dy = 1, dz = 2, dyAndDz = 3, all = 4 };

// std::to_array takes the length from the entries, so there is no count to maintain. The pair type
// is spelled out because it cannot be deduced from nested braces. M is the enumeration itself,
// which lets entries be written as M::name.
#define ZEN_ENUM_MEMBERS(E, ...)                                                               \
    template <>                                                                                \
    struct EnumTraits<E> {                                                                     \
        using M = E;                                                                           \
        static constexpr auto members = std::to_array<std::pair<std::string_view, E>>({__VA_ARGS__}); \
    };

ZEN_ENUM_MEMBERS(StageScreen, {"loading", M::loading}, {"init", M::init}, {"menu", M::menu},
                 {"tapToStart", M::tapToStart}, {"inGame", M::inGame}, {"gameOver", M::gameOver})
ZEN_ENUM_MEMBERS(ModeGamePlay, {"both", M::both}, {"normal", M::normal}, {"middle", M::middle})
ZEN_ENUM_MEMBERS(TileModeGameplay, {"normal", M::normal}, {"middle", M::middle})
ZEN_ENUM_MEMBERS(TypeTile, {"normal", M::normal}, {"opposite", M::opposite}, {"center", M::center},
                 {"flyIn", M::flyIn}, {"boss", M::boss}, {"crazy", M::crazy})
ZEN_ENUM_MEMBERS(TypeKeyBeat, {"normal", M::normal}, {"changeColor", M::changeColor},
                 {"changeColorFever", M::changeColorFever})
ZEN_ENUM_MEMBERS(ReasonDead, {"normal", M::normal}, {"missTile", M::missTile})
ZEN_ENUM_MEMBERS(TypeSetColor, {"blue", M::blue}, {"yellow", M::yellow}, {"green", M::green}, {"pink", M::pink})
ZEN_ENUM_MEMBERS(QuanlityGamePlay, {"high", M::high}, {"medium", M::medium}, {"low", M::low})
ZEN_ENUM_MEMBERS(AUDIOLIST, {"btn_tap", M::btn_tap}, {"count_down", M::count_down}, {"high_score", M::high_score},
                 {"player_dead", M::player_dead}, {"popup_show", M::popup_show}, {"claps", M::claps},
                 {"get_gem", M::get_gem}, {"success", M::success})
ZEN_ENUM_MEMBERS(TypeAchievement, {"share", M::share}, {"score", M::score}, {"perfect", M::perfect},
                 {"song", M::song}, {"replay", M::replay}, {"revival", M::revival})
ZEN_ENUM_MEMBERS(TypeQuest, {"daily", M::daily}, {"star", M::star})
ZEN_ENUM_MEMBERS(channelColour, {"red", M::red}, {"green", M::green}, {"blue", M::blue}, {"all", M::all})
ZEN_ENUM_MEMBERS(axisStrech, {"dx", M::dx}, {"dy", M::dy}, {"dz", M::dz}, {"dyAndDz", M::dyAndDz}, {"all", M::all})

#undef ZEN_ENUM_MEMBERS

}  // namespace zen
