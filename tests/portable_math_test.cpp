// The portable exp, normal distribution, atan2 and sine and cosine, against
// the C++ library's, and at the edges where a careless version goes wrong.

#include "portable_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double pi = 3.14159265358979323846;

void expectLikeTheLibrary(double x, double z, double y, double across, double degrees) {
    EXPECT_NEAR(eyeline::portableExp(x) / std::exp(x), 1.0, 1e-14) << x;
    EXPECT_NEAR(eyeline::normalBelow(z), std::erfc(-z / std::sqrt(2.0)) / 2.0, 1e-7) << z;
    EXPECT_NEAR(eyeline::portableAtan2Degrees(y, across), std::atan2(y, across) * 180.0 / pi,
                1e-12);
    const eyeline::SineCosine sc = eyeline::portableSineCosineDegrees(degrees);
    EXPECT_NEAR(sc.sine, std::sin(degrees * pi / 180.0), 1e-14) << degrees;
    EXPECT_NEAR(sc.cosine, std::cos(degrees * pi / 180.0), 1e-14) << degrees;
}

TEST(PortableMath, AgreesWithTheLibraryEverywhere) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same values every run
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 100000; ++i) {
        const double x = 700.0 * unit(engine);
        const double z = 9.0 * unit(engine);
        const double y = 3000.0 * unit(engine);
        const double across = 3000.0 * unit(engine);
        expectLikeTheLibrary(x, z, y, across, 1000.0 * unit(engine));
    }
}

TEST(PortableMath, HoldsAtTheEdges) {
    EXPECT_EQ(eyeline::portableExp(0.0), 1.0);
    EXPECT_EQ(eyeline::portableExp(-800.0), 0.0);
    EXPECT_EQ(eyeline::portableExp(800.0), HUGE_VAL);
    EXPECT_NEAR(eyeline::normalBelow(0.0), 0.5, 1e-9);
    EXPECT_EQ(eyeline::normalBelow(-40.0), 0.0);
    EXPECT_EQ(eyeline::normalBelow(40.0), 1.0);
}

TEST(PortableMath, TurnsAtTheAxesExactly) {
    // Every axis and the half-turn, which is 180, never -180, for +0 and -0.
    struct {
        double y;
        double x;
        double degrees;
    } const axes[] = {{0, 0, 0},       {0, 1, 0},    {1, 0, 90}, {0, -1, 180},
                      {-0.0, -1, 180}, {-1, 0, -90}, {1, 1, 45}, {-1, -1, -135}};
    for (const auto& a : axes) {
        EXPECT_NEAR(eyeline::portableAtan2Degrees(a.y, a.x), a.degrees, 1e-13) << a.y << " " << a.x;
    }
    // Whole quarter turns are exact.
    for (const double quarter : {-360.0, -270.0, -180.0, -90.0, 0.0, 90.0, 180.0, 270.0, 360.0}) {
        const eyeline::SineCosine sc = eyeline::portableSineCosineDegrees(quarter);
        EXPECT_EQ(std::fabs(sc.sine) + std::fabs(sc.cosine), 1.0) << quarter;
    }
}

}  // namespace
