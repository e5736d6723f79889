#pragma once
// The window's frame loop, shared by every command that opens one. It paces frames to the target
// rate, reads input as late as it can before each frame (while it waits, events are taken as they
// arrive, so their stamps are the moments they came in), steps the engine by the real time that
// passed (the sound card runs on real time too, so the two clocks agree in every mode), and keeps
// what a player feels: the work per frame, the interval between presented frames and the time
// from a tap to the picture that shows it.
#include <functional>
#include <string>
#include <vector>

namespace zen::app {

class Runtime;

class WindowRunLoop {
public:
    explicit WindowRunLoop(Runtime& rt);

    /// Before each frame, once its length is known: `dt` seconds of real time it will step. A
    /// helper (automatic player, script) may inject input for the frame here.
    std::function<void(float dt)> beforeFrame;
    /// After each frame is presented; false ends the loop.
    std::function<bool()> afterFrame;

    /// Runs until the window closes, the game quits or afterFrame says stop; sends the quit to the
    /// scene. Returns the exit code (0).
    int Run();

    /// The frame just presented is the first to show what a tap made at monotonic instant `tapAt`
    /// did (its dash): one latency figure.
    void TapShown(double tapAt);
    /// Monotonic instant at which the last frame was presented.
    double lastPresentedAt() const { return lastPresented_; }

    /// Milliseconds: work of each frame, interval between presented frames, tap to picture.
    const std::vector<double>& workMs() const { return workMs_; }
    const std::vector<double>& intervalMs() const { return intervalMs_; }
    const std::vector<double>& tapLatencyMs() const { return tapLatencyMs_; }
    /// The report lines: "Frame time: …", "Frame interval: …", and "Tap to picture: …" when a tap
    /// was shown.
    std::vector<std::string> Report() const;
    void LogReport() const;

private:
    /// Seconds of work the next frame is expected to take (a high percentile of recent frames).
    double WorkEstimate() const;

    Runtime& rt_;
    std::vector<double> workMs_;
    std::vector<double> intervalMs_;
    std::vector<double> tapLatencyMs_;
    double lastPresented_ = 0;
};

}  // namespace zen::app
