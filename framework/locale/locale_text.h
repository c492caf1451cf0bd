#pragma once
// LocaleText: a label whose authored text is its text id. When it starts it swaps the id for the
// text of the current language; a language change rewrites it.

#include <concepts>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace ZarnPlugin {

class Locale;

// The text component a LocaleText writes into, seen through its `text` field.
class LocaleLabel {
public:
    LocaleLabel() = default;
    template <class T>
        requires requires(T& t) {
            { t.text } -> std::same_as<std::string&>;
        }
    explicit LocaleLabel(T& label)
        : target(&label), field([](engine::Component& c) -> std::string& { return static_cast<T&>(c).text; }) {}

    [[nodiscard]] explicit operator bool() const noexcept { return static_cast<bool>(target); }
    [[nodiscard]] engine::Component* Component() const noexcept { return target.Get(); }
    [[nodiscard]] std::string Read() const;
    void Write(const std::string& text) const;

private:
    engine::Ref<engine::Component> target;
    std::string& (*field)(engine::Component&) = nullptr;
};

class LocaleText : public engine::Component {
public:
    std::string Sid;
    LocaleLabel Label;
    bool IsInitialised = false;
    bool IsCheckForNewline = false;  // "\N" in a text becomes a line break

    virtual void UpdateText(const Locale& locale);
    virtual void SetText(const std::string& text, const std::string& id);
    void SetTextInternal(const std::string& text);

    // The kinds of text component a label may be, in the order they are looked for on the
    // label's object. The interface registers its text components once at start-up.
    template <class T>
    static void AddLabelKind() {
        LabelKinds().push_back([](engine::GameObject& go) {
            T* label = go.GetComponent<T>();
            return label ? LocaleLabel(*label) : LocaleLabel();
        });
    }
    static void ClearLabelKinds() { LabelKinds().clear(); }

    void Start() override;

private:
    using LabelFinder = LocaleLabel (*)(engine::GameObject&);
    static std::vector<LabelFinder>& LabelKinds();
    bool FindLabel();
    [[nodiscard]] std::string WithNewlines(const std::string& text) const;
};

}  // namespace ZarnPlugin
