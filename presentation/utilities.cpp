/*
 * Static helpers for the screens: text and time formatting, creating and fading interface objects,
 * button feedback, outside-tap checks, notices and image downloads. Fade-outs start a tween on the
 * object's FadeGroup and finish in its completion step, which looks the object up again by id
 * because it may be gone by then. ShowNotice builds on LoadObject and so shares its fade-in.
 * DownLoadImageFromURL is a coroutine that polls an HTTP call, then a decode on a worker thread,
 * once per frame, and hands its callback a sprite or null.
 */
#include "presentation/utilities.hpp"
#include "services/foundation/utils.hpp"


#include <atomic>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

#include <unistd.h>

#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/templates.hpp"
#include "platform/core/tween.hpp"
#include "platform/input/input.hpp"
#include "platform/net/http_client.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/sprites.hpp"
#include "platform/storage/app_paths.hpp"
#include "platform/render/fade_group.hpp"
#include "platform/storage/localization.hpp"
#include "data/data_manager.hpp"
#include "data/save_tag.hpp"
#include "platform/ui/label.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/notice_popup.hpp"
#include "presentation/sound_manager.hpp"

namespace zen {

namespace {
void ReplaceAll(std::string& s, std::string_view what, std::string_view with) {
    // An empty pattern matches at every position, so the loop below could keep inserting without
    // end.
    if (what.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not expanded again.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
}
std::string Two(std::int64_t v) {
    char b[24];
    std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(v));
    return b;
}
}  // namespace

// {1} is always replaced, even by nothing, while {2} to {4} stay in the text when their argument
// is empty.
std::string Utilities::GetLocalizeParameter(std::string text, std::string_view text1, std::string_view text2,
                                            std::string_view text3, std::string_view text4) {
    ReplaceAll(text, "{1}", text1);
    if (!text2.empty()) ReplaceAll(text, "{2}", text2);
    if (!text3.empty()) ReplaceAll(text, "{3}", text3);
    if (!text4.empty()) ReplaceAll(text, "{4}", text4);
    return text;
}

// Cuts to maxChar characters and adds "..." only if something was cut: with 3, "abcde" becomes
// "abc..." and "abc" stays as it is.
std::string Utilities::SubString(std::string_view text, int maxChar) {
    if (text.empty()) return "";
    // Count code points, not bytes, so a name is never cut inside a character.
    std::size_t bytes = 0;
    int chars = 0;
    while (bytes < text.size() && chars < maxChar) {
        const unsigned char c = static_cast<unsigned char>(text[bytes]);
        // The high bits of a UTF-8 lead byte give the character's length: 0xC3 >> 5 is 6, so two
        // bytes. A stray continuation byte counts as one character of one byte.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // Limited to the text's size in case the last character is incomplete.
        bytes = std::min(text.size(), bytes + len);
        ++chars;
    }
    if (bytes >= text.size()) return std::string(text);
    return std::string(text.substr(0, bytes)) + "...";
}

std::string Utilities::ReturnPathDevice(std::string_view str) {
    if (str.find("file://") != std::string_view::npos) return std::string(str);
    return "file://" + std::string(str);
}

// Shows the larger units that apply: 90061 gives "1d 01h", 3661 gives "1h 01m 01s", 61 gives "01m
// 01s" and 59 gives "00:59".
std::string Utilities::GetTimesFormat(double second) {
    // Negative, infinite and NaN input counts as 0, which prints "00:00"; converting a non-finite
    // value to an integer would be undefined.
    std::int64_t total = std::isfinite(second) && second > 0 ? static_cast<std::int64_t>(std::floor(second)) : 0;
    const std::int64_t days = total / 86400;
    const std::int64_t hours = total / 3600 % 24;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t seconds = total % 60;
    if (days > 0) return std::to_string(days) + "d " + Two(hours) + "h";
    if (hours > 0) return std::to_string(hours) + "h " + Two(minutes) + "m " + Two(seconds) + "s";
    if (minutes > 0) return Two(minutes) + "m " + Two(seconds) + "s";
    return "00:" + Two(seconds);
}

// The hours wrap at 24 and days are not shown: 90000000 ms, which is 25 hours, gives "1h 0m".
std::string Utilities::LongToTime(std::int64_t ms) {
    const std::int64_t hours = ms / 3600000 % 24;
    const std::int64_t minutes = ms / 60000 % 60;
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m";
}

DateTime Utilities::TimeStampToDateTime(std::int64_t unixTimeStamp) {
    return DateTime::FromUnixMillisLocal(unixTimeStamp * 1000);
}

DateTime Utilities::GetDateTimeFromUnixTimeStamp(std::uint32_t timestamp) {
    static const std::int64_t epoch = DateTime{1970, 1, 1, 0, 0, 0, 0}.TotalMilliseconds();
    // Widened to 64 bits before multiplying, since the milliseconds of a present-day timestamp do
    // not fit in 32. No local-time conversion is applied here, unlike in TimeStampToDateTime.
    return DateTime::FromTotalMilliseconds(epoch + std::int64_t(timestamp) * 1000);
}

std::string Utilities::GetLocalize(const std::string& key) { return Localization::Get(key); }

DateTime Utilities::GetTimeFirstOpenGame() { return DataManager::GetDateTime(SaveTag::TimeFirstOpenGame); }

float Utilities::CalculateLineHeight(const Label& textUI, const std::string& textContent, float cellWidth,
                                    float minCellHeight) {
    return std::max(minCellHeight, textUI.PreferredHeight(textContent, cellWidth));
}

GameObject* Utilities::LoadObject(const std::string& path) {
    GameObject* o = Templates::Instantiate(path);
    if (!o) return nullptr;
    o->transform().SetLocalScale(Vec3::One());
    return o;
}

// Creates the object under the parent, stretches it to its anchors and fades it in over 0.3 s. The
// callback belongs to that fade, so it runs only for an object with a FadeGroup. Returns null if
// the template cannot be instantiated.
GameObject* Utilities::LoadObject(const std::string& path, Transform* parentTransform, Callback callback) {
    GameObject* o = Templates::Instantiate(path, parentTransform ? &parentTransform->gameObject() : nullptr);
    if (!o) return nullptr;
    if (auto* rt = o->GetComponent<RectTransform>()) rt->SetOffsets({0, 0}, {0, 0});
    o->transform().SetLocalScale(Vec3::One());
    if (auto* fg = o->GetComponent<FadeGroup>()) {
        fg->SetAlpha(0);
        Tween& t = fg->DoFade(1, 0.3f);
        if (callback) t.OnComplete(std::move(callback));
    }
    return o;
}

GameObject* Utilities::LoadSkinItem(const std::string& path, Transform* parentTransform) {
    return Templates::Instantiate(path, parentTransform ? &parentTransform->gameObject() : nullptr);
}

void Utilities::UnloadObject(GameObject* instance, Callback callback, float seconds, float timeDelay) {
    if (!instance) return;
    auto* fg = instance->GetComponent<FadeGroup>();
    if (!fg) return;
    const std::uint64_t id = instance->id();
    fg->DoFade(0, seconds).SetDelay(timeDelay).OnComplete([id, callback = std::move(callback)] {
        // The callback runs first, while the object still exists if nothing else has destroyed it.
        if (callback) callback();
        GameObject::Destroy(GameObject::FromId(id));
    });
}

void Utilities::FadeInPanel(GameObject* instance, float seconds, Callback callback) {
    if (!instance) return;
    instance->SetActive(true);
    auto* fg = instance->GetComponent<FadeGroup>();
    if (!fg) {
        LogError("FadeInPanel: " + instance->name() + " has no fade group");
        // With no fade to wait for, the callback runs at once so the caller's next step still
        // happens.
        if (callback) callback();
        return;
    }
    Tweens::Kill(fg);  // a fade still running the other way would fight this one
    fg->SetAlpha(0);
    Tween& t = fg->DoFade(1, seconds);
    if (callback) t.OnComplete(std::move(callback));
}

// Fades from full opacity to 0 after the delay, then runs the callback and deactivates the panel,
// in that order. A panel without a FadeGroup goes through the same two steps immediately.
void Utilities::FadeOutPanel(GameObject* instance, float seconds, float delay, Callback callback) {
    if (!instance) return;
    auto* fg = instance->GetComponent<FadeGroup>();
    if (!fg) {
        LogError("FadeOutPanel: " + instance->name() + " has no fade group");
        if (callback) callback();
        instance->SetActive(false);
        return;
    }
    // A fade-in still running would otherwise keep raising the alpha against this one.
    Tweens::Kill(fg);
    fg->SetAlpha(1);
    const std::uint64_t id = instance->id();
    fg->DoFade(0, seconds).SetDelay(delay).OnComplete([id, callback = std::move(callback)] {
        if (callback) callback();
        if (GameObject* o = GameObject::FromId(id)) o->SetActive(false);
    });
}

void Utilities::ActiveObjectScale(GameObject* instance) {
    if (!instance) return;
    instance->SetActive(true);
    instance->transform().SetLocalScale(Vec3::Zero());
    // OutBack overshoots the target slightly before settling, which gives the pop.
    Tweens::Scale(instance->transform(), 1.f, 0.3f).SetEase(Ease::OutBack);
    // Restores the alpha that DeactiveObjectScale leaves at 0; without this a reopened object
    // would stay invisible.
    if (auto* fg = instance->GetComponent<FadeGroup>()) fg->DoFade(1, 0.2f);
}

void Utilities::DeactiveObjectScale(GameObject* instance) {
    if (!instance) return;
    auto* fg = instance->GetComponent<FadeGroup>();
    if (!fg) {
        instance->SetActive(false);
        return;
    }
    const std::uint64_t id = instance->id();
    fg->DoFade(0, 0.2f).OnComplete([id] {
        if (GameObject* o = GameObject::FromId(id)) o->SetActive(false);
    });
}

void Utilities::SetActive(GameObject* obj, bool isValue) {
    if (!obj) return;
    // Compares the object's own flag, not its state in the hierarchy, and skips a call that would
    // change nothing.
    if (obj->activeSelf() != isValue) obj->SetActive(isValue);
}

void Utilities::FxButtonPress(Transform* btn, bool isSoundTap) {
    if (!btn) return;
    if (isSoundTap) SoundManager::Instance()->PlaySoundFx(AUDIOLIST::btn_tap);
    Transform& t = *btn;
    // Each step starts when the previous one completes: down to 0.9, up to 1.05, then 1, about
    // 0.23 s in all.
    Tweens::Scale(t, 0.9f, 0.1f).OnComplete([&t] {
        Tweens::Scale(t, 1.05f, 0.08f).OnComplete([&t] { Tweens::Scale(t, 1.f, 0.05f); });
    });
}

}  // namespace zen

