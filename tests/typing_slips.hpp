// How a player types a throw wrong, for the simulated hunts: the entries as
// they should be, changed. Hover throws have four entries (spot x, z, block
// x, z); facing throws three (spot x, z, facing). `World` is any simulated
// world with uniform(low, high), which picks the digit that goes wrong.

#ifndef EYELINE_TESTS_TYPING_SLIPS_HPP
#define EYELINE_TESTS_TYPING_SLIPS_HPP

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace typing_slips {

template <typename World>
using Slip = std::function<void(std::vector<std::string>&, World&)>;

inline std::string withSignFlipped(const std::string& text) {
    return text[0] == '-' ? text.substr(1) : "-" + text;
}

template <typename World>
Slip<World> signLost(std::size_t entry) {
    return [entry](std::vector<std::string>& entries, World& /*world*/) {
        entries[entry] = withSignFlipped(entries[entry]);
    };
}

// x and z swapped, of the spot and, for a hover throw, of the block.
template <typename World>
void swapped(std::vector<std::string>& entries, World& /*world*/) {
    std::swap(entries[0], entries[1]);
    if (entries.size() == 4) {
        std::swap(entries[2], entries[3]);
    }
}

// One digit of the spot's x before its point typed as another.
template <typename World>
void digitWrong(std::vector<std::string>& entries, World& world) {
    std::string& text = entries[0];
    const std::size_t first = text[0] == '-' ? 1 : 0;
    const std::size_t point = std::min(text.find('.'), text.size());
    const auto at = first + static_cast<std::size_t>(
                                world.uniform(0, static_cast<double>(point - first) - 1e-9));
    const int digit = text[at] - '0';
    const int other = (digit + 1 + static_cast<int>(world.uniform(0, 9 - 1e-9))) % 10;
    text[at] = static_cast<char>('0' + other);
}

// The decimals of a negative position dropped: -120.7 typed as -120.
template <typename World>
void decimalsDropped(std::vector<std::string>& entries, World& /*world*/) {
    for (std::size_t i = 0; i < 2; ++i) {
        if (entries[i][0] == '-') {
            entries[i] = entries[i].substr(0, entries[i].find('.'));
        }
    }
}

}  // namespace typing_slips

#endif
