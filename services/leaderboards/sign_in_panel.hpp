#pragma once
// The local games service's sign-in: a small panel over everything where the player types a name
// (pre-filled with the last one) and signs in, or cancels. Keyboard text goes into the name;
// Backspace removes the last character, Enter signs in.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.hpp"

namespace zen {

class Label;
class Button;

class SignInPanel : public Component {
public:
    using Answer = std::function<void(std::optional<std::string>)>;

    /// Builds the panel on its own top-most canvas under `parent` (may be null). `answer` runs once:
    /// with the cleaned name on sign-in, with none on cancel.
    static SignInPanel* Open(const std::string& suggestedName, Answer answer, Transform* parent);

    Label* titleTxt = nullptr;
    Label* nameTxt = nullptr;
    Label* countTxt = nullptr;
    Button* okBtn = nullptr;
    Button* cancelBtn = nullptr;

    const std::string& name() const { return name_; }
    /// Replaces the name (cleaned as the service stores it).
    void SetName(const std::string& typed);
    /// Signs in with the name when it is usable; otherwise the panel stays.
    void Submit();
    void Cancel();

    void Update() override;

private:
    void Refresh();
    void Answered(std::optional<std::string> name);
    std::string name_;
    Answer answer_;
    float clock_ = 0;
};

}  // namespace zen
