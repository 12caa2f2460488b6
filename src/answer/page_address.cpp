/*
 * Turns a page address into HuntEntries. It drops a leading '#' and splits the rest on '/'. Then
 * it peels option entries off the end, including options glued to the last throw with colons, and
 * drops a trailing blank entry. What remains is read as throws: four entries for a throw noted by
 * its hover block, or three when the third starts with '@' and carries the facing with an optional
 * ",pitch". Each entry is percent-decoded only when the result is valid UTF-8, at most maxThrows
 * throws are read, and at least two are always returned.
 */
#include "page_address.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace eyeline {

namespace {

constexpr char separator = '/';
constexpr char facingMark = '@';
constexpr char pitchMark = ',';
constexpr char optionMark = ':';
constexpr std::string_view steadyEntry = ":steady";
constexpr std::string_view before119Entry = ":before1.19";
constexpr std::string_view from119Entry = ":from1.19";
constexpr std::string_view anywhereEntry = ":anywhere";
// The aims a player may claim, as the address writes them.
struct AimEntry {
    std::string_view entry;
    double aim;
};
// Each entry is matched whole, so ":aim0.3x" is no aim; aimOptions lists them in this order.
constexpr std::array<AimEntry, 4> aimEntries{{
    {":aim0.3", 0.3},
    {":aim0.1", 0.1},
    {":aim0.03", 0.03},
    {":aim0.01", 0.01},
}};
constexpr std::size_t hoverEntries = 4;
constexpr std::size_t facingEntries = 3;
constexpr std::size_t leastThrowsShown = 2;

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

}  // namespace

// The lead byte sets the sequence length (2 to 4) and the least code point that length may carry;
// ASCII passes alone, and leads 0x80–0xC1 and 0xF5–0xFF are refused outright. Example: E2 82 AC
// gives U+20AC, at least 0x800, so it is accepted.
bool isUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        unsigned int least = 0;
        if (lead < 0x80U) {
            ++i;
            continue;
        }
        if (lead >= 0xC2U && lead <= 0xDFU) {
            length = 2;
            least = 0x80U;
        } else if (lead >= 0xE0U && lead <= 0xEFU) {
            length = 3;
            least = 0x800U;
        } else if (lead >= 0xF0U && lead <= 0xF4U) {
            length = 4;
            least = 0x10000U;
        } else {
            return false;
        }
        if (i + length > bytes.size()) {
            return false;
        }
        // Keeps only the lead's payload bits: a length of 2 masks with 0x1F, 3 with 0x0F, 4 with
        // 0x07.
        unsigned int code = lead & (0x7FU >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            code = (code << 6U) | (next & 0x3FU);
        }
        // Overlong forms, UTF-16's surrogate halves, and past U+10FFFF.
        if (code < least || (code >= 0xD800U && code <= 0xDFFFU) || code > 0x10FFFFU) {
            return false;
        }
        i += length;
    }
    return true;
}

namespace {

// An entry percent-decoded as the page decodes it; as it stands when it
// does not decode.
std::string decoded(std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            text += raw[i];
            continue;
        }
        // A '%' lacking two hex digits after it, as in a trailing "%4" or "%zz", returns the whole
        // entry raw, not just that escape.
        const std::optional<int> high = i + 1 < raw.size() ? hexDigit(raw[i + 1]) : std::nullopt;
        const std::optional<int> low = i + 2 < raw.size() ? hexDigit(raw[i + 2]) : std::nullopt;
        if (!high || !low) {
            return std::string(raw);
        }
        text += static_cast<char>(*high * 16 + *low);
        i += 2;
    }
    // "%C3%A9" decodes to é and is kept, while "%FF" yields a lone byte that fails isUtf8, so the
    // raw "%FF" stands.
    return isUtf8(text) ? text : std::string(raw);
}

// Blank entries are kept, so "a//b/" gives "a", "", "b", "" and n slashes give n+1 entries; only
// an empty fragment gives none.
std::vector<std::string_view> entriesOf(std::string_view fragment) {
    std::vector<std::string_view> entries;
    if (fragment.empty()) {
        return entries;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = fragment.find(separator, start);
        // On the last piece end is npos, and substr clamps the wrapped length to the rest of the
        // fragment.
        entries.push_back(fragment.substr(start, end - start));
        if (end == std::string_view::npos) {
            return entries;
        }
        start = end + 1;
    }
}

bool isFacing(std::string_view raw) { return !raw.empty() && raw.front() == facingMark; }

// How many entries the throw starting at `at` takes.
std::size_t entriesOfThrow(const std::vector<std::string_view>& entries, std::size_t at) {
    // Near the end a hover throw still counts four even if fewer entries remain, so its missing
    // fields stay empty.
    return at + 2 < entries.size() && isFacing(entries[at + 2]) ? facingEntries : hoverEntries;
}

