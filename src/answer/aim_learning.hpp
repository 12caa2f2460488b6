#ifndef EYELINE_AIM_LEARNING_HPP
#define EYELINE_AIM_LEARNING_HPP

// The player's own aim, learned from hunts whose stronghold was found where
// it was pinned: how far off each facing was from the chunk found, and what
// the last of those errors say of the aims the page offers. No input, no
// output: the page keeps the errors, in the browser alone.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "hunt_answer.hpp"

namespace eyeline {

// How far off one facing was: the facing minus the bearing from its spot to
// the target block of the chunk found, in degrees, in [-180, 180).
struct AimError {
    // The throw's place on the page, from 0.
    std::size_t throwIndex;
    double degrees;
};

// Each facing's error in a pinned `answer` to `entries`, its chunk taken as
// found. None for a throw noted by its hover block, which carries no aim;
// for the throw the answer leaves out as a slip, which says nothing of the
// aim; or for one whose pitch was off the eye, so not aimed at it. None at
// all unless pinned.
std::vector<AimError> aimErrors(const HuntEntries& entries, const HuntAnswer& answer);

// The errors a page keeps, the newest, and how many it takes to tell an aim.
inline constexpr std::size_t keptAimErrors = 50;
inline constexpr std::size_t aimErrorsToTell = 10;

struct LearnedAim {
    // How far off the throws have been; or, with too few errors kept, how
    // many more it takes; empty with none.
    std::string said;
    // The aim offered, as the address writes it after :aim ("0.1"); empty
    // for not sure, where no aim offered fits; none with too few errors.
    std::optional<std::string> offer;
    // Which aim fits, in words; empty with no offer.
    std::string offerSaid;
};

// What the errors kept say, in degrees off either way, the newest last:
// only the last keptAimErrors count.
LearnedAim learnedAim(const std::vector<double>& errors);

}  // namespace eyeline

#endif
