// Hunts for the chunk answer in simulated worlds: strongholds placed in
// rings as the game places them, an eye that leads to the nearest, and
// players honest, with errors as recorded play makes them, or with one
// throw typed wrong, who follow the answer's next spot until it says
// pinned or ten eyes are spent.

#ifndef EYELINE_TESTS_CHUNK_PLAYERS_HPP
#define EYELINE_TESTS_CHUNK_PLAYERS_HPP

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "chunk_hunt.hpp"
#include "hunt_answer.hpp"
#include "simulated_world.hpp"
#include "typing_slips.hpp"

namespace chunks {

using eyeline::Chunk;
using eyeline::NotedThrow;
using eyeline::PlanePoint;
using simulated::Point;

// The rings: how many strongholds each holds.
constexpr std::array<int, 8> ringCounts{3, 6, 10, 15, 21, 28, 36, 9};

class RingWorld {
  public:
    // A world of the given version (`corner`: from 1.19), its first
    // throwing spot `nearest` to `farthest` blocks from the stronghold its
    // eye leads to; spots typed as blocks or with three decimals.
    // `ringShift` chunks moves every ring outward: a world whose rings are
    // not where the ring prior puts them.
    RingWorld(std::mt19937_64& engine, bool corner, double nearest, double farthest,
              bool spotsAsBlocks = false, double ringShift = 0.0)
        : engine_(engine), corner_(corner), spotsAsBlocks_(spotsAsBlocks), ringShift_(ringShift) {
        place();
        while (!chooseFirstSpot(nearest, farthest)) {
        }
    }

    // A world of the given version whose first throwing spot lies anywhere
    // within `radius` blocks of its centre, the eye leading to the
    // stronghold nearest to it.
    struct AroundCentre {
        double radius;
    };
    RingWorld(std::mt19937_64& engine, bool corner, AroundCentre around, bool spotsAsBlocks = false,
              double ringShift = 0.0)
        : engine_(engine), corner_(corner), spotsAsBlocks_(spotsAsBlocks), ringShift_(ringShift) {
        place();
        const double angle = uniform(-simulated::pi, simulated::pi);
        const double r = around.radius * std::sqrt(uniform(0, 1));
        first_ = {r * std::cos(angle), r * std::sin(angle)};
        sought_ = nearestTo(first_);
    }

    Point firstSpot() const { return first_; }
    bool corner() const { return corner_; }
    // The chunk the first eye leads to.
    Chunk sought() const { return chunks_[sought_]; }
    double firstDistance() const { return simulated::distanceBetween(first_, targetOf(sought_)); }

    bool holdsStronghold(Chunk c) const {
        return std::find(chunks_.begin(), chunks_.end(), c) != chunks_.end();
    }

    // The target block of the stronghold nearest to `spot`, where its eye
    // flies.
    PlanePoint targetFrom(Point spot) const { return targetOf(nearestTo(spot)); }

    double bearingFrom(Point spot) const {
        const PlanePoint t = targetFrom(spot);
        return std::atan2(-(t.x - spot.x), t.z - spot.z) * 180.0 / simulated::pi;
    }

    // A facing thrown from `spot`, off by `error` degrees, read to 0.1, or
    // copied to 0.01.
    simulated::FacingTexts facingTextsFrom(Point spot, double error, bool copied = false) {
        double facing = bearingFrom(spot) + error;
        facing -= 360.0 * std::floor((facing + 180.0) / 360.0);
        return {spotText(spot.x), spotText(spot.z),
                simulated::format(copied ? "%.2f" : "%.1f", facing)};
    }

    simulated::Texts textsFrom(Point spot) {
        const PlanePoint t = targetFrom(spot);
        const double flight = uniform(eyeline::shortestFlight, eyeline::longestFlight);
        const double length = std::hypot(t.x - spot.x, t.z - spot.z);
        const double out = std::min(flight, length);
        const Point eye{spot.x + out * (t.x - spot.x) / length,
                        spot.z + out * (t.z - spot.z) / length};
        return {spotText(spot.x), spotText(spot.z), simulated::format("%.0f", std::floor(eye.x)),
                simulated::format("%.0f", std::floor(eye.z))};
    }

