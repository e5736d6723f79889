/*
 * Groups string constants by prefix, Cpro, fullads, videoads and bannerads, so that code handling
 * plugin events can name a text instead of repeating the literal; it holds no state and no logic.
 */
#pragma once
// The event texts the cross-promotion plugin reports back with; each equals its name.
namespace Corvella::CrossPromotion {

// These are plain character pointers, so compare them with a std::string or std::string_view; ==
// between two const char* values compares addresses, not text.
class InHouseEventCallback {
public:
    static constexpr const char* Cpro_init_fail = "Cpro_init_fail";
    static constexpr const char* Cpro_loaded = "Cpro_loaded";
    static constexpr const char* Cpro_error = "Cpro_error";
    // The capital R is part of the text, and an exact comparison with "Cpro_request" fails.
    static constexpr const char* Cpro_Request = "Cpro_Request";
    static constexpr const char* fullads_init = "fullads_init";
    static constexpr const char* fullads_show = "fullads_show";
    static constexpr const char* fullads_click = "fullads_click";
    static constexpr const char* fullads_close = "fullads_close";
    static constexpr const char* fullads_end = "fullads_end";
    static constexpr const char* fullads_error = "fullads_error";
    static constexpr const char* videoads_init = "videoads_init";
    static constexpr const char* videoads_show = "videoads_show";
    static constexpr const char* videoads_click = "videoads_click";
    static constexpr const char* videoads_close = "videoads_close";
    static constexpr const char* videoads_end = "videoads_end";
    static constexpr const char* videoads_error = "videoads_error";
    // Banners have no init, end or error text here, unlike the fullads and videoads groups.
    static constexpr const char* bannerads_show = "bannerads_show";
    static constexpr const char* bannerads_click = "bannerads_click";
    static constexpr const char* bannerads_close = "bannerads_close";
};

}  // namespace Corvella::CrossPromotion
