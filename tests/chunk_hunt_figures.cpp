// The chunk answer's figures in simulated worlds, for the README: mean
// eyes, pins within five eyes far out, wrong pins for honest, real-play
// and slipped players, calibration, the pin's threshold, the version and
// the prior. Too long for the tests: run by hand,
//   chunk_hunt_figures [worlds] [table...]
// with the tables honest, real, slipped, version, steady, threshold, prior,
// wrongring (and facings and hovers, a few rows for trying the guide;
// anatomy, each hunt's chances throw by throw).

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "chunk_players.hpp"

namespace {

using chunks::Band;
using chunks::Errors;
using chunks::Player;
using chunks::Tally;
using eyeline::ChunkOptions;
using eyeline::GameVersion;

// Hunts from 300 to 2,000 blocks out; `row` plays every table at this band unless told otherwise.
constexpr Band nearBand{300.0, 2000.0};
constexpr Band farBand{2000.0, 3000.0};

// The number of worlds a row plays, set from the first argument in `main` and read by `row` and
// every table; `slipped` lowers it for a while and puts it back.
int worlds = 300;

// Plays `worlds` hunts and prints their report. The tally is returned so a table can add rows
// together and judge their calibration as one.
Tally row(const char* name, std::uint64_t seed, const Player& player,
          const ChunkOptions& options = {}, Band band = nearBand, bool corner = true) {
    const Tally t = chunks::hunts(seed, worlds, player, options, band, corner);
    t.report(name);
    return t;
}

// The true aim and the claimed aim are set apart so that `steady` can claim an aim the player does
// not throw at.
Player facing(double aim, double claimed) {
    Player p;
    p.errors = Errors::normal;
    p.aim = aim;
    p.claimed = claimed;
    return p;
}

// Only the first four rows go into `all`, so the calibration it prints leaves out the typed row
// and both far-band rows, which are only reported.
void honest(const ChunkOptions& options) {
    Player hover;
    Player blocks;
    blocks.spotsAsBlocks = true;
    Tally all;
    all.add(row("hover, spots with decimals", 101, hover, options));
    all.add(row("hover, spots as blocks", 102, blocks, options));
    all.add(row("facings at 0.3", 103, facing(0.3, 0.3), options));
    all.add(row("facings at 0.1, steady", 104, facing(0.1, 0.1), options));
    Player typed = facing(0.3, 0.3);
    typed.errors = Errors::normalTyped;
    // Its tally is thrown away, so typed facings do not count toward the honest calibration.
    row("facings at 0.3, typed without the pitch", 107, typed, options);
    row("hover, 2,000 to 3,000 blocks", 105, hover, options, farBand);
    row("hover as blocks, 2,000 to 3,000 blocks", 106, blocks, options, farBand);
    std::printf("  calibration, honest:\n");
    all.reportCalibration();
}

// Its calibration covers recorded errors only, pasted and typed together.
void real(const ChunkOptions& options) {
    Player pasted;
    pasted.errors = Errors::recordedPasted;
    Player typed;
    typed.errors = Errors::recordedTyped;
    Tally all;
    all.add(row("recorded errors, pasted with the pitch", 201, pasted, options));
    all.add(row("recorded errors, typed", 202, typed, options));
    std::printf("  calibration, recorded errors:\n");
    all.reportCalibration();
}

// Each kind is played on hover blocks, on facings or on both, as its two flags say. Every pairing
// is split over three slipped throws, each given a third of the worlds: with 300 worlds, 100 each;
// with 100, 33 each and 99 in all.
void slipped(const ChunkOptions& options) {
    struct Kind {
        const char* name;
        chunks::Slip slip;
        bool hover;
        bool facing;
    };
    const Kind kinds[] = {
        {"block x sign lost", chunks::signLost(2), true, false},
        {"block z sign lost", chunks::signLost(3), true, false},
        {"facing sign lost", chunks::signLost(2), false, true},
        {"spot x sign lost", chunks::signLost(0), true, true},
        {"spot z sign lost", chunks::signLost(1), true, true},
        {"x and z swapped", chunks::swapped, true, true},
        {"one digit wrong", chunks::digitWrong, true, true},
    };
    // Each use increments this before reading it, so the first seed is 301 and no two hunts in
    // this table share one.
    std::uint64_t seed = 300;
    Tally all;
    for (const Kind& kind : kinds) {
        for (const bool byFacing : {false, true}) {
            if (!(byFacing ? kind.facing : kind.hover)) {
                continue;
            }
            Tally k;
            // Indices 1 to 3, read the way the tests name them: the second to the fourth throw,
            // never the first.
            for (const std::size_t slippedThrow : {1U, 2U, 3U}) {
                Player p = byFacing ? facing(0.3, 0.3) : Player{};
                p.slip = kind.slip;
                p.slipped = slippedThrow;
                // `worlds` is global and read by later rows, so it has to be restored after each
                // third.
                const int saved = worlds;
                worlds = saved / 3;
                // Called directly rather than through `row`, so each third is not reported on its
                // own; only the kind's sum is.
                k.add(chunks::hunts(++seed, worlds, p, options, nearBand, true));
                worlds = saved;
            }
            k.report(std::string(kind.name) + (byFacing ? ", facings" : ", blocks"));
            all.add(k);
        }
    }
    for (const bool byFacing : {false, true}) {
        Player p = byFacing ? facing(0.3, 0.3) : Player{};
        p.slip = chunks::decimalsDropped;
        // With `everyThrow` the slip lands on every throw, so no slipped index is set.
        p.everyThrow = true;
        all.add(row(byFacing ? "decimals dropped, facings" : "decimals dropped, blocks", ++seed, p,
                    options));
    }
    Player offEye = facing(0.3, 0.3);
    offEye.offEye = true;
    // Index 2 is the third throw, as the row's name says.
    offEye.slipped = 2;
    all.add(row("third facing read off the eye", ++seed, offEye, options));
    std::printf("  calibration, slipped:\n");
    all.reportCalibration();
}

// Uses its own options, never the PIN settings. Each world kind is played with each version
// setting, so both wrong settings are covered.
void versions() {
    for (const bool corner : {false, true}) {
        for (const GameVersion v :
             {GameVersion::before119, GameVersion::from119, GameVersion::notSure}) {
            ChunkOptions options;
            options.version = v;
            // Indexed by the value of `v`, so these names have to keep the order of GameVersion's
            // values.
            const char* names[] = {"set before 1.19", "set from 1.19", "not sure"};
            const std::string name =
                std::string(corner ? "world from 1.19, " : "world before 1.19, ") +
                names[static_cast<int>(v)];
            // The seed depends only on the world kind and the player, not on the version setting,
            // so the three settings play from the same seed.
            row((name + ", facings 0.1").c_str(), corner ? 401 : 402, facing(0.1, 0.1), options,
                nearBand, corner);
            row((name + ", hover").c_str(), corner ? 403 : 404, Player{}, options, nearBand,
                corner);
        }
    }
}

// The first row claims an aim finer than the player throws at, and the last claims one coarser
// than the player's own.
void steady() {
    row("quick aim 0.3 claimed steady 0.1", 501, facing(0.3, 0.1));
    row("steady aim 0.1 claimed steady", 502, facing(0.1, 0.1));
    row("steady aim 0.1 left at the default 0.3", 503, facing(0.1, 0.3));
}

void thresholds() {
    // Both pin chances get the same value here, and these options override any PIN or PIN3 given.
    for (const double p : {0.95, 0.99, 0.999}) {
        ChunkOptions options;
        options.pinChance = p;
        options.pinChanceOfThree = p;
        std::printf("pin at %.3f\n", p);
        Player pasted;
        pasted.errors = Errors::recordedPasted;
        Player typed;
        typed.errors = Errors::recordedTyped;
        row("  hover", 601, Player{}, options);
        row("  facings at 0.3", 602, facing(0.3, 0.3), options);
        row("  recorded errors, pasted", 603, pasted, options);
        row("  recorded errors, typed", 604, typed, options);
    }
}

// The ring prior in a world whose rings lie half a ring's step outward,
// between the prior's rings.
void wrongRings() {
    ChunkOptions options;
    options.prior = eyeline::PriorShape::rings;
    Player pasted;
    pasted.errors = Errors::recordedPasted;
    const struct {
        const char* name;
        Player player;
        std::uint64_t seed;
    } rows[] = {{"hover", Player{}, 711},
                {"facings at 0.1", facing(0.1, 0.1), 712},
                {"recorded errors, pasted", pasted, 713}};
    for (const auto& r : rows) {
        for (const auto shape : {eyeline::PriorShape::bounded, eyeline::PriorShape::rings}) {
            options.prior = shape;
            // 96 chunks outward, half a ring's step, with the same seed for both priors so they
            // can be compared on the same start.
            const Tally t = chunks::hunts(r.seed, worlds, r.player, options, nearBand, true, 96.0);
            t.report(std::string("rings moved 96 chunks, ") +
                     (shape == eyeline::PriorShape::rings ? "ring prior, " : "bounded, ") + r.name);
        }
    }
}

void priors() {
    // Unlike `wrongRings`, these worlds are not shifted, so this shows what each prior costs when
    // the rings are where the game puts them.
    for (const auto shape : {eyeline::PriorShape::bounded, eyeline::PriorShape::rings}) {
        ChunkOptions options;
        options.prior = shape;
        std::printf("%s prior\n", shape == eyeline::PriorShape::bounded ? "bounded" : "ring");
        Player pasted;
        pasted.errors = Errors::recordedPasted;
        row("  hover", 701, Player{}, options);
        row("  facings at 0.1", 702, facing(0.1, 0.1), options);
        row("  recorded errors, pasted", 703, pasted, options);
    }
}

// Where the eyes go: for each hunt, the throws at which the top chunk
// first reached the pin's chance and at which it was pinned.
void anatomy(const Player& player, const char* name) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(801);
    // One engine seeded once, so each world after the first follows from what the ones before
    // drew.
    std::printf("%s\n", name);
    for (int i = 0; i < worlds; ++i) {
        chunks::RingWorld world(engine, true, nearBand.nearest, nearBand.farthest);
        std::vector<eyeline::NotedThrow> throws;
        simulated::Point at = world.firstSpot();
        std::string line;
        // Capped at `chunks::mostEyes` throws. Each pass recomputes the answer from every throw so
        // far with default options.
        while (static_cast<int>(throws.size()) < chunks::mostEyes) {
            throws.push_back(chunks::throwOf(world, at, player, false));
            const eyeline::ChunkHunt a = eyeline::chunkHunt(throws, {});
            char text[80];
            // Prints 0 when there is no top chunk, then a letter picked by the value of the
            // verdict.
            std::snprintf(text, sizeof text, " %.3f%c", a.top.empty() ? 0.0 : a.top.front().chance,
                          "NPUO"[static_cast<int>(a.verdict)]);
            line += text;
            // Stops at the pin, or when the answer gives no next spot to throw from.
            if (a.verdict == eyeline::ChunkVerdict::pinned || !a.next) {
                break;
            }
            at = world.near(*a.next, 3.0);
        }
        std::printf("  %5.0f:%s\n", world.firstDistance(), line.c_str());
    }
}

}  // namespace

