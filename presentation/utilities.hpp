#pragma once
// Stateless UI operations shared by every screen: localised text, duration and date formats,
// popup loading and closing with fades, panel fades, button press bounce, notices, small text
// and layout tools, and image download.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/routine.hpp"
#include "platform/render/sprite.hpp"
#include "platform/core/date_time.hpp"

namespace zen {

class GameObject;
class Transform;
class Label;
class Camera;

class Utilities {
public:
    // --- text ---
    /// Every "{1}" becomes text1; "{2}".."{4}" are replaced only by non-empty arguments.
    static std::string GetLocalizeParameter(std::string text, std::string_view text1, std::string_view text2 = "",
                                            std::string_view text3 = "", std::string_view text4 = "");
    /// "" for empty text; the first maxChar characters (UTF-8 code points) + "..." when longer.
    static std::string SubString(std::string_view text, int maxChar = 12);
    static std::string ReturnPathDevice(std::string_view str);

    // --- times and dates ---
    /// "2d 05h", "3h 04m 05s", "04m 05s" or "00:07"; fractions dropped, negatives read as 0.
    static std::string GetTimesFormat(double second);
    /// Hours of the day and minutes of a millisecond duration: "1h 23m".
    static std::string LongToTime(std::int64_t milisecsond);
    /// The stored first-start time, or now when it is missing or unreadable.
    static DateTime GetTimeFirstOpenGame();
    /// Unix seconds as local time.
    static DateTime TimeStampToDateTime(std::int64_t unixTimeStamp);
    /// 1970-01-01 00:00:00 plus the seconds, no zone conversion.
    static DateTime GetDateTimeFromUnixTimeStamp(std::uint32_t timestamp);

    // --- localisation ---
    /// The current language's text for key, right-to-left scripts reordered; the key itself when
    /// the table has no entry.
    static std::string GetLocalize(const std::string& key);

    // --- text layout ---
    static float CalculateLineHeight(const Label& textUI, const std::string& textContent, float cellWidth,
                                     float minCellHeight);

    // --- loading and unloading UI ---
    using Callback = std::function<void()>;
    /// A copy of the template at the scene root, scale 1. Null (logged) when the path is unknown.
    static GameObject* LoadObject(const std::string& path);
    /// The popup loader: under the parent, filling it, fading in over 0.3 s (callback at the end).
    static GameObject* LoadObject(const std::string& path, Transform* parentTransform, Callback callback = {});
    /// A copy under the parent keeping the template's own placement.
    static GameObject* LoadSkinItem(const std::string& path, Transform* parentTransform);
    /// The popup closer: after timeDelay fades out over seconds, runs callback, destroys the object.
    /// An object without a fade group is left alone.
    static void UnloadObject(GameObject* instance, Callback callback = {}, float seconds = 0.2f, float timeDelay = 0);

    // --- panels ---
    static void FadeInPanel(GameObject* instance, float seconds, Callback callback = {});
    static void FadeOutPanel(GameObject* instance, float seconds, float delay = 0, Callback callback = {});
    static void ActiveObjectScale(GameObject* instance);
    static void DeactiveObjectScale(GameObject* instance);
    static void SetActive(GameObject* obj, bool isValue);

    // --- buttons, input, notices, images ---
    /// Scale bounce 0.9 (0.1 s), 1.05 (0.08 s), 1.0 (0.05 s); btn_tap with it when asked.
    static void FxButtonPress(Transform* btn, bool isSoundTap = true);
    /// Runs callbackInSide or callbackOutSide when the pointer went down this frame and the panel is active.
    static void CheckClickedOutSide(GameObject* panel, Callback callbackOutSide = {}, Callback callbackInSide = {},
                                    Camera* camera = nullptr);
    /// A notice under the overlay canvas ("Prefabs/Popup/NoticePopup") for timeShow seconds.
    static void ShowNotice(const std::string& des, float timeShow = 1.5f);
    /// Fetches an http(s) image off the main thread; the callback gets the sprite (pivot 0,0), or
    /// null when the address, the transfer or the picture is bad (the reason is logged).
    static Routine DownLoadImageFromURL(std::string url, std::function<void(SpritePtr)> OnDownLoadComplete);
};

}  // namespace zen
