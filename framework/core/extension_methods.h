#pragma once
// The framework's extension methods: text, list and item tests, safe list access, random
// picks, sprite loading, destroying pooled or loaded objects, and a little geometry.
//
// The item tests take anything shaped like an item (Type, UID, Amount, MaxAmount), by value or
// through a nullable handle (pointer, shared_ptr, Ref), so they work with the item store's
// records without this header knowing them.

#include <climits>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/random.h"
#include "engine/routine/routine.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace ZarnPlugin {

template <class T>
concept ItemLike = requires(const T& i) {
    { i.Type } -> std::convertible_to<std::string_view>;
    { i.UID } -> std::convertible_to<std::string_view>;
    i.Amount;
    i.MaxAmount;
};

template <class P>
concept ItemHandle = requires(const P& p) {
    static_cast<bool>(p);
    *p;
} && ItemLike<std::remove_cvref_t<decltype(*std::declval<const P&>())>>;

template <class T>
concept ItemOrHandle = ItemLike<T> || ItemHandle<T>;

namespace detail {

template <class T>
concept Nullable = requires(const T& t) {
    static_cast<bool>(t);
    *t;
} && !std::convertible_to<const T&, std::string_view>;

// The empty value of a type: null, zero, and the all-zero colour (not the default white).
template <class T>
T EmptyValue() {
    if constexpr (std::is_same_v<T, engine::Color>) return engine::Color::clear();
    else return T{};
}

template <ItemOrHandle T>
auto ItemPtr(const T& item) {
    if constexpr (ItemLike<T>) return &item;
    else return item ? &*item : static_cast<std::remove_reference_t<decltype(&*item)>>(nullptr);
}

template <class T>
bool IsNullEntry(const T& entry) {
    if constexpr (std::is_pointer_v<T> && std::convertible_to<T, std::string_view>) return entry == nullptr;
    else if constexpr (Nullable<T>) return !static_cast<bool>(entry);
    else return false;
}

// Numbers, truth values and characters as "{}" formats them; out of line, so the formatter's
// header stays out of every file that includes this one.
std::string ScalarText(bool value);
std::string ScalarText(char value);
std::string ScalarText(long long value);
std::string ScalarText(unsigned long long value);
std::string ScalarText(float value);
std::string ScalarText(double value);
std::string ScalarText(long double value);

template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::convertible_to<const T&, std::string_view>) return std::string(std::string_view(value));
    else if constexpr (Nullable<T>) return TextForm(*value);
    else if constexpr (requires { value.ToString(); }) return value.ToString();
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_floating_point_v<T>)
        return ScalarText(value);
    else if constexpr (std::is_enum_v<T>) return TextForm(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) return ScalarText(static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>) return ScalarText(static_cast<unsigned long long>(value));
    else static_assert(std::is_integral_v<T>, "no text form for this type: give it a ToString()");
}

}  // namespace detail

class ExtensionMethods {
public:
    [[nodiscard]] static bool NotNulAndEmpty(const char* Str) { return Str && *Str; }
    [[nodiscard]] static bool NotNulAndEmpty(std::string_view Str) { return !Str.empty(); }

    // Exactly "LootBox", case and all.
    template <ItemOrHandle I>
    [[nodiscard]] static bool IsLootBox(const I& Item) {
        const auto* item = detail::ItemPtr(Item);
        return item && std::string_view(item->Type) == "LootBox";
    }

    template <ItemOrHandle A, ItemOrHandle B>
    [[nodiscard]] static bool TypeUIDEqual(const A& I1, const B& I2) {
        const auto* a = detail::ItemPtr(I1);
        const auto* b = detail::ItemPtr(I2);
        if (!a || !b) return false;
        const std::string_view type1(a->Type), uid2(b->UID);
        return !type1.empty() && !uid2.empty() && type1 == std::string_view(b->Type) &&
               std::string_view(a->UID) == uid2;
    }

    // A list of items gives a pointer to the match (null when none); a list of handles gives
    // the matching handle (an empty one when none).
    template <ItemOrHandle E, ItemOrHandle O>
    [[nodiscard]] static auto GetFirstWithTypeUID(const std::vector<E>& List, const O& Other) {
        if constexpr (ItemLike<E>) {
            for (const E& element : List)
                if (TypeUIDEqual(element, Other)) return &element;
            return static_cast<const E*>(nullptr);
        } else {
            for (const E& element : List)
                if (TypeUIDEqual(element, Other)) return element;
            return E{};
        }
    }
    template <ItemOrHandle E, ItemOrHandle O>
    [[nodiscard]] static auto GetFirstWithTypeUID(const std::vector<E>* List, const O& Other) {
        using Result = decltype(GetFirstWithTypeUID(*List, Other));
        return List ? GetFirstWithTypeUID(*List, Other) : Result{};
    }