// Forwards to the version above with the tap sound turned off.
void Utils::FxButtonPress(zen::Transform* button) { zen::Utilities::FxButtonPress(button, false); }

namespace zen {

// Runs one of the two callbacks for a pointer press while the panel is visible in the hierarchy. A
// panel without a RectTransform counts every press as outside, and the camera argument is ignored.
void Utilities::CheckClickedOutSide(GameObject* panel, Callback callbackOutSide, Callback callbackInSide, Camera*) {
    if (!panel || !panel->activeInHierarchy() || !Input::PointerDown()) return;
    auto* rt = panel->GetComponent<RectTransform>();
    const bool inside = rt && rt->ContainsScreenPoint(Input::PointerScreenPosition());
    if (inside) {
        if (callbackInSide) callbackInSide();
    } else if (callbackOutSide) {
        callbackOutSide();
    }
}

void Utilities::ShowNotice(const std::string& des, float timeShow) {
    // Comes before LoadObject, which instantiates the notice by this template's path.
    NoticePopup::RegisterTemplate();
    GameObject* canvas = GameObject::FindWithTag("CanvasOverlay");
    GameObject* o = LoadObject(NoticePopup::kPath, canvas ? &canvas->transform() : nullptr);
    if (!o) return;
    if (auto* n = o->GetComponent<NoticePopup>()) n->SetData(des, timeShow);
    // Reached only when the notice was created, so a failed load makes no sound.
    SoundManager::Instance()->PlaySoundFx(AUDIOLIST::popup_show);
}

namespace {
// Larger bodies are refused: no picture the game shows needs more.
constexpr std::size_t kMaxImageBytes = 16 * 1024 * 1024;

/// A downloaded body decoded on a worker thread: a big picture must not stall frames.
struct Decoding {
    std::optional<RgbaImage> image;
    std::string error;
    // Set last by the worker; image and error may be read only once this is true, as the atomic
    // store makes the earlier writes visible to the reader.
    std::atomic<bool> done{false};
};

// The worker and the caller share ownership of the result, so the detached thread still writes to
// live memory if the waiting coroutine is dropped.
std::shared_ptr<Decoding> DecodeInBackground(std::string body) {
    auto d = std::make_shared<Decoding>();
    std::thread([d, body = std::move(body)] {
        d->image = PngIO::Decode(body, PngIO::kMaxPicturePixels, &d->error);
        d->done.store(true);
    }).detach();
    return d;
}
}  // namespace

// Takes its arguments by value because they must survive the suspensions. Once the routine runs to
// its end, the callback, if set, has been called exactly once, with null for any failure.
Routine Utilities::DownLoadImageFromURL(std::string url, std::function<void(SpritePtr)> OnDownLoadComplete) {
    if (!HttpClient::IsHttpUrl(url)) {
        LogWarning("Image download refused: only http and https addresses are fetched (" + url + ")");
        if (OnDownLoadComplete) OnDownLoadComplete(nullptr);
        co_return;
    }
    HttpRequest request;
    request.url = url;
    request.connectTimeout = std::chrono::seconds(10);
    request.totalTimeout = std::chrono::seconds(30);
    request.maxResponseBytes = kMaxImageBytes;
    std::shared_ptr<HttpCall> call = HttpClient::Send(std::move(request));
    while (!call->isDone()) co_await NextFrame();
    const HttpResponse& r = call->response();
    SpritePtr sprite;
    std::string error;
    // Checked in order: a transport error first, then a status of 400 or above, and only then is
    // the body decoded.
    if (r.error != HttpError::None) error = r.message.empty() ? HttpErrorName(r.error) : r.message;
    else if (r.status >= 400) error = "the server answered " + std::to_string(r.status);
    else {
        auto decoding = DecodeInBackground(r.body);
        while (!decoding->done.load()) co_await NextFrame();
        if (decoding->image)
            sprite = Sprites::FromPixels(url, decoding->image->width, decoding->image->height,
                                         std::move(decoding->image->rgba), 100.f, {0, 0});
        else
            error = "the body is not a PNG picture (" + decoding->error + ")";
    }
    if (!sprite) LogWarning("Image download from " + url + " failed: " + error);
    if (OnDownLoadComplete) OnDownLoadComplete(sprite);
}

}  // namespace zen
