/*
 * Turns a member of an interface element into a tween by wrapping its address in an accessor and
 * passing that to MakeValueTween, which binds the tween to the element and hands it to the
 * manager. The concepts choose at compile time which shortcuts a type gets. The start value is
 * read when the tween starts, not when the shortcut is called, so changes made during the delay
 * count.
 */
#pragma once
// Tween shortcuts on interface elements, by the fields they have rather than their classes: a
// colour (images, texts), an alpha (canvas groups), an anchored position and a size delta
// (rectangle transforms), a fill amount (images). The element is the target.

#include <concepts>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/tween/value_tween.h"

namespace engine {

// The exact reference type demands a plain Color field, because the accessors write through a
// Color pointer.
template <class T>
concept TweenableColor = std::derived_from<T, Object> && requires(T& t) {
    { t.color } -> std::same_as<Color&>;
};
template <class T>
concept TweenableAlpha = std::derived_from<T, Object> && requires(T& t) {
    { t.alpha } -> std::same_as<float&>;
};
// Only convertibility is asked here, so the field may be a wrapper type whose assignment reacts to
// the write.
template <class T>
concept TweenableAnchor = std::derived_from<T, Object> && requires(T& t) {
    { t.anchoredPosition } -> std::convertible_to<Vector2>;
};
template <class T>
concept TweenableSize = std::derived_from<T, Object> && requires(T& t) {
    { t.sizeDelta } -> std::convertible_to<Vector2>;
};
template <class T>
concept TweenableFill = std::derived_from<T, Object> && requires(T& t) {
    { t.fillAmount } -> std::same_as<float&>;
};

// The alpha of the colour; red, green and blue stay as they are.
template <TweenableColor T>
Tween DOFade(T& target, float endValue, float duration) {
    return tweening::MakeValueTween(target, tweening::AlphaAccess{&target.color}, endValue, duration);
}

// A type with both a colour and an alpha would match both overloads and make the call ambiguous;
// this clause leaves it to the colour version.
template <TweenableAlpha T>
    requires(!TweenableColor<T>)
Tween DOFade(T& target, float endValue, float duration) {
    return tweening::MakeValueTween(target, tweening::FieldAccess<float>{&target.alpha}, endValue, duration);
}

// Animates alpha too, so it competes with a DOFade running on the same element: the one updated
// later in the frame wins.
template <TweenableColor T>
Tween DOColor(T& target, Color endValue, float duration) {
    return tweening::MakeValueTween(target, tweening::FieldAccess<Color>{&target.color}, endValue, duration);
}

template <TweenableAnchor T>
Tween DOAnchorPos(T& target, Vector2 endValue, float duration) {
    // decltype gives the field's declared type, so the accessor's pointer fits a wrapper as well
    // as a plain Vector2.
    return tweening::MakeValueTween(target, tweening::FieldAccess<Vector2, decltype(target.anchoredPosition)>{&target.anchoredPosition},
                                    endValue, duration);
}

template <TweenableAnchor T>
Tween DOAnchorPosX(T& target, float endValue, float duration) {
    // Each write rereads the vector and replaces x alone, so tweens of x and y can run side by
    // side.
    return tweening::MakeValueTween(target, tweening::AxisAccess<decltype(target.anchoredPosition)>{&target.anchoredPosition, 0},
                                    endValue, duration);
}

template <TweenableAnchor T>
Tween DOAnchorPosY(T& target, float endValue, float duration) {
    return tweening::MakeValueTween(target, tweening::AxisAccess<decltype(target.anchoredPosition)>{&target.anchoredPosition, 1},
                                    endValue, duration);
}

template <TweenableSize T>
Tween DOSizeDelta(T& target, Vector2 endValue, float duration) {
    return tweening::MakeValueTween(target, tweening::FieldAccess<Vector2, decltype(target.sizeDelta)>{&target.sizeDelta},
                                    endValue, duration);
}

// The end value is passed on as given, with no clamping here.
template <TweenableFill T>
Tween DOFillAmount(T& target, float endValue, float duration) {
    return tweening::MakeValueTween(target, tweening::FieldAccess<float>{&target.fillAmount}, endValue, duration);
}

}  // namespace engine
