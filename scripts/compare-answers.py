#!/usr/bin/env python3
"""Same answers from two builds of eyeline-hunt: writes random page
addresses (hunts of two to six throws, hover blocks and facings, some typed
wrong, every version setting; the same ones for the same seed), gives them
to both programs and compares their records: every text the same, every
number within 1e-9 of the other's (relatively, for numbers beyond 1).

    scripts/compare-answers.py [--count N] [--seed S] FIRST SECOND

FIRST and SECOND are commands, each split at its blanks (an emulator
before a program, say). Exit status 0 when every record agrees, 1 when
some differ (each difference is listed), 2 for a usage error.
"""

import argparse
import json
import math
import random
import shlex
import subprocess
import sys

TOLERANCE = 1e-9


def spot_text(rng, value):
    """A throwing spot as a player types it: three decimals, two, or the
    block alone."""
    style = rng.random()
    if style < 0.6:
        return f"{value:.3f}"
    if style < 0.8:
        return f"{value:.2f}"
    return str(math.floor(value))


def throw_entries(rng, target, distance):
    """One throw at `target` from a spot `distance` blocks off, typed as a
    hover block or a facing; now and then with a slip."""
    angle = rng.uniform(0.0, 2.0 * math.pi)
    sx = target[0] + distance * math.cos(angle)
    sz = target[1] + distance * math.sin(angle)
    east, south = target[0] - sx, target[1] - sz
    length = math.hypot(east, south)
    slip = rng.random() < 0.1
    if rng.random() < 0.5:
        flight = rng.uniform(11.0, 13.0)
        ex = math.floor(sx + flight * east / length)
        ez = math.floor(sz + flight * south / length)
        if slip:
            ex = -ex if rng.random() < 0.5 else ex + rng.choice([-40, 40])
        return [spot_text(rng, sx), spot_text(rng, sz), str(ex), str(ez)]
    facing = math.degrees(math.atan2(-east, south)) + rng.gauss(0.0, 0.3)
    if slip:
        facing = -facing
    digits = rng.choice([1, 1, 2])
    entry = "@" + f"{facing:.{digits}f}"
    if rng.random() < 0.5:
        entry += "," + f"{rng.choice([-31.5, -31.5, -40.0]):.2f}"
    return [spot_text(rng, sx), spot_text(rng, sz), entry]


def address(rng):
    target = (16 * rng.randrange(-1250, 1250) + rng.choice([0, 8]),
              16 * rng.randrange(-1250, 1250) + rng.choice([0, 8]))
    entries = []
    throws = rng.randrange(2, 7)
    for i in range(throws):
        distance = rng.uniform(300.0, 2000.0) / (1 if i == 0 else i + 1)
        entries += throw_entries(rng, target, distance)
    options = [rng.choice(["", ":before1.19", ":from1.19"]), rng.choice(["", ":steady"])]
    return "#" + "/".join(entries + [o for o in options if o])


def answers(command, addresses):
    run = subprocess.run(shlex.split(command), input="\n".join(addresses) + "\n",
                         capture_output=True, text=True, check=False)
    if run.returncode != 0:
        sys.exit(f"compare-answers: {command} ended with status {run.returncode}: {run.stderr}")
    return [json.loads(line) for line in run.stdout.splitlines()]


def differences(first, second, path="record"):
    """Where two parsed records differ beyond the tolerance."""
    if isinstance(first, bool) or isinstance(second, bool) or first is None or second is None:
        return [] if first == second else [f"{path}: {first!r} against {second!r}"]
    if isinstance(first, (int, float)) and isinstance(second, (int, float)):
        scale = max(1.0, abs(first), abs(second))
        return [] if abs(first - second) <= TOLERANCE * scale else [
            f"{path}: {first!r} against {second!r}"]
    if isinstance(first, dict) and isinstance(second, dict):
        if first.keys() != second.keys():
            return [f"{path}: keys {sorted(first)} against {sorted(second)}"]
        return [d for key in first for d in differences(first[key], second[key], f"{path}.{key}")]
    if isinstance(first, list) and isinstance(second, list):
        if len(first) != len(second):
            return [f"{path}: {len(first)} items against {len(second)}"]
        return [d for i, (a, b) in enumerate(zip(first, second))
                for d in differences(a, b, f"{path}[{i}]")]
    return [] if first == second else [f"{path}: {first!r} against {second!r}"]


def main():
    parser = argparse.ArgumentParser(description="Same answers from two builds of eyeline-hunt.")
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=20261213)
    parser.add_argument("first")
    parser.add_argument("second")
    options = parser.parse_args()
    rng = random.Random(options.seed)
    addresses = [address(rng) for _ in range(options.count)]
    firsts = answers(options.first, addresses)
    seconds = answers(options.second, addresses)
    differing = 0
    for line, a, b in zip(addresses, firsts, seconds):
        found = differences(a, b)
        if found:
            differing += 1
            print(f"{line}\n  " + "\n  ".join(found[:5]))
    print(f"{differing} of {len(addresses)} answers differ")
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
