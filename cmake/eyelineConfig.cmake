# find_package(eyeline) gives eyeline::sight_lines, the crossing of two
# sight lines without the console.
include("${CMAKE_CURRENT_LIST_DIR}/eyelineTargets.cmake")
