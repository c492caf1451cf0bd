/*
 * Parses JSON text into a tree of JsonValue by recursive descent. ParseJson runs a Parser over the
 * text; Document handles what surrounds the single top-level value, and Value picks a method by
 * the first character, with Object and Array calling back into Value for their contents. All
 * methods share one position, which moves only forward except for small steps back in String. The
 * first failure records its offset and ends the parse, since every caller returns false at once.
 */
#include "framework/json/json_value.h"

#include <fmt/format.h>

namespace ZarnPlugin::Json {

namespace {

// Deep enough for any record we save; a hostile text cannot exhaust the stack.
constexpr int MaxDepth = 256;

// pos is the offset of the next unread byte and never passes the end of text. The parser holds
// only a view, so the text must outlive it.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    bool Document(JsonValue& out) {
        // A leading UTF-8 byte order mark is skipped; it is not a JSON blank and would otherwise
        // fail as an unexpected character.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
        SkipBlanks();
        if (!Value(out, 0)) return false;
        SkipBlanks();
        // Without this check, a text such as "1 2" would be accepted as 1.
        if (pos != text.size()) return Fail("unexpected text after the value");
        return true;
    }

    std::string error;

private:
    // The offset counts bytes, not characters, and includes a skipped byte order mark.
    bool Fail(std::string_view what) {
        error = fmt::format("offset {}: {}", pos, what);
        return false;
    }

    [[nodiscard]] bool AtEnd() const noexcept { return pos >= text.size(); }
    // The end reads as a zero byte, which matches no JSON token, so callers can compare without a
    // bounds check of their own.
    [[nodiscard]] char Peek() const noexcept { return AtEnd() ? '\0' : text[pos]; }

    void SkipBlanks() noexcept {
        while (!AtEnd() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) ++pos;
    }

    // substr shortens itself near the end, so "tru" simply fails to match. A longer word such as
    // "truex" passes here and is refused by the caller, which finds the x where it expects a
    // separator or the end.
    bool Literal(std::string_view word) {
        if (text.substr(pos, word.size()) != word) return Fail("unexpected character");
        pos += word.size();
        return true;
    }

