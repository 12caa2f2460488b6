#ifndef EYELINE_WATCH_SESSION_HPP
#define EYELINE_WATCH_SESSION_HPP

// One player's hunt as made from copied lines: the throws in order, where
// the player last said they stand, and the answer to the throws, the same
// record eyeline-hunt writes for the same page address. No input, no
// output: the clipboard and the server feed it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "copied_line.hpp"
#include "hunt_answer.hpp"

namespace eyeline {

// After a pin, a throw made farther than this from the pinned spot, in
// blocks, is the start of a hunt for another stronghold: no two lie
// within some thousand blocks of each other, and a throw near the pin is
// one made to check it.
inline constexpr double newHuntDistance = 500.0;

// The most bytes of a page address taken as the hunt: twenty throws typed
// with every decimal fit several times over.
inline constexpr std::size_t longestHuntAddress = 4096;

// Whether `text` is a page address that can be the hunt: a # and entries
// of printable ASCII (the page percent-encodes the rest), no longer than
// longestHuntAddress, with options only of letters, digits and points,
// and no more throws than the page keeps.
bool isHuntAddress(std::string_view text);

// A throw copied this close to the newest throw's spot, in blocks, is that
// throw copied again (the crosshair put back on the eye), not a new one.
inline constexpr double recopyDistance = 1.0;

// How many hunts Undo can go back to, after New hunt or a far copy.
inline constexpr std::size_t huntsKept = 8;

// Said after a throw past the page's twenty, until the hunt changes.
inline constexpr const char* fullHuntNote =
    "This hunt holds 20 throws, the most the page shows: that copy was not taken. Undo, or "
    "start a new hunt.";

// Said while the hunt is one that a far copy started.
inline constexpr const char* newHuntByCopyNote =
    "A new hunt: this throw was copied more than 500 blocks from the pinned stronghold. Undo "
    "brings the pinned hunt back.";

class WatchSession {
  public:
    // `options`: the page address's options that every answer carries,
    // such as ":from1.19", in the address's order.
    explicit WatchSession(std::vector<std::string> options = {});

    // Takes what was copied: true when it changed the hunt or where the
    // player stands. A text that tells nothing, the same text as the last
    // one taken, and a throw past the page's twenty are not taken. A throw
    // from the newest throw's spot replaces it; one far from a pin starts
    // a new hunt, the pinned one kept for Undo.
    bool takeCopy(std::string_view clipboard);
    // Drops the last throw; the first throw of a hunt that a far copy
    // started, or an empty hunt, gives way to the hunt before it. True
    // when anything changed.
    bool undo();
    // Starts a new hunt, the old one kept for Undo: true when there was
    // anything to forget.
    bool reset();
    // Takes the page's address as the hunt: its throws in place of those
    // copied, and its options (the game's version, the aim), which copies
    // and new hunts then keep. Where the player stands is kept. True when
    // the hunt changed; false for the same hunt, or for what is no address.
    bool takeAddress(std::string_view address);

    // The page address of the throws, with its #.
    const std::string& address() const { return address_; }
    // The answer to that address, as one line of JSON: eyeline-hunt's
    // record with the address and where the player stands added.
    const std::string& recordLine() const { return recordLine_; }
    std::size_t throwCount() const { return hunt_.throws.size(); }

    // Whether the hunt was started by a far copy after a pin.
    bool startedByCopy() const { return hunt_.startedByCopy; }

  private:
    struct Hunt {
        std::vector<CopiedPosition> throws;
        bool startedByCopy = false;
    };

    void answerAgain();
    // Takes a copied throw into the hunt: false when nothing changed.
    bool takeThrow(const CopiedPosition& copy);
    bool isFarFromPin(const CopiedPosition& copy) const;
    bool isRecopy(const CopiedPosition& copy) const;
    void keepForUndo();
    bool goBackAHunt();

    Hunt hunt_;
    // Hunts left by New hunt or a far copy, the latest last.
    std::vector<Hunt> earlier_;
    std::optional<CopiedPosition> standing_;
    std::vector<std::string> options_;
    std::string lastCopy_;
    // Whether the last copy was a throw refused for want of room.
    bool refusedAThrow_ = false;
    HuntAnswer answer_;
    std::string address_;
    std::string recordLine_;
};

}  // namespace eyeline

#endif
