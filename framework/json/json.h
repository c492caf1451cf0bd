#pragma once
// The record JSON layer: every saved record and every configuration file goes through here.
//
//     std::string text = ZarnPlugin::ToJson(user);
//     FUser loaded;
//     std::string error;
//     if (!ZarnPlugin::FromJson(text, loaded, &error)) Debug::LogError(error);
//
// Writing: fields in declared order, compact, nulls written, enums as integers, floats in their
// shortest form with ".0", big integers bare, dates in ISO 8601, maps in their own order.
// A failed read leaves out untouched and says where it failed.

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/json/json_codec.h"

namespace ZarnPlugin {

template <class T>
[[nodiscard]] std::string ToJson(const T& value) {
    Json::JsonWriter w;
    Json::Codec<T>::Write(w, value);
    return w.Take();
}

// From an already parsed value (a configuration file that holds several records, say).
template <class T>
bool FromJsonValue(const Json::JsonValue& json, T& out, std::string* error = nullptr) {
    T fresh{};
    Json::ReadContext ctx;
    if (!Json::Codec<T>::Read(json, fresh, ctx)) {
        if (error) *error = ctx.Error();
        return false;
    }
    out = std::move(fresh);
    return true;
}

template <class T>
bool FromJson(std::string_view text, T& out, std::string* error = nullptr) {
    Json::JsonValue json;
    if (!Json::ParseJson(text, json, error)) return false;
    return FromJsonValue(json, out, error);
}

// The whole text of a file; false (and why) when it cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::string& text, std::string* error = nullptr);

// A configuration file: its text read as T. The error starts with the file's path.
template <class T>
bool LoadJsonFile(const std::filesystem::path& path, T& out, std::string* error = nullptr) {
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    if (FromJson(text, out, error)) return true;
    if (error) *error = path.string() + ": " + *error;
    return false;
}

}  // namespace ZarnPlugin