    Point near(PlanePoint p, double blocks) {
        const double angle = uniform(-simulated::pi, simulated::pi);
        const double r = blocks * std::sqrt(uniform(0, 1));
        return {p.x + r * std::cos(angle), p.z + r * std::sin(angle)};
    }

    double uniform(double low, double high) {
        return low + static_cast<double>(engine_() >> 11U) * 0x1.0p-53 * (high - low);
    }

    double normal() {
        return std::sqrt(-2.0 * std::log(1.0 - uniform(0, 1))) *
               std::cos(2.0 * simulated::pi * uniform(0, 1));
    }

  private:
    // Each ring's strongholds evenly spaced in angle from a random phase,
    // at a random distance within the ring, then moved up to 7 chunks on
    // either axis.
    void place() {
        for (std::size_t ring = 0; ring < ringCounts.size(); ++ring) {
            const double middle = 32.0 * (4.0 + 6.0 * static_cast<double>(ring)) + ringShift_;
            const double phase = uniform(0, 2.0 * simulated::pi);
            for (int i = 0; i < ringCounts[ring]; ++i) {
                const double angle = phase + 2.0 * simulated::pi * i / ringCounts[ring];
                const double d = middle + uniform(-40.0, 40.0);
                chunks_.push_back(
                    {static_cast<std::int32_t>(std::lround(d * std::cos(angle) + moved())),
                     static_cast<std::int32_t>(std::lround(d * std::sin(angle) + moved()))});
            }
        }
    }

    double moved() { return std::floor(uniform(-7.0, 8.0)); }

    bool chooseFirstSpot(double nearest, double farthest) {
        sought_ = static_cast<std::size_t>(uniform(0, static_cast<double>(chunks_.size())));
        const PlanePoint t = targetOf(sought_);
        for (int tries = 0; tries < 20; ++tries) {
            const double bearing = uniform(-simulated::pi, simulated::pi);
            const double distance = uniform(nearest, farthest);
            first_ = {t.x + distance * std::cos(bearing), t.z + distance * std::sin(bearing)};
            if (nearestTo(first_) == sought_) {
                return true;
            }
        }
        return false;
    }

    std::size_t nearestTo(Point spot) const {
        std::size_t best = 0;
        for (std::size_t i = 1; i < chunks_.size(); ++i) {
            if (simulated::distanceBetween(spot, targetOf(i)) <
                simulated::distanceBetween(spot, targetOf(best))) {
                best = i;
            }
        }
        return best;
    }

    PlanePoint targetOf(std::size_t i) const { return eyeline::targetOf(chunks_[i], corner_); }

    std::string spotText(double v) const {
        return spotsAsBlocks_ ? simulated::format("%.0f", std::floor(v))
                              : simulated::format("%.3f", v);
    }

