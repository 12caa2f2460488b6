// Copied facings of any number of turns read as the F3 screen shows them,
// to the same float as the facing typed off the screen.

#include "facing_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "coordinate_text.hpp"

namespace {

using eyeline::FacingStatus;

std::uint32_t bitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST(FacingAsShown, TakesWholeTurnsOffTheDecimalText) {
    struct {
        const char* entry;
        const char* shown;
        std::uint32_t bits;  // of the shown text's float
    } const cases[] = {
        {"106.30", "106.30", 0x42D4999AU},
        {"466.30", "106.30", 0x42D4999AU},
        {"-3600.50", "-0.50", 0xBF000000U},
        {"-466.3", "-106.3", 0xC2D4999AU},
        // Past half a turn the other way round is shorter.
        {"200", "-160", 0xC3200000U},
        {"359.99", "-0.01", 0xBC23D70AU},
        {"-190.25", "169.75", 0x4329C000U},
        {"540", "180", 0x43340000U},
        {"180.01", "-179.99", 0xC333FD71U},
        {"720", "0", 0x00000000U},
        // Exponents and signs as the console reads them.
        {"4.663e2", "106.3", 0x42D4999AU},
        {"+46630e-2", "106.30", 0x42D4999AU},
        // Within half a turn the entry stands as typed.
        {"-180", "-180", 0xC3340000U},
        {"12.5", "12.5", 0x41480000U},
        {"131071.99", "31.99", 0x41FFEB85U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const eyeline::ShownFacing shown = eyeline::facingAsShown(c.entry);
        ASSERT_EQ(shown.status, FacingStatus::shown);
        EXPECT_EQ(shown.text, c.shown);
        const std::optional<float> value = eyeline::readCoordinate(shown.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(bitsOf(*value), c.bits);
    }
}

TEST(FacingAsShown, RefusesWhatIsNoNumberOrHasLostItsHundredths) {
    struct {
        const char* entry;
        FacingStatus status;
    } const cases[] = {
        {"", FacingStatus::notANumber},         {"nan", FacingStatus::notANumber},
        {"1e400", FacingStatus::notANumber},    {"106,30", FacingStatus::notANumber},
        {"131072", FacingStatus::tooManyTurns}, {"-131072.5", FacingStatus::tooManyTurns},
        {"1e30", FacingStatus::tooManyTurns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(eyeline::facingAsShown(c.entry).status, c.status);
        EXPECT_TRUE(eyeline::facingAsShown(c.entry).text.empty());
    }
}

}  // namespace
