#ifndef EYELINE_NEXT_THROW_HPP
#define EYELINE_NEXT_THROW_HPP

// Where to throw the next eye so that it tells most: a place to walk to,
// not a rule of thumb. The rules come from simulated worlds, where a player
// who follows them pins the stronghold to a chunk with few eyes. No input,
// no output.

#include <optional>
#include <vector>

#include "entry_ranges.hpp"
#include "noted_throw.hpp"

namespace eyeline {

// Turning from where the first eye flew and walking on before the second
// throw: the plain choice, and the longer walk that spends fewer eyes on
// average, most of all when the stronghold is far or the spots are typed
// as whole blocks. A walk this long gives the two sight lines a base wide
// enough to cross well even 3,000 blocks out; turning only a little, it is
// mostly on the way there. After a facing, the page offers the plain
// choice alone.
inline constexpr double secondTurn = 30.0;
inline constexpr double secondWalk = 600.0;
inline constexpr double secondTurnFar = 30.0;
inline constexpr double secondWalkFar = 1000.0;

// When two throws or more cannot pin the stronghold down, turning from the
// last eye's flight and walking on, to the side away from the throw
// before; after a facing, whose line is finer, a shorter walk.
inline constexpr double widerTurn = 70.0;
inline constexpr double widerWalk = 300.0;
inline constexpr double widerWalkByFacing = 150.0;

// The farthest walk to a spot beside the region: where the region's nearer
// part lies farther, its sight lines are too near parallel to say where
// along them the stronghold is, and a throw from farther aside (widerSpot)
// tells more at a walk that fits. Beside a region 2,000 to 3,000 blocks
// out, the walk is at most about 1,800 blocks.
inline constexpr double farthestWalkBeside = 2000.0;

// After two throws or more, the next is thrown from beside the region
// where the stronghold may be, looking across its length: besideShare of
// the 9-in-10 distance out to the side, but no nearer than nearestBeside
// (nearestBesideByFacing after a facing) and no farther than
// fartherBeside; and beside the part of the region nearer the player, by
// nearEndShare of the 9-in-10 distance (at most half the way there).
inline constexpr double besideShare = 0.3;
inline constexpr double nearestBeside = 60.0;
inline constexpr double nearestBesideByFacing = 150.0;
inline constexpr double fartherBeside = 300.0;
inline constexpr double nearEndShare = 0.6;

// Where the player may throw the second eye after the first: the turn to
// the left and to the right of where the eye flew, then the walk, for
// secondTurn and `walk` (secondWalk) and for secondTurnFar and
// secondWalkFar.
struct SecondSpots {
    PlanePoint left;
    PlanePoint right;
    PlanePoint farLeft;
    PlanePoint farRight;
    double walk;
};

SecondSpots secondSpots(const NotedThrow& first);

// Where the stronghold may be, as the rules of the next spot need it: the
// region's mean, the distance from it that holds 9 in 10 of it (whole
// blocks), and the unit direction in which the region is longest, where a
// new sight line across it tells most.
struct RegionSummary {
    PlanePoint at{};
    double nineInTen = 0.0;
    PlanePoint longest{1.0, 0.0};
};

// Where to throw next, given every throw so far (the last is where the
// player stands) and the region they bound: beside the region's nearer
// part, on the player's side of it, looking across its length, no nearer
// than `nearest` beside it.
PlanePoint nextSpot(const std::vector<NotedThrow>& throws, const RegionSummary& region,
                    double nearest);

// Where to throw next to confirm a pin that rests on one throw's sight line
// alone: beside the pinned point, looking across the region that the
// other throws bound (`others`), or across the way to the pin when they
// bound nothing; nearestBeside or nearestBesideByFacing out. `throws` as
// for nextSpot.
PlanePoint confirmingSpot(const std::vector<NotedThrow>& throws, PlanePoint pin,
                          const std::optional<RegionSummary>& others);

// Where to throw next when two throws or more do not pin the stronghold
// down (their sight lines too near parallel): turned widerTurn from the
// last eye's flight and widerWalk on (widerWalkByFacing after a facing), to
// the side away from the throw before, which widens the gap between the
// lines.
PlanePoint widerSpot(const std::vector<NotedThrow>& throws);

// Two candidates whose scores lie within this share of each other score
// alike, and a fixed rule picks between them: never the last bits of the
// scores, which differ between platforms (32-bit x86 keeps extra bits in
// its registers).
inline constexpr double tieMargin = 1e-9;

// Whether `a` lies above `b` by more than tieMargin of the larger
// magnitude: relative, for weights whose scale means nothing.
bool clearlyAbove(double a, double b);

// The fixed rule between two candidates that score alike: the one farther
// south (greater z), or where their z are alike too, farther east
// (greater x).
PlanePoint preferredOf(PlanePoint a, PlanePoint b);

// Of two spots, the one nearer `to`, and the one farther from it; of two
// alike, the one preferredOf picks.
PlanePoint nearerOf(PlanePoint a, PlanePoint b, PlanePoint to);
PlanePoint fartherOf(PlanePoint a, PlanePoint b, PlanePoint to);

// The middle of a throw's spot box: where the player stood, as well as it
// is known.
PlanePoint spotOf(const ObservationRanges& noted);

}  // namespace eyeline

#endif
