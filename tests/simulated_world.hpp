// Simulated worlds for the hunt's tests: a stronghold somewhere, and a
// player who throws eyes at it and notes each throw as a player would,
// typed as text and read as the page reads it.

#ifndef EYELINE_TESTS_SIMULATED_WORLD_HPP
#define EYELINE_TESTS_SIMULATED_WORLD_HPP

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "coordinate_text.hpp"
#include "noted_throw.hpp"

namespace simulated {

using eyeline::NotedThrow;
using eyeline::ObservationRanges;
using eyeline::PlanePoint;
using eyeline::Reading;

using Texts = std::array<std::string, 4>;

// One throw's four entries as typed, read as the page reads them.
inline ObservationRanges noted(const Texts& texts) {
    std::array<eyeline::CoordinateRange, 4> ranges{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Reading reading = i < 2 ? Reading::thrownFrom : Reading::landedAt;
        const float value = eyeline::readCoordinate(texts.at(i)).value();
        ranges.at(i) =
            eyeline::rangeOf(value, eyeline::readPrecision(texts.at(i)).value(), reading);
    }
    return {ranges[0], ranges[1], ranges[2], ranges[3]};
}

inline std::vector<NotedThrow> notedThrows(const std::vector<Texts>& texts) {
    std::vector<NotedThrow> throws;
    throws.reserve(texts.size());
    for (const auto& t : texts) {
        throws.emplace_back(noted(t));
    }
    return throws;
}

// A throw noted by facing, as typed: the spot's x and z, the facing.
using FacingTexts = std::array<std::string, 3>;

inline NotedThrow notedFacing(const FacingTexts& texts, double aim) {
    const ObservationRanges spot = noted({texts[0], texts[1], "0", "0"});
    const eyeline::FacingNote note{eyeline::readCoordinate(texts[2]).value(),
                                   eyeline::readPrecision(texts[2])->lastDigit / 2.0, aim};
    return {spot.fromX, spot.fromZ, note};
}

inline const double pi = std::acos(-1.0);

// Runs under sanitizers and emulators play a fiftieth of the worlds, for
// faults of memory and arithmetic: the figures are the same bits on every
// platform, as the platform check shows, and the native run checks them.
inline bool quickSimulations() { return std::getenv("EYELINE_QUICK_SIMULATIONS") != nullptr; }
inline int worldsToPlay(int worlds) {
    return quickSimulations() ? std::max(1, worlds / 50) : worlds;
}
inline const char* const quickNote = "a fiftieth of the worlds, played but not judged";

struct Point {
    double x;
    double z;
};

inline double distanceBetween(Point a, PlanePoint b) { return std::hypot(a.x - b.x, a.z - b.z); }

inline std::string format(const char* pattern, double value) {
    std::array<char, 64> text{};
    const int length = std::snprintf(text.data(), text.size(), pattern, value);
    return {text.data(), static_cast<std::size_t>(length)};
}

// A simulated world: a stronghold somewhere, a first throwing spot 300 to
// 2,000 blocks from it (or as far as given) and a second 150 to 700 blocks
// to the side; the player types a spot with the position display's three
// decimals, or as its block, and the block above which an eye hovered,
// after a flight of 11 to 13 blocks toward the stronghold.
class World {
  public:
    World(std::mt19937_64& engine, bool spotsAsBlocks, double nearest = 300.0,
          double farthest = 2000.0)
        : engine_(engine), spotsAsBlocks_(spotsAsBlocks) {
        stronghold_ = {uniform(-20000, 20000), uniform(-20000, 20000)};
        const double bearing = uniform(-pi, pi);
        const double distance = uniform(nearest, farthest);
        first_ = {stronghold_.x + distance * std::cos(bearing),
                  stronghold_.z + distance * std::sin(bearing)};
        // To the side of the first sight line, either way.
        const double side = uniform(150, 700) * (uniform(0, 1) < 0.5 ? -1.0 : 1.0);
        second_ = {first_.x - side * std::sin(bearing), first_.z + side * std::cos(bearing)};
    }

    Point firstSpot() const { return first_; }
    Point secondSpot() const { return second_; }
    Point stronghold() const { return stronghold_; }

    // A spot within `blocks` of `p`, where a player stops when told to go there.
    Point near(PlanePoint p, double blocks) {
        const double angle = uniform(-pi, pi);
        const double r = blocks * std::sqrt(uniform(0, 1));
        return {p.x + r * std::cos(angle), p.z + r * std::sin(angle)};
    }

    // The entries of an eye thrown from `spot` and noted by the facing while
    // aiming at it, with a normal aiming error of `aim` degrees, read to 0.1
    // degree.
    FacingTexts facingTextsFrom(Point spot, double aim) {
        const double bearing =
            std::atan2(-(stronghold_.x - spot.x), stronghold_.z - spot.z) * 180.0 / pi;
        // Box and Muller's normal variable.
        const double error = aim * std::sqrt(-2.0 * std::log(1.0 - uniform(0, 1))) *
                             std::cos(2.0 * pi * uniform(0, 1));
        double facing = bearing + error;
        facing -= 360.0 * std::floor((facing + 180.0) / 360.0);
        return {spotText(spot.x), spotText(spot.z), format("%.1f", facing)};
    }

    // The same, read as the page reads it; the page assumes the aim
    // `assumed`, or `aim` when that is 0.
    NotedThrow facingFrom(Point spot, double aim, double assumed = 0.0) {
        return notedFacing(facingTextsFrom(spot, aim), assumed > 0.0 ? assumed : aim);
    }

    // The four entries of an eye thrown from `spot`.
    Texts textsFrom(Point spot) {
        const double flight = uniform(eyeline::shortestFlight, eyeline::longestFlight);
        const double length = std::hypot(stronghold_.x - spot.x, stronghold_.z - spot.z);
        // Nearer than its flight, the eye hovers over the stronghold itself.
        const double out = std::min(flight, length);
        const Point eye{spot.x + out * (stronghold_.x - spot.x) / length,
                        spot.z + out * (stronghold_.z - spot.z) / length};
        return {spotText(spot.x), spotText(spot.z), format("%.0f", std::floor(eye.x)),
                format("%.0f", std::floor(eye.z))};
    }

    // The same, read as the page reads them.
    ObservationRanges throwFrom(Point spot) { return noted(textsFrom(spot)); }

    double uniform(double low, double high) {
        return low + static_cast<double>(engine_() >> 11U) * 0x1.0p-53 * (high - low);
    }

  private:
    std::string spotText(double v) const {
        return spotsAsBlocks_ ? format("%.0f", std::floor(v)) : format("%.3f", v);
    }

    std::mt19937_64& engine_;
    bool spotsAsBlocks_;
    Point stronghold_{};
    Point first_{};
    Point second_{};
};

}  // namespace simulated

#endif
