# find_package(eyeline) gives eyeline::sight_lines, the crossing of two
# sight lines without the console, and eyeline::hunt, the estimate from any
# number of throws (with eyeline::entries, the ranges its throws are made
# of).
include("${CMAKE_CURRENT_LIST_DIR}/eyelineTargets.cmake")