    std::mt19937_64& engine_;
    bool corner_;
    bool spotsAsBlocks_;
    double ringShift_;
    std::vector<Chunk> chunks_;
    std::size_t sought_ = 0;
    Point first_{};
};

// Facing errors as recorded play makes them: the counts by absolute error,
// in degrees, with the pitch in the band and outside it.
inline const std::array<double, 7> errorEdges{0.0, 0.3, 0.6, 1.0, 2.0, 5.0, 30.0};
inline const std::array<int, 6> onEyeCounts{73, 10, 9, 1, 1, 4};
inline const std::array<int, 6> offEyeCounts{15, 2, 1, 0, 7, 10};

// An error drawn from the counts: its bin by count, uniform within it,
// either sign.
inline double recordedError(RingWorld& world, const std::array<int, 6>& counts) {
    int total = 0;
    for (const int c : counts) {
        total += c;
    }
    double draw = world.uniform(0, total);
    std::size_t bin = 0;
    while (bin + 1 < counts.size() && draw >= counts[bin]) {
        draw -= counts[bin];
        ++bin;
    }
    const double size = world.uniform(errorEdges[bin], errorEdges[bin + 1]);
    return world.uniform(0, 1) < 0.5 ? -size : size;
}

// How a player types a throw wrong (typing_slips.hpp), in this world.
using Slip = typing_slips::Slip<RingWorld>;
inline Slip signLost(std::size_t entry) { return typing_slips::signLost<RingWorld>(entry); }
inline constexpr auto swapped = &typing_slips::swapped<RingWorld>;
inline constexpr auto digitWrong = &typing_slips::digitWrong<RingWorld>;
inline constexpr auto decimalsDropped = &typing_slips::decimalsDropped<RingWorld>;

enum class Errors {
    // Hover blocks.
    hover,
    // Facings with a normal aim of `aim`.
    normal,
    // The same, typed without the pitch.
    normalTyped,
    // Facings with errors drawn from recorded play, pasted with the pitch.
    recordedPasted,
    // The same, typed without the pitch.
    recordedTyped,
    // Facings thrown at `aim` with the tail and the slips that recorded
    // play adds, the tail scaled to the aim: pasted with the pitch on the
    // eye, or typed without it.
    aimedPasted,
    aimedTyped,
};

// The tail and slips fitted to recorded facings read with the pitch on the
// eye: the tail's spread is for an aim of 0.3 degree, and scales with the
// aim.
inline constexpr double aimedTailShare = 0.3125;
inline constexpr double aimedTailAim = 0.547;
inline constexpr double aimedSlipShare = 0.0506;

// An error from a core of `aim`, the tail scaled to it, or a slip: any
// facing at all.
inline double aimedError(RingWorld& world, double aim) {
    const double draw = world.uniform(0, 1);
    if (draw < aimedSlipShare) {
        return world.uniform(-180.0, 180.0);
    }
    if (draw < aimedSlipShare + aimedTailShare) {
        return aimedTailAim * aim / 0.3 * world.normal();
    }
    return aim * world.normal();
}

struct Player {
    Errors errors = Errors::hover;
    double aim = eyeline::quickAim;  // the true aim of a normal player
    double claimed = eyeline::quickAim;
    Slip slip;                // none for an honest player
    std::size_t slipped = 0;  // the throw typed wrong, from 0
    bool everyThrow = false;  // the slip on every throw
    bool offEye = false;      // the slipped facing read off the eye instead
    bool spotsAsBlocks = false;
    bool copied = false;  // facings copied to 0.01, as the game writes them
};

// A throw's entries as the player notes them: the spot's x and z, then
// the hover block's x and z or the facing; whether the crosshair was on
// the eye, and whether the pitch came with the facing.
struct Reading {
    std::vector<std::string> entries;
    bool onEye = true;
    bool pitched = false;
};

inline Reading readingOf(RingWorld& world, Point spot, const Player& player, bool slips) {
    Reading r;
    if (player.errors == Errors::hover) {
        const simulated::Texts t = world.textsFrom(spot);
        r.entries.assign(t.begin(), t.end());
    } else {
        double error = player.aim * world.normal();
        if (player.errors == Errors::aimedPasted || player.errors == Errors::aimedTyped) {
            error = aimedError(world, player.aim);
        } else if (slips && player.offEye) {
            r.onEye = false;
            error = recordedError(world, offEyeCounts);
        } else if (player.errors == Errors::recordedPasted ||
                   player.errors == Errors::recordedTyped) {
            r.onEye = world.uniform(0, 133) < 98;
            error = recordedError(world, r.onEye ? onEyeCounts : offEyeCounts);
        }
        const simulated::FacingTexts t = world.facingTextsFrom(spot, error, player.copied);
        r.entries.assign(t.begin(), t.end());
        r.pitched = player.errors != Errors::recordedTyped &&
                    player.errors != Errors::normalTyped && player.errors != Errors::aimedTyped;
        // Typed without the pitch, nothing says where the crosshair was.
        r.onEye = r.onEye || !r.pitched;
    }
    if (slips && player.slip) {
        player.slip(r.entries, world);
    }
    return r;
}

inline NotedThrow throwOf(RingWorld& world, Point spot, const Player& player, bool slips) {
    const Reading r = readingOf(world, spot, player, slips);
    if (player.errors == Errors::hover) {
        return simulated::noted({r.entries[0], r.entries[1], r.entries[2], r.entries[3]});
    }
    NotedThrow noted =
        simulated::notedFacing({r.entries[0], r.entries[1], r.entries[2]}, player.claimed);
    noted.facing->crosshairOnEye = r.onEye;
    noted.facing->pitchNoted = r.pitched;
    return noted;
}

// A pitch pasted with a facing: on the eye, and one well off it.
inline constexpr const char* onEyePitch = "-31.50";
inline constexpr const char* offEyePitch = "-12.00";

// The same throw as typed into the page's fields.
inline eyeline::ThrowEntries entriesOf(RingWorld& world, Point spot, const Player& player,
                                       bool slips) {
    const Reading r = readingOf(world, spot, player, slips);
    eyeline::ThrowEntries t;
    t.byFacing = player.errors != Errors::hover;
    t.fields[0] = r.entries[0];
    t.fields[1] = r.entries[1];
    if (t.byFacing) {
        t.facing = r.entries[2];
        t.pitch = r.pitched ? (r.onEye ? onEyePitch : offEyePitch) : "";
    } else {
        t.fields[2] = r.entries[2];
        t.fields[3] = r.entries[3];
    }
    return t;
}

constexpr int mostEyes = 10;

struct Stated {
    double chance;
    bool right;
};

struct HuntResult {
    int eyes = 0;
    bool pinned = false;
    bool wrong = false;          // pinned on a chunk that holds no stronghold
    bool advised = true;         // every answer short of a pin said where to throw next
    bool named = false;          // the last answer names the slipped throw, or lists it
    std::vector<Stated> stated;  // the top chunk's chance at every answer that states one
};

// What one answer says, for the hunt to follow: the top chunk and its
// chance where one is stated, whether pinned, where to throw next, and
// whether it names the throw `slipped` or lists it.
struct Step {
    std::optional<eyeline::ChunkChance> top;
    bool pinned = false;
    std::optional<PlanePoint> next;
    bool named = false;
};

// After one throw the page offers spots to either side: the player takes
// the left, the farther walk where the page offers one (after a hover
// block, whose coarser line it serves better).
inline std::optional<PlanePoint> secondSpotOf(const eyeline::HuntAnswer& a) {
    std::optional<PlanePoint> left;
    for (const eyeline::Mark& m : a.marks) {
        if (m.kind == eyeline::MarkKind::farLeft) {
            return m.at;
        }
        left = m.kind == eyeline::MarkKind::left ? std::optional(m.at) : left;
    }
    return left;
}

// What a player reads off the page's answer to follow the hunt: the chance
// counts as stated only where the page states it.
inline Step stepOf(const eyeline::HuntAnswer& a) {
    Step step;
    if (!a.say.chunk.empty() && !a.chunks.empty()) {
        step.top = a.chunks.front();
    }
    step.pinned = a.pin == eyeline::ChunkVerdict::pinned;
    step.next = a.kind == eyeline::AnswerKind::oneThrow ? secondSpotOf(a) : a.next;
    return step;
}

// Plays one hunt: `answer(world, at, slips)` takes the throw made at `at`
// and says the answer to every throw so far.
template <typename Answer>
HuntResult huntWith(RingWorld& world, const Player& player, Answer answer) {
    HuntResult result;
    Point at = world.firstSpot();
    for (int eyes = 1;; ++eyes) {
        const bool slips =
            (player.everyThrow || static_cast<std::size_t>(eyes - 1) == player.slipped) &&
            (player.slip || player.offEye);
        const Step step = answer(world, at, slips);
        result.eyes = eyes;
        if (step.top) {
            result.stated.push_back({step.top->chance, world.holdsStronghold(step.top->chunk)});
        }
        result.named = step.named;
        if (step.pinned) {
            result.pinned = true;
            result.wrong = !step.top || !world.holdsStronghold(step.top->chunk);
            break;
        }
        if (!step.next) {
            result.advised = false;
            break;
        }
        if (eyes >= mostEyes) {
            break;
        }
        at = world.near(*step.next, 3.0);
    }
    return result;
}

// A hunt answered by the chunk hunt itself.
inline HuntResult hunt(RingWorld& world, const Player& player,
                       const eyeline::ChunkOptions& options) {
    std::vector<NotedThrow> throws;
    return huntWith(world, player, [&](RingWorld& w, Point at, bool slips) {
        throws.push_back(throwOf(w, at, player, slips));
        const eyeline::ChunkHunt a = eyeline::chunkHunt(throws, options);
        Step step;
        if (throws.size() >= 3 && !a.top.empty()) {
            step.top = a.top.front();
        }
        step.pinned = a.verdict == eyeline::ChunkVerdict::pinned;
        step.next = a.next;
        step.named = a.suspect == player.slipped || std::find(a.suspects.begin(), a.suspects.end(),
                                                              player.slipped) != a.suspects.end();
        return step;
    });
}

// Calibration bins of the stated chance.
inline const std::array<double, 9> chanceEdges{0.0, 0.1,  0.3,   0.5,      0.7,
                                               0.9, 0.99, 0.999, 1.0000001};

struct Tally {
    int hunts = 0;
    int pinned = 0;
    int wrong = 0;
    int unadvised = 0;
    int named = 0;
    int withinFive = 0;
    double eyes = 0.0;
    std::array<int, chanceEdges.size() - 1> statedIn{};
    std::array<int, chanceEdges.size() - 1> rightIn{};
    std::array<double, chanceEdges.size() - 1> chanceSum{};

