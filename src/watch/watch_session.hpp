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

class WatchSession {
  public:
    WatchSession();

    // Takes what was copied: true when it changed the hunt or where the
    // player stands. A text that tells nothing, the same text as the last
    // one taken, and a throw past the page's twenty are not taken.
    bool takeCopy(std::string_view clipboard);
    // Drops the last throw: true when there was one.
    bool undo();
    // Starts a new hunt: true when there was anything to forget.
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
    std::size_t throwCount() const { return throws_.size(); }

  private:
    void answerAgain();
    bool isFarFromPin(const CopiedPosition& copy) const;

    std::vector<CopiedPosition> throws_;
    // The address's option entries, each with its colon, as the page wrote them.
    std::vector<std::string> options_;
    std::optional<CopiedPosition> standing_;
    std::string lastCopy_;
    HuntAnswer answer_;
    std::string address_;
    std::string recordLine_;
};

}  // namespace eyeline

#endif
