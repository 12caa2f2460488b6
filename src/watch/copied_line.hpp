#ifndef EYELINE_COPIED_LINE_HPP
#define EYELINE_COPIED_LINE_HPP

// The line the game's copy-position key puts on the clipboard:
//
//     /execute in <namespace>:<dimension> run tp @s x y z yaw pitch
//
// (older versions write the two angles with one decimal), read as what it
// tells the hunt. Anything else on the clipboard tells nothing. No input,
// no output, no state.

#include <optional>
#include <string>
#include <string_view>

namespace eyeline {

// Pitch bounds, in degrees (negative is looking up). The page weighs a
// facing read with the pitch in -33.5 to -29.5 as read on the hovering
// eye, and one read off that band as a coarser throw; both are throws, as
// long as the player looks up at an eye. A copy made looking steeply down
// says where the player stands. Between the two the copy is neither, and
// tells nothing.
inline constexpr double highestThrowPitch = -10.0;
inline constexpr double lowestStandingPitch = 60.0;

// The longest clipboard text read at all: a copied line is under 120
// characters.
inline constexpr std::size_t longestCopiedLine = 256;

enum class CopyKind {
    // In the overworld, looking up at an eye: a throw noted by facing.
    eyeThrow,
    // In the overworld, looking steeply down: where the player stands.
    standing,
    // In the Nether, at any pitch: where the player stands there.
    nether,
};

// What a copied line tells, its numbers as copied.
struct CopiedPosition {
    CopyKind kind = CopyKind::eyeThrow;
    std::string x;
    std::string z;
    // The facing (yaw) as copied: it counts whole turns, 466.30 for 106.30.
    std::string facing;
    std::string pitch;
    // x and z as numbers, within the world's edge.
    double xValue = 0.0;
    double zValue = 0.0;
    // A throw typed into the page instead: its entries in the page's
    // address as the page wrote them, a throw noted by hover block too.
    std::string pageEntries;
};

// What `clipboard` tells, or nothing: text that is not such a line, a
// number in another form (nan, 1e400, 0x10), a position beyond the world's
// edge, a pitch past straight up or down, another dimension, or a pitch
// between a throw's and a look down.
std::optional<CopiedPosition> readCopiedLine(std::string_view clipboard);

}  // namespace eyeline

#endif