    bool Value(JsonValue& out, int depth) {
        // The top-level value has depth 0 and each container adds one, so a value may sit inside
        // at most 256 containers. The check comes before any recursion, which bounds the stack.
        if (depth > MaxDepth) return Fail("nesting too deep");
        switch (Peek()) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': out.kind = JsonKind::String; return String(out.text);
            case 't': out.kind = JsonKind::Bool; out.boolean = true; return Literal("true");
            case 'f': out.kind = JsonKind::Bool; out.boolean = false; return Literal("false");
            case 'n': out.kind = JsonKind::Null; return Literal("null");
            default:
                if (Peek() == '-' || IsDigit(Peek())) return Number(out);
                return Fail(AtEnd() ? "unexpected end of text" : "unexpected character");
        }
    }

    bool Object(JsonValue& out, int depth) {
        out.kind = JsonKind::Object;
        ++pos;  // '{'
        SkipBlanks();
        if (Peek() == '}') {
            ++pos;
            return true;
        }
        for (;;) {
            SkipBlanks();
            // A name is required after each comma as well, so a trailing comma as in {"a":1,}
            // fails here.
            if (Peek() != '"') return Fail("expected a member name");
            // Members are appended in text order and repeated names are all kept; the choice
            // between them is left to the reader of the tree. The reference stays valid while the
            // value is parsed, because nested values grow their own lists and not this one.
            JsonMember& member = out.members.emplace_back();
            if (!String(member.name)) return false;
            SkipBlanks();
            if (Peek() != ':') return Fail("expected ':'");
            ++pos;
            SkipBlanks();
            if (!Value(member.value, depth + 1)) return false;
            SkipBlanks();
            if (Peek() == ',') {
                ++pos;
                continue;
            }
            if (Peek() == '}') {
                ++pos;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    bool Array(JsonValue& out, int depth) {
        out.kind = JsonKind::Array;
        ++pos;  // '['
        SkipBlanks();
        if (Peek() == ']') {
            ++pos;
            return true;
        }
        for (;;) {
            SkipBlanks();
            // The element is parsed in place at the end of the list. After a comma Value must find
            // something, so [1,] fails on the closing bracket.
            if (!Value(out.items.emplace_back(), depth + 1)) return false;
            SkipBlanks();
            if (Peek() == ',') {
                ++pos;
                continue;
            }
            if (Peek() == ']') {
                ++pos;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    static bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

    // Requires at least one digit, which rejects "-", "1." and "1e".
    bool Digits() {
        if (!IsDigit(Peek())) return Fail("expected a digit");
        while (IsDigit(Peek())) ++pos;
        return true;
    }

    // The grammar is checked here; the text is kept so that no width is imposed on it.
    bool Number(JsonValue& out) {
        out.kind = JsonKind::Number;
        const std::size_t start = pos;
        if (Peek() == '-') ++pos;
        // A leading zero ends the integer part, so in 01 the number is 0 and the 1 is left for the
        // caller to refuse.
        if (Peek() == '0') ++pos;
        else if (!Digits()) return false;
        if (Peek() == '.') {
            ++pos;
            if (!Digits()) return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos;
            if (Peek() == '+' || Peek() == '-') ++pos;
            if (!Digits()) return false;
        }
        out.text.assign(text.substr(start, pos - start));
        return true;
    }

    // Splits a code point into six-bit groups behind a lead byte. 0x20AC takes the three-byte
    // branch and gives E2 82 AC. String replaces surrogates before calling, and a pair reaches
    // 0x10FFFF at most, so four bytes are enough.
    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool Hex4(std::uint32_t& out) {
        // pos is at most text.size(), so the subtraction cannot wrap.
        if (text.size() - pos < 4) return Fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text[pos++];
            // Each digit shifts the earlier ones up by four bits, so 00e9 gives 0xE9.
            out <<= 4;
            if (IsDigit(c)) out |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return Fail("bad \\u escape");
        }
        return true;
    }

    // Must be called with pos on the opening quote, which both callers have checked. It leaves pos
    // just after the closing one.
    bool String(std::string& out) {
        ++pos;  // opening quote
        out.clear();
        for (;;) {
            if (AtEnd()) return Fail("unterminated string");
            const char c = text[pos++];
            if (c == '"') return true;
            // The cast matters where char is signed: bytes from 0x80 up would be negative there
            // and be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd()) return Fail("unterminated string");
            switch (text[pos++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF && text.substr(pos, 2) == "\\u") {
                        const std::size_t mark = pos;
                        pos += 2;
                        std::uint32_t low = 0;
                        if (!Hex4(low)) return false;
                        // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D <<
                        // 10) + 0x200, which is 0x1F600.
                        if (low >= 0xDC00 && low <= 0xDFFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        else pos = mark;  // not a pair: the high half stands alone
                    }
                    // A lone surrogate has no UTF-8 form.
                    if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
                    AppendUtf8(out, cp);
                    break;
                }
                // Steps back so that the reported offset is that of the character after the
                // backslash.
                default: --pos; return Fail("bad escape");
            }
        }
    }

    std::string_view text;
    std::size_t pos = 0;
};

}  // namespace

// Parses into a local tree and moves it to out only on success, so a partly built tree never
// reaches the caller.
bool ParseJson(std::string_view text, JsonValue& out, std::string* error) {
    Parser parser(text);
    JsonValue parsed;
    if (!parser.Document(parsed)) {
        if (error) *error = parser.error;
        return false;
    }
    out = std::move(parsed);
    return true;
}

// The phrases carry their own article because ReadContext::Mismatch places them directly after
// "found".
std::string_view KindName(JsonKind kind) noexcept {
    switch (kind) {
        case JsonKind::Null: return "null";
        case JsonKind::Bool: return "a boolean";
        case JsonKind::Number: return "a number";
        case JsonKind::String: return "a string";
        case JsonKind::Array: return "an array";
        case JsonKind::Object: return "an object";
    }
    return "?";
}

}  // namespace ZarnPlugin::Json