    void add(const HuntResult& r) {
        ++hunts;
        pinned += r.pinned ? 1 : 0;
        wrong += r.wrong ? 1 : 0;
        unadvised += r.advised ? 0 : 1;
        named += r.named ? 1 : 0;
        withinFive += r.pinned && r.eyes <= 5 ? 1 : 0;
        eyes += r.eyes;
        for (const Stated& s : r.stated) {
            for (std::size_t b = 0; b + 1 < chanceEdges.size(); ++b) {
                if (s.chance >= chanceEdges[b] && s.chance < chanceEdges[b + 1]) {
                    ++statedIn[b];
                    rightIn[b] += s.right ? 1 : 0;
                    chanceSum[b] += s.chance;
                }
            }
        }
    }

    void add(const Tally& t) {
        hunts += t.hunts;
        pinned += t.pinned;
        wrong += t.wrong;
        unadvised += t.unadvised;
        named += t.named;
        withinFive += t.withinFive;
        eyes += t.eyes;
        for (std::size_t b = 0; b < statedIn.size(); ++b) {
            statedIn[b] += t.statedIn[b];
            rightIn[b] += t.rightIn[b];
            chanceSum[b] += t.chanceSum[b];
        }
    }

    double meanEyes() const { return hunts > 0 ? eyes / hunts : 0.0; }

