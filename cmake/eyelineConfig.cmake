# find_package(eyeline) gives eyeline::sight_lines, the crossing of two
# sight lines without the console, and eyeline::hunt, the chance of each
# chunk holding the stronghold from any number of throws, the pin and where
# to throw next (with eyeline::entries, the ranges its throws are made of).
include("${CMAKE_CURRENT_LIST_DIR}/eyelineTargets.cmake")
