#include "aim_learning.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "page_address.hpp"
#include "portable_math.hpp"

namespace eyeline {

namespace {

// Off by the facing minus the bearing, into [-180, 180): a facing of 179
// toward a bearing of -179 is 2 degrees off, not 358.
double facingError(const ReadFacing& t, PlanePoint target) {
    const double bearing = portableAtan2Degrees(-(target.x - t.spot.x), target.z - t.spot.z);
    const double off = t.facing - bearing;
    return off - 360.0 * std::floor((off + 180.0) / 360.0);
}

bool offTheEye(const HuntAnswer& answer, std::size_t index) {
    return index < answer.pitchNotes.size() && !answer.pitchNotes[index].empty();
}

// A normal error falls within 1.645 standard deviations either way 9 times
// in 10: so 9 in 10 errors within `spread` fit an aim (a standard
// deviation, as the model takes it) of spread / 1.645 or more.
constexpr double nineInTenDeviations = 1.6448536269514722;

// The finest aim offered that the nine-in-ten `spread` fits; empty for not
// sure, where even the coarsest is too fine. An aim claimed finer than the
// throws are is what pins a wrong chunk: never offer one.
std::string fittingAim(double spread) {
    const std::vector<AimOption> aims = aimOptions();
    const auto fits = std::find_if(aims.rbegin(), aims.rend(), [spread](const AimOption& a) {
        return a.degrees * nineInTenDeviations >= spread;
    });
    return fits != aims.rend() ? std::string(fits->name) : std::string();
}

// `degrees` rounded up to two significant digits, and to 0.001 at the
// finest, so that "within" it stays true: 0.1234 is "0.13", 0.09 "0.09".
std::string roundedUp(double degrees) {
    constexpr std::array<double, 5> units{0.001, 0.01, 0.1, 1.0, 10.0};
    int exponent = -3;  // of units[at]
    std::size_t at = 0;
    while (at + 1 < units.size() && degrees >= 100.0 * units.at(at)) {
        ++at;
        ++exponent;
    }
    // 0.12 / 0.01 is a hair from 12 either way: a hair over is still 12.
    auto count = static_cast<long long>(std::ceil(degrees / units.at(at) - 1e-9));
    count = std::max(count, 1LL);
    if (count >= 100) {  // 0.0999 rounds up to 0.10, not 0.100
        count /= 10;
        ++exponent;
    }
    std::string digits = std::to_string(count);
    if (exponent >= 0) {
        return digits + std::string(static_cast<std::size_t>(exponent), '0');
    }
    const auto decimals = static_cast<std::size_t>(-exponent);
    if (digits.size() <= decimals) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - decimals, ".");
    // 0.09, not 0.090: the zeros after the last digit say nothing.
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') {
        digits.pop_back();
    }
    return digits;
}

std::string facings(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " facing" : " facings");
}

// Too few errors kept to tell an aim: how many more it takes.
LearnedAim tooFew(std::size_t count) {
    const std::size_t more = aimErrorsToTell - count;
    return {facings(count) + " kept from strongholds found; " + std::to_string(more) +
                " more, and the page says how well you aim.",
            std::nullopt,
            {}};
}

}  // namespace

std::vector<AimError> aimErrors(const HuntEntries& entries, const HuntAnswer& answer) {
    std::vector<AimError> errors;
    if (answer.pin != ChunkVerdict::pinned || !answer.dig) {
        return errors;
    }
    for (const UsedThrow& used : answer.used) {
        if (!used.byFacing || answer.leftOut == used.index || offTheEye(answer, used.index) ||
            used.index >= entries.throws.size()) {
            continue;
        }
        if (const std::optional<ReadFacing> t = readFacing(entries.throws[used.index])) {
            errors.push_back({used.index, facingError(*t, *answer.dig)});
        }
    }
    return errors;
}

LearnedAim learnedAim(const std::vector<double>& errors) {
    const std::size_t count = std::min(errors.size(), keptAimErrors);
    if (count == 0) {
        return {};
    }
    if (count < aimErrorsToTell) {
        return tooFew(count);
    }
    std::vector<double> off;
    std::transform(errors.end() - static_cast<std::ptrdiff_t>(count), errors.end(),
                   std::back_inserter(off), [](double e) { return std::fabs(e); });
    // The smallest spread that holds 9 in 10 of them.
    const std::size_t nineInTen = (9 * count + 9) / 10 - 1;
    std::nth_element(off.begin(), off.begin() + static_cast<std::ptrdiff_t>(nineInTen), off.end());
    const double spread = off[nineInTen];
    LearnedAim learned;
    learned.said = "9 in 10 of your last " + facings(count) + " were within " + roundedUp(spread) +
                   "\u00B0 of the stronghold found.";
    learned.offer = fittingAim(spread);
    learned.offerSaid = learned.offer->empty()
                            ? "That is more than any aim offered allows: \"Not sure\" fits them."
                            : "The aim that fits them: off by " + *learned.offer + "\u00B0 or so.";
    return learned;
}

}  // namespace eyeline
