#include "framework/locale/locale_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"

namespace ZarnPlugin {

bool LocaleText::FindLabel() {
    if (!Label) Label = GetComponent<engine::Text>();
    return static_cast<bool>(Label);
}

std::string LocaleText::WithNewlines(const std::string& text) const {
    if (!IsCheckForNewline) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'N') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void LocaleText::Start() {
    // A label that starts before the locale keeps its id: there is nothing to show yet.
    if (IsInitialised || !Locale::I()) return;
    if (!FindLabel()) return;
    Sid = Label->text;
    SetTextInternal(WithNewlines(Locale::GetText(Sid)));
}

void LocaleText::UpdateText(const Locale& locale) {
    // A label that never started still shows its authored id; without this it would go blank.
    if (Sid.empty() && FindLabel()) Sid = Label->text;
    SetText(locale.Get(Sid), Sid);
}

void LocaleText::SetText(const std::string& text, const std::string& id) {
    Sid = id;
    IsInitialised = true;
    FindLabel();
    SetTextInternal(WithNewlines(text));
}

void LocaleText::SetTextInternal(const std::string& text) {
    if (FindLabel()) Label->text = text;
}

}  // namespace ZarnPlugin
