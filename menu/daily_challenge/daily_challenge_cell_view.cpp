/*
 * Fills one day's cell from its record and moves its claim button through closed, counting down,
 * open and claimed. SetData reads the met and claimed flags from DailyChallengeManager and, when
 * only the date is missing, schedules the countdown, whose coroutine opens the button at the
 * unlock moment. ClaimClicked then asks the manager to pay and closes the button again. The cell
 * can be refilled with another record, so SetData first ends whatever the previous one left
 * running.
 */
#include "menu/daily_challenge/daily_challenge_cell_view.hpp"

#include <string>

#include "menu/calendar/local_calendar.hpp"
#include "menu/daily_challenge/daily_challenge_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/render/sprites.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/label.hpp"
#include "presentation/sound_manager.hpp"
#include "presentation/utilities.hpp"

namespace zen {

void DailyChallengeCellView::SetData(const DailyChallengeRecord& record) {
    // Both are needed: the first ends a countdown already running, the next but one cancels a
    // start still waiting out its 0.2 seconds. Either could otherwise open the button for the day
    // shown before.
    StopCoroutine(countDownRoutine);
    countDownRoutine = {};
    CancelInvoke("CountDowmTime");
    dailyChallengeRecord = record;
    const int day = record.day;
    dayTxt->SetText(Utilities::GetLocalize("DAY") + " " + std::to_string(day));
    challenge1Txt->SetText(record.challenge_1);
    challenge2Txt->SetText(record.challenge_2);
    challenge3Txt->SetText(record.challenge_3);
    playerImg->SetSprite(Sprites::TryLoad("Players/player" + std::to_string(record.reward_character)));
    gemTxt->SetText(std::to_string(record.reward_gem));

    check1Obj->SetActive(DailyChallengeManager::IsChallengeMet(day, 1));
    check2Obj->SetActive(DailyChallengeManager::IsChallengeMet(day, 2));
    check3Obj->SetActive(DailyChallengeManager::IsChallengeMet(day, 3));
    const bool allMet = DailyChallengeManager::IsAllMet(day);

    countDownTxt->gameObject().SetActive(false);
    // A provisional state: the branches below close the button again for a claimed day or one
    // whose date has not come. A day with unmet goals stays closed and shows no countdown.
    claimBtn->SetInteractable(allMet);
    // Without this, each refill would add another listener and one press would call ClaimClicked
    // several times.
    claimBtn->RemoveAllListeners();
    claimBtn->AddListener([this] { ClaimClicked(); });
    claimTxt->SetText(Utilities::GetLocalize("CLAIM"));

    if (DailyChallengeManager::IsClaimed(day)) {
        claimTxt->SetText(Utilities::GetLocalize("CLAIMED"));
        claimBtn->SetInteractable(false);
    } else if (allMet &&
               LocalCalendar::SecondsBetween(LocalCalendar::Now(), DailyChallengeManager::GetUnlockTime(day)) > 0) {
        claimBtn->SetInteractable(false);
        Invoke("CountDowmTime", 0.2f, [this] { CountDowmTime(); });
    }
}

void DailyChallengeCellView::ShowCountDown() {
    countDownTxt->SetText(Utilities::GetLocalize("CLAIM_AFTER") + " " + Utilities::GetTimesFormat(seconds));
}

void DailyChallengeCellView::CountDowmTime() {
    const DateTime unlock = DailyChallengeManager::GetUnlockTime(dailyChallengeRecord.day);
    // The unlock moment is captured once, but the seconds left are recomputed on each pass. If the
    // moment has already come, the loop is skipped and the button opens at once.
    countDownRoutine = StartCoroutine([this, unlock]() -> Routine {
        // Read from the wall clock each second rather than counted down, so the countdown stays
        // true across a paused game or a changed clock.
        seconds = LocalCalendar::SecondsBetween(LocalCalendar::Now(), unlock);
        countDownTxt->gameObject().SetActive(true);
        ShowCountDown();
        while (seconds > 0) {
            co_await WaitForSeconds(1);
            seconds = LocalCalendar::SecondsBetween(LocalCalendar::Now(), unlock);
            ShowCountDown();
        }
        claimBtn->SetInteractable(true);
        countDownTxt->gameObject().SetActive(false);
    });
}

void DailyChallengeCellView::ClaimClicked() {
    if (!DailyChallengeManager::ClaimReward(dailyChallengeRecord)) return;  // a second press pays nothing
    claimBtn->SetInteractable(false);
    claimTxt->SetText(Utilities::GetLocalize("CLAIMED"));
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::get_gem);
}

}  // namespace zen
