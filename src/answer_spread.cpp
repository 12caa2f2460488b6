#include "answer_spread.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "fixed_draws.hpp"

namespace eyeline {

namespace {

// The same draws every time, on every platform.
class Draws {
  public:
    double within(CoordinateRange r) { return r.low + draws_.unit() * (r.high - r.low); }

  private:
    FixedDraws draws_;
};

struct Ray {
    PlanePoint from;
    PlanePoint toward;  // from the throwing spot to the eye
};

Ray drawRay(const ObservationRanges& o, Draws& draws) {
    const double fromX = draws.within(o.fromX);
    const double fromZ = draws.within(o.fromZ);
    const double eyeX = draws.within(o.eyeX);
    const double eyeZ = draws.within(o.eyeZ);
    return {{fromX, fromZ}, {eyeX - fromX, eyeZ - fromZ}};
}

double crossProduct(PlanePoint a, PlanePoint b) { return a.x * b.z - a.z * b.x; }

// Where two rays cross, when they do so ahead of both starting points.
std::optional<PlanePoint> crossingAhead(const Ray& first, const Ray& second) {
    const double turn = crossProduct(first.toward, second.toward);
    if (turn == 0.0) {
        return std::nullopt;  // parallel
    }
    const PlanePoint between{second.from.x - first.from.x, second.from.z - first.from.z};
    const double alongFirst = crossProduct(between, second.toward) / turn;
    const double alongSecond = crossProduct(between, first.toward) / turn;
    if (!(alongFirst > 0.0 && alongSecond > 0.0)) {
        return std::nullopt;  // behind a thrower, or not a number
    }
    const PlanePoint p{first.from.x + alongFirst * first.toward.x,
                       first.from.z + alongFirst * first.toward.z};
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) {
        return std::nullopt;
    }
    return p;
}

// The draw whose distance is the 9-in-10 one, counting from the nearest.
constexpr std::size_t nineInTenRank = (static_cast<std::size_t>(spreadDraws) * 9 + 9) / 10 - 1;

}  // namespace

CoordinateRange rangeOf(float value, StatedPrecision precision, Reading reading) {
    const double v = value;
    if (precision.wholeBlock) {
        return {v, v + 1.0};
    }
    const double half = reading == Reading::landedAt ? 0.5 : precision.lastDigit / 2.0;
    return {v - half, v + half};
}

AnswerSpread spreadOf(const ObservationRanges& first, const ObservationRanges& second,
                      GroundPoint shown) {
    if (!std::isfinite(shown.x) || !std::isfinite(shown.z)) {
        return {std::nullopt, 1.0, {}};  // no location to measure from
    }
    AnswerSpread spread{std::nullopt, 0.0, {}};
    spread.samples.reserve(spreadSamples);
    // Squared distances from the shown location; a draw that does not cross
    // ahead counts as infinitely far, so it never falls within the distance.
    std::vector<double> squares(spreadDraws, std::numeric_limits<double>::infinity());
    int notAhead = 0;
    Draws draws;
    for (double& square : squares) {
        const Ray firstRay = drawRay(first, draws);
        const Ray secondRay = drawRay(second, draws);
        const auto crossing = crossingAhead(firstRay, secondRay);
        if (!crossing) {
            ++notAhead;
            continue;
        }
        const double dx = crossing->x - double{shown.x};
        const double dz = crossing->z - double{shown.z};
        square = dx * dx + dz * dz;
        if (spread.samples.size() < spreadSamples) {
            spread.samples.push_back(*crossing);
        }
    }
    spread.notAheadShare = static_cast<double>(notAhead) / spreadDraws;
    if (notAhead * 10 > spreadDraws) {
        return spread;
    }
    const auto rank = squares.begin() + static_cast<std::ptrdiff_t>(nineInTenRank);
    std::nth_element(squares.begin(), rank, squares.end());
    const double distance = std::ceil(std::sqrt(*rank));
    if (std::isfinite(distance)) {  // else too far for a double: nothing pinned down
        spread.nineInTen = distance;
    }
    return spread;
}

bool liesBehind(GroundPoint location, const Observation& o) {
    const double aheadX = double{o.landedAt.x} - double{o.thrownFrom.x};
    const double aheadZ = double{o.landedAt.z} - double{o.thrownFrom.z};
    const double toX = double{location.x} - double{o.thrownFrom.x};
    const double toZ = double{location.z} - double{o.thrownFrom.z};
    return toX * aheadX + toZ * aheadZ < 0.0;
}

}  // namespace eyeline
