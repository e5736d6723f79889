#pragma once
// Finds scene objects by the names they carry. A path is object names separated by "/"; each
// segment matches at any depth below the previous match (the first at any depth at all), in
// drawing order: world objects first, then canvas by canvas, parents before children, earlier
// siblings before later ones. "name[K]" keeps only the K-th match of that segment (0 the first).
// "#N" is the cell of the recycling list found at the previous segment (on it or below it) bound
// to data index N; the list is scrolled to that row first when it has no cell for it.
// Only objects active in the hierarchy take part.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {
class GameObject;
}

namespace zen::app {

class ObjectPath {
public:
    struct Segment {
        std::string name;  // empty for a "#N" segment
        int index = -1;    // [K]; -1: every match
        int cell = -1;     // #N; -1: a name segment
    };

    /// None with a reason for an empty path, an empty segment or a malformed [K] / #N.
    static std::optional<ObjectPath> Parse(std::string_view text, std::string* error);

    enum class Status { Found, NotFound, Scrolled };
    struct Result {
        Status status = Status::NotFound;
        GameObject* object = nullptr;
        std::string reason;  // why nothing was found
    };
    /// Resolves against the running scene. Scrolled: a list was moved to bring a row in; resolve
    /// again after a frame has laid it out.
    Result Resolve() const;

    const std::string& text() const { return text_; }
    const std::vector<Segment>& segments() const { return segments_; }

    /// The object's path from its root ("Canvas/StorePlayerPopup/closeBtn").
    static std::string FullPath(const GameObject& object);
    /// A short path that resolves to this object again (for recording sessions): its own name,
    /// with enough ancestors and an index to make it unique; null when none is found.
    static std::optional<std::string> ShortestPathTo(const GameObject& object);

private:
    std::string text_;
    std::vector<Segment> segments_;
};

}  // namespace zen::app
