#pragma once
// What a drive script checks of a run across a pause: a mark of the climb, the heard music
// position and the score; whether they held still or went on from there; and how closely the
// heard beats kept to the climb in the frames since the mark.
#include <optional>
#include <string>

#include "app/sync_probe.hpp"

namespace zen::app {

class RunWatch {
public:
    /// Notes the run's state now and starts measuring sync afresh; why not when no run is shown.
    std::string Mark();
    /// After each frame.
    void Observe();
    /// "held": nothing moved since the mark; "on": the climb and the music went on from it.
    std::string Expect(const std::string& how) const;
    /// The heard beats since the mark kept within `ms` of the climb (at least three measured).
    std::string ExpectSync(double ms) const;

private:
    struct State {
        double y = 0;
        double music = 0;  // audible clip seconds
        int score = 0;
        double gameTime = 0;
    };
    static std::optional<State> Now();
    std::optional<State> mark_;
    SyncProbe sync_;
};

}  // namespace zen::app
