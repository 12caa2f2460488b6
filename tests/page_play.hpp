// A simulated player at the page: each throw typed into its fields as text,
// and the page's own answer (hunt_answer.hpp) read back, so that the
// simulations follow exactly the advice the page shows.

#ifndef EYELINE_TESTS_PAGE_PLAY_HPP
#define EYELINE_TESTS_PAGE_PLAY_HPP

#include <optional>
#include <string>

#include "hunt_answer.hpp"
#include "simulated_world.hpp"

namespace simulated {

inline eyeline::ThrowEntries hoverEntries(const Texts& texts) {
    eyeline::ThrowEntries t;
    t.fields = texts;
    return t;
}

// A throw noted by facing, with the pitch pasted with it (empty for a
// facing typed by hand).
inline eyeline::ThrowEntries facingEntries(const FacingTexts& texts,
                                           const std::string& pitch = "") {
    eyeline::ThrowEntries t;
    t.byFacing = true;
    t.fields[0] = texts[0];
    t.fields[1] = texts[1];
    t.facing = texts[2];
    t.pitch = pitch;
    return t;
}

// A mark of the answer's kind, if it has one.
inline std::optional<PlanePoint> markOf(const eyeline::HuntAnswer& answer, eyeline::MarkKind kind) {
    for (const eyeline::Mark& mark : answer.marks) {
        if (mark.kind == kind) {
            return mark.at;
        }
    }
    return std::nullopt;
}

// What a located answer says: where, and within what distance.
struct Said {
    PlanePoint at;
    double nineInTen;
};

inline std::optional<Said> saidOf(const eyeline::HuntAnswer& answer) {
    const std::optional<PlanePoint> at = markOf(answer, eyeline::MarkKind::estimate);
    if (!at || !answer.radius) {
        return std::nullopt;
    }
    return Said{*at, *answer.radius};
}

}  // namespace simulated

#endif
