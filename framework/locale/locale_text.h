#pragma once
// LocaleText: a label whose authored text is its text id. When it starts it swaps the id for the
// text of the current language; a language change rewrites it.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace ZarnPlugin {

class Locale;

class LocaleText : public engine::Component {
public:
    std::string Sid;
    engine::Ref<engine::Text> Label;  // the text on the same object, found when first needed
    bool IsInitialised = false;
    bool IsCheckForNewline = false;  // "\N" in a text becomes a line break

    virtual void UpdateText(const Locale& locale);
    virtual void SetText(const std::string& text, const std::string& id);
    void SetTextInternal(const std::string& text);

    void Start() override;

private:
    bool FindLabel();
    [[nodiscard]] std::string WithNewlines(const std::string& text) const;
};

}  // namespace ZarnPlugin