    void report(const std::string& what) const {
        std::printf(
            "%-44s %5d hunts: %.2f eyes, pinned %5.1f%%, within 5 %5.1f%%, wrong pins %d "
            "(%.2f%%), unadvised %d, slip named %5.1f%%\n",
            what.c_str(), hunts, meanEyes(), 100.0 * pinned / hunts, 100.0 * withinFive / hunts,
            wrong, 100.0 * wrong / hunts, unadvised, 100.0 * named / hunts);
    }

    void reportCalibration() const {
        for (std::size_t b = 0; b < statedIn.size(); ++b) {
            if (statedIn[b] > 0) {
                std::printf("    stated %.3f to %.3f: %6d answers, mean stated %.4f, right %.4f\n",
                            chanceEdges[b], std::min(1.0, chanceEdges[b + 1]), statedIn[b],
                            chanceSum[b] / statedIn[b],
                            static_cast<double>(rightIn[b]) / statedIn[b]);
            }
        }
    }
};

struct Band {
    double nearest;
    double farthest;
};

inline Tally hunts(std::uint64_t seed, int worlds, const Player& player,
                   const eyeline::ChunkOptions& options, Band band, bool corner,
                   double ringShift = 0.0) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(seed);
    Tally tally;
    for (int i = 0; i < worlds; ++i) {
        RingWorld world(engine, corner, band.nearest, band.farthest, player.spotsAsBlocks,
                        ringShift);
        tally.add(hunt(world, player, options));
    }
    return tally;
}

}  // namespace chunks

#endif