// Flags: `PIN` and `PIN3` from the environment, then the world count, then table names.
int main(int argc, char** argv) {
    // PIN=p sets the pin's chance from four throws on and PIN3 with three,
    // for the tables of honest, real-play and slipped players and the rows
    // for the guide: how their defaults were chosen.
    ChunkOptions chosen;
    const struct {
        const char* name;
        double* value;
    } settings[] = {{"PIN", &chosen.pinChance}, {"PIN3", &chosen.pinChanceOfThree}};
    for (const auto& setting : settings) {
        // Parsed with `atof`, so a value that is not a number sets the chance to 0.
        if (const char* value = std::getenv(setting.name)) {
            *setting.value = std::atof(value);
            std::printf("%s=%s\n", setting.name, value);
        }
    }
    if (argc > 1) {
        // Parsed with `atoi`, so an argument that is not a number gives 0 worlds.
        worlds = std::atoi(argv[1]);
    }
    // The `min` keeps the start of the range from passing its end when no arguments are given:
    // with argc 1 it runs from argv+1 to argv+1, which is empty.
    std::vector<std::string> tables(argv + std::min(argc, 2), argv + argc);
    if (tables.empty()) {
        // The default list leaves out facings, hovers and anatomy, which run only when named.
        tables = {"honest", "real",      "slipped", "version",
                  "steady", "threshold", "prior",   "wrongring"};
    }
    for (const std::string& t : tables) {
        std::printf("== %s, %d worlds a row\n", t.c_str(), worlds);
        if (t == "honest") {
            honest(chosen);
        } else if (t == "real") {
            real(chosen);
        } else if (t == "slipped") {
            slipped(chosen);
        } else if (t == "version") {
            versions();
        } else if (t == "steady") {
            steady();
        } else if (t == "threshold") {
            thresholds();
        } else if (t == "facings") {
            // The honest table's facing rows and a real-play one, for trying
            // the guide.
            row("facings at 0.3", 103, facing(0.3, 0.3), chosen);
            row("facings at 0.1, steady", 104, facing(0.1, 0.1), chosen);
            Player typed = facing(0.3, 0.3);
            typed.errors = Errors::normalTyped;
            row("facings at 0.3, typed without the pitch", 107, typed, chosen);
            Player pasted;
            pasted.errors = Errors::recordedPasted;
            row("recorded errors, pasted", 201, pasted, chosen);
        } else if (t == "hovers") {
            row("hover, spots with decimals", 101, Player{}, chosen);
            row("hover, 2,000 to 3,000 blocks", 105, Player{}, chosen, farBand);
        } else if (t == "anatomy") {
            anatomy(facing(0.3, 0.3), "facings at 0.3");
            anatomy(Player{}, "hover");
        } else if (t == "wrongring") {
            wrongRings();
        } else if (t == "prior") {
            priors();
        }
        // A name not matched prints its heading and nothing else. The flush makes each table
        // appear as it finishes when the output is piped.
        std::fflush(stdout);
    }
    return 0;
}
