#pragma once
// The revival panel: counts a few seconds down and offers a rewarded video that continues the run;
// when the count reaches 0 the results panel opens and this panel fades out beneath it.
#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"

namespace zen {

class Label;
class Button;
class GameController;

class UIRevival : public Component {
public:
    Label* countDownTimeTxt = nullptr;
    int timeCountDown = 3;  // seconds
    Button* viewVideoAdsBtn = nullptr;
    GameController* gameController = nullptr;  // the scene's controller when left empty

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine CountDown();
    void VideoAdsClicked();
    void ViewVideoAdsSuccess();

private:
    RoutineHandle countDown_{};
    bool bound_ = false;
};

}  // namespace zen