    // The element at Index, or the type's empty value outside 0 .. count - 1.
    template <class C>
        requires std::ranges::random_access_range<const C> && std::ranges::sized_range<const C>
    [[nodiscard]] static std::ranges::range_value_t<C> GetSafe(const C& SomeList, int Index) {
        using T = std::ranges::range_value_t<C>;
        const auto count = static_cast<std::size_t>(std::ranges::size(SomeList));
        if (Index >= 0 && static_cast<std::size_t>(Index) < count) return std::ranges::begin(SomeList)[Index];
        return detail::EmptyValue<T>();
    }
    template <class C>
        requires std::ranges::random_access_range<const C> && std::ranges::sized_range<const C>
    [[nodiscard]] static std::ranges::range_value_t<C> GetSafe(const C* SomeList, int Index) {
        if (!SomeList) return detail::EmptyValue<std::ranges::range_value_t<C>>();
        return GetSafe(*SomeList, Index);
    }

    template <class T>
    [[nodiscard]] static bool IsNullOrEmpty(const std::vector<T>* SomeList) {
        return !SomeList || SomeList->empty();
    }
    template <class T>
    [[nodiscard]] static bool IsNullOrEmpty(const std::vector<T>& SomeList) {
        return SomeList.empty();
    }

    // A uniformly random element; the empty value for an empty list (no draw is made).
    template <class T>
    [[nodiscard]] static T Random(const std::vector<T>& ChooseFrom) {
        if (ChooseFrom.empty()) return detail::EmptyValue<T>();
        const int count = ChooseFrom.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX
                                                                                 : static_cast<int>(ChooseFrom.size());
        return ChooseFrom[static_cast<std::size_t>(engine::Random::Range(0, count))];
    }
    template <class T>
    [[nodiscard]] static T Random(const std::vector<T>* ChooseFrom) {
        return ChooseFrom ? Random(*ChooseFrom) : detail::EmptyValue<T>();
    }

    // A routine: sets the catalogue's sprite at UID on the image once it has loaded. An unknown
    // address does nothing. The image is any component with SetSprite(Sprite) or a sprite field.
    template <class TImage>
    static engine::Routine LoadSprite(TImage* I, std::string UID) {
        return LoadSpriteInto(engine::Ref<TImage>(I), std::move(UID));
    }

    // Pooled objects go back to their pool; anything else is released and destroyed.
    static void CustomDestroy(engine::GameObject* GO);

    // Strictly inside the screen widened by the offsets.
    [[nodiscard]] static bool IsOnScreen(const engine::Camera* Cam, engine::Vector3 WolrdPos, float WidthOffset = 0,
                                         float HeightOffset = 0);

    // Depth first, T itself first.
    [[nodiscard]] static engine::Transform* FindTransform(engine::Transform* T, std::string_view Name);
    // Counter-clockwise.
    [[nodiscard]] static engine::Vector2 Rotate(engine::Vector2 Vec, float Degrees);
    // Clockwise from +y, 0 to 360.
    [[nodiscard]] static float Angle(engine::Vector2 Vec);
    // Amount distinct numbers of Min .. Max - 1: all in order when Amount is the whole range,
    // in draw order when fewer, none when more.
    [[nodiscard]] static std::vector<int> RndNums(int Min, int Max, int Amount);
    // Uniform in max(1, Value - Delta) .. max(2, Value + Delta) - 1.
    [[nodiscard]] static int RandomNear(int Value, int Delta);
    // A uniform point of the disc of Radius around InitialPos, on x and y.
    [[nodiscard]] static engine::Vector3 NearInCircleRaidus(engine::Vector3 InitialPos, float Radius);

private:
    template <class TImage>
    static engine::Routine LoadSpriteInto(engine::Ref<TImage> I, std::string UID) {
        // Addresses are only ever looked up in the catalogue; an unknown one fails quietly.
        if (!engine::Assets::FindSprite(UID)) co_return;
        struct Load {
            bool done = false;
            std::optional<engine::Sprite> sprite;
        };
        auto load = std::make_shared<Load>();
        engine::Assets::LoadSpriteAsync(UID, [load](std::optional<engine::Sprite> sprite) {
            load->sprite = std::move(sprite);
            load->done = true;
        });
        while (!load->done) co_await engine::NextFrame{};
        if (!load->sprite || !I) co_return;
        if constexpr (requires(TImage& image, const engine::Sprite& s) { image.SetSprite(s); }) I->SetSprite(*load->sprite);
        else if constexpr (requires(TImage& image) { image.sprite = std::string{}; }) I->sprite = load->sprite->id;
        else I->sprite = *load->sprite;
    }
};

}  // namespace ZarnPlugin