ThrowEntries throwAt(const std::vector<std::string_view>& entries, std::size_t at) {
    ThrowEntries t;
    t.byFacing = entriesOfThrow(entries, at) == facingEntries;
    const std::size_t fields = t.byFacing ? 2 : hoverEntries;
    for (std::size_t i = 0; i < fields && at + i < entries.size(); ++i) {
        t.fields.at(i) = decoded(entries[at + i]);
    }
    if (t.byFacing) {
        // byFacing already guarantees an entry at at+2. Example: "@-30.1,12.5" gives facing
        // "-30.1" and pitch "12.5".
        std::string_view facing = entries[at + 2].substr(1);
        const std::size_t comma = facing.find(pitchMark);
        if (comma != std::string_view::npos) {
            t.pitch = decoded(facing.substr(comma + 1));
            facing = facing.substr(0, comma);
        }
        t.facing = decoded(facing);
    }
    return t;
}

// Takes an option entry into `hunt`; false for any other entry.
bool readOption(std::string_view entry, HuntEntries& hunt) {
    if (const auto aim = aimOfOption(entry)) {
        hunt.aim = aim;
    } else if (entry == steadyEntry) {
        // Written before the aims were: a steady aim is 0.1 degree.
        hunt.steady = true;
        // An aim entry already read is kept over steady's default; options are read from the back,
        // so the later one in the address wins.
        hunt.aim = hunt.aim ? hunt.aim : std::optional<double>(steadyAim);
    } else if (entry == before119Entry) {
        hunt.version = GameVersion::before119;
    } else if (entry == from119Entry) {
        hunt.version = GameVersion::from119;
    } else if (entry == anywhereEntry) {
        hunt.anywhere = true;
    } else {
        return false;
    }
    return true;
}

// Reads into scratch entries, so testing an entry changes no hunt.
bool isOption(std::string_view entry) {
    HuntEntries unused;
    return readOption(entry, unused);
}

// The options written straight after the last throw's entry, without a
// slash (`#.../@-30.1:from1.19`), each as an entry of its own: a raw colon
// is never part of an entry. Only where all that follows its first colon
// is options; says whether it split.
bool splitGluedOptions(std::vector<std::string_view>& entries) {
    if (entries.empty()) {
        return false;
    }
    const std::string_view last = entries.back();
    const std::size_t first = last.find(optionMark);
    // A colon at position 0 makes the entry itself an option candidate for readOption; with no
    // colon, nothing is glued.
    if (first == 0 || first == std::string_view::npos) {
        return false;
    }
    std::vector<std::string_view> options;
    // Example: "@-30.1:from1.19:steady" splits into ":from1.19" and ":steady", and the last entry
    // becomes "@-30.1".
    for (std::size_t at = first; at != std::string_view::npos;) {
        const std::size_t next = last.find(optionMark, at + 1);
        options.push_back(last.substr(at, next == std::string_view::npos ? next : next - at));
        at = next;
    }
    // If any piece is not an option, the entry stays whole and is read as typed.
    if (!std::all_of(options.begin(), options.end(), isOption)) {
        return false;
    }
    entries.back() = last.substr(0, first);
    entries.insert(entries.end(), options.begin(), options.end());
    return true;
}

}  // namespace

std::optional<double> aimOfOption(std::string_view entry) {
    const auto aim = std::find_if(aimEntries.begin(), aimEntries.end(),
                                  [entry](const AimEntry& a) { return a.entry == entry; });
    return aim != aimEntries.end() ? std::optional<double>(aim->aim) : std::nullopt;
}

std::vector<AimOption> aimOptions() {
    constexpr std::string_view aimMark = ":aim";
    std::vector<AimOption> options;
    options.reserve(aimEntries.size());
    for (const AimEntry& a : aimEntries) {
        // Strips ":aim", so ":aim0.03" yields "0.03".
        options.push_back({a.entry.substr(aimMark.size()), a.aim});
    }
    return options;
}

HuntEntries entriesOfAddress(std::string_view address) {
    if (!address.empty() && address.front() == '#') {
        address.remove_prefix(1);
    }
    std::vector<std::string_view> entries = entriesOf(address);
    HuntEntries hunt;
    // The options, after the last throw's entries, in any order.
    do {
        while (!entries.empty() && readOption(entries.back(), hunt)) {
            entries.pop_back();
        }
    } while (splitGluedOptions(entries));
    // A blank entry after the last throw's, as a slash at the end gives, is
    // nothing left out.
    for (;;) {
        // Walks the throws from the start; if the last one runs past the end and the final entry
        // is blank, that entry is popped and the walk retried. Example: "1/2/3/4/" has five
        // entries, the second throw at 4 lacks three, and the blank is dropped. A nonblank short
        // tail stays as a partial throw.
        std::size_t at = 0;
        while (at < entries.size()) {
            const std::size_t length = entriesOfThrow(entries, at);
            if (at + length > entries.size() && entries.back().empty()) {
                break;
            }
            at += length;
        }
        if (at >= entries.size()) {
            break;
        }
        entries.pop_back();
    }
    // Entries past the maxThrows-th throw are never read.
    for (std::size_t at = 0; at < entries.size() && hunt.throws.size() < maxThrows;
         at += entriesOfThrow(entries, at)) {
        hunt.throws.push_back(throwAt(entries, at));
    }
    // The page shows two throws at least, blank or not.
    hunt.throws.resize(std::max(hunt.throws.size(), leastThrowsShown));
    return hunt;
}

}  // namespace eyeline
