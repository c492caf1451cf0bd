#pragma once
// Utils: links, loading of the configuration bundle, and a few small helpers for lists and
// ranges.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/routine/routine.h"
#include "framework/core/extension_methods.h"

namespace ZarnPlugin {

class Utils {
public:
    static constexpr const char* ConfigPrefabAddress = "Assets/_Tolvar/Prefabs/General/Configs.prefab";

    // Starts a program from its argument vector (argv[0] is the program); false when it could not.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    // Opens an http or https link with the system's opener; anything else is refused.
    // pageTitle is not used. True when the opener was started.
    static bool OpenURL(const std::string& url, const std::string& pageTitle = "");
    // Replaces the way programs are started (tests); an empty one restores the system's.
    // Returns the previous one.
    static Spawner SetSpawner(Spawner spawner);

    // The game's store page, the terms and privacy page and the maker's social profile: https
    // links from the settings "store_url", "terms_url" and "instagram_url", with our own defaults.
    static bool OpenGameStoreUrl();
    static bool OpenTermsAndPrivacyUrl();
    [[nodiscard]] static std::string TermsAndPrivacyUrl();
    static bool OpenInstagramUrl();

    // Each UTF-16 unit of the text XOR the low 16 bits of Key, as UTF-8 again (a lone surrogate
    // the XOR makes is kept as its three bytes, so a second pass gives the text back). Nothing
    // for an empty text.
    [[nodiscard]] static std::optional<std::string> XorEncryption(std::string_view EncryptMe, int Key);

    // Brings the configuration bundle in from the asset loader and puts it under Parent.
    static engine::Routine LoadConfigPrefab(engine::Ref<engine::Transform> Parent = nullptr);

    // ANew + (Value - AOld) / (BOld - AOld) * (BNew - ANew); ANew for an empty old range.
    static float Remap(float Value, float AOld, float BOld, float ANew, float BNew);
    static float Remap(float Value, engine::Vector2 From, engine::Vector2 To, bool bClamped = false);

    template <class T>
    static T GetRandomFromList(const std::vector<T>& Entries) {
        return ExtensionMethods::Random(Entries);
    }
    template <class T>
    static T GetRandomFromList(const std::vector<T>* Entries) {
        return ExtensionMethods::Random(Entries);
    }

    // "( a\tb\t )": every non-null element followed by a tab; empty for an empty list.
    template <class T>
    static std::string ListToString(const std::vector<T>& ListToProceed) {
        if (ListToProceed.empty()) return {};
        std::string out = "( ";
        for (const T& entry : ListToProceed) {
            if (detail::IsNullEntry(entry)) continue;
            out += detail::TextForm(entry);
            out += '\t';
        }
        out += " )";
        return out;
    }
    template <class T>
    static std::string ListToString(const std::vector<T>* ListToProceed) {
        return ListToProceed ? ListToString(*ListToProceed) : std::string{};
    }
};

}  // namespace ZarnPlugin
