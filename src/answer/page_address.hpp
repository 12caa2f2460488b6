#ifndef EYELINE_PAGE_ADDRESS_HPP
#define EYELINE_PAGE_ADDRESS_HPP

// The page keeps its entries in its address's fragment, so that a link
// opens with the same throws:
//
//     #100/200/110/193/900/400/@-30.1,-31.6/:steady
//
// Entries are separated by raw slashes and percent-encoded, so that an
// entry's own slash or comma is %2F or %2C. A throw noted by its hover
// block takes four entries in the fields' order: its spot's x and z, its
// hover block's x and z. One noted by its facing takes three: x, z and the
// facing marked by a raw @, with the pitch that came with it, if any,
// after a raw comma. After the throws come the options, in any order:
// :aim0.3, :aim0.1, :aim0.03 or :aim0.01 claims an aim (not sure without
// one; :steady, written before, is :aim0.1), :before1.19 or :from1.19 says
// the game's version (not sure without either), :anywhere says the world
// places its strongholds otherwise than in the game's rings. An entry
// that does not decode (a stray %) stands as it is, and is refused as any
// other letter is. The page shows at least two throws and at most
// maxThrows; entries past those are left out. No input, no output.

#include <optional>
#include <string_view>
#include <vector>

#include "hunt_answer.hpp"

namespace eyeline {

// Whether `bytes` are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

// The entries an address gives, with or without its #: an empty one for
// none.
HuntEntries entriesOfAddress(std::string_view address);

// The aim, in degrees, that an option entry claims (`:aim0.03`, 0.03);
// none for any other entry.
std::optional<double> aimOfOption(std::string_view entry);

// An aim a player may claim: as the address writes it after :aim ("0.03"),
// and in degrees.
struct AimOption {
    std::string_view name;
    double degrees;
};
// Every one, coarsest first.
std::vector<AimOption> aimOptions();

}  // namespace eyeline

#endif
