#pragma once
// One day of the challenge programme: its three challenges with their ticks, the diamond and
// character rewards, and the claim button, which opens once all three are met and the day has
// come; until then a countdown to the day's unlock moment shows.
#include "data/base_collection_row.hpp"
#include "data/daily_challenge_record.hpp"
#include "platform/core/routine.hpp"

namespace zen {

class GameObject;
class Button;
class Label;
class Image;

class DailyChallengeCellView : public BaseCollectionRow {
public:
    DailyChallengeRecord dailyChallengeRecord;
    Label* dayTxt = nullptr;
    Label* challenge1Txt = nullptr;
    Label* challenge2Txt = nullptr;
    Label* challenge3Txt = nullptr;
    Label* gemTxt = nullptr;
    Image* playerImg = nullptr;  // the reward character
    Button* claimBtn = nullptr;
    Label* countDownTxt = nullptr;
    Label* claimTxt = nullptr;  // the claim button's label
    GameObject* check1Obj = nullptr;
    GameObject* check2Obj = nullptr;
    GameObject* check3Obj = nullptr;
    RoutineHandle countDownRoutine{};
    double seconds = 0;  // left until the day may be claimed

    void SetData(const DailyChallengeRecord& record);
    /// Counts down to the day's unlock moment on the game's wall clock, then opens the claim button.
    void CountDowmTime();
    void ClaimClicked();

private:
    void ShowCountDown();
};

}  // namespace zen
