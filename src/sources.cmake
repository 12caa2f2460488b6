# The sources of each layer, lowest first, for the native targets
# (src/CMakeLists.txt) and the browser page's Emscripten build (web/), which
# compiles the same files. A layer includes only from the layers below it:
# the arithmetic knows nothing of entries, entries nothing of hunts, the
# hunt nothing of the page's answer or the console.
set(EYELINE_SRC ${CMAKE_CURRENT_LIST_DIR})

# The exact arithmetic: 64-bit significands in integers, the crossing of
# two sight lines, and the portable functions.
set(EYELINE_ARITHMETIC_SOURCES ${EYELINE_SRC}/arithmetic/extended.cpp
    ${EYELINE_SRC}/arithmetic/sight_lines.cpp ${EYELINE_SRC}/arithmetic/portable_math.cpp)
# What a typed entry is worth and the range it stands for.
set(EYELINE_ENTRIES_SOURCES ${EYELINE_SRC}/entries/coordinate_text.cpp
    ${EYELINE_SRC}/entries/entry_ranges.cpp ${EYELINE_SRC}/entries/facing_text.cpp)
# The hunt: a throw as noted and its likelihood, the chance of each chunk
# holding the stronghold, the pin and where to throw next.
set(EYELINE_HUNT_SOURCES
    ${EYELINE_SRC}/hunt/noted_throw.cpp ${EYELINE_SRC}/hunt/throw_likelihood.cpp
    ${EYELINE_SRC}/hunt/search_region.cpp ${EYELINE_SRC}/hunt/next_throw.cpp
    ${EYELINE_SRC}/hunt/way_there.cpp ${EYELINE_SRC}/hunt/reading_model.cpp
    ${EYELINE_SRC}/hunt/stronghold_prior.cpp ${EYELINE_SRC}/hunt/chunk_lattice.cpp
    ${EYELINE_SRC}/hunt/chunk_posterior.cpp ${EYELINE_SRC}/hunt/chunk_hunt.cpp)
# The page's answer to its entries: the texts, the record, the address.
set(EYELINE_ANSWER_SOURCES ${EYELINE_SRC}/answer/answer_text.cpp
    ${EYELINE_SRC}/answer/hunt_answer.cpp ${EYELINE_SRC}/answer/answer_record.cpp
    ${EYELINE_SRC}/answer/page_address.cpp ${EYELINE_SRC}/answer/aim_learning.cpp)
set(EYELINE_LAYER_DIRS ${EYELINE_SRC}/arithmetic ${EYELINE_SRC}/entries ${EYELINE_SRC}/hunt
    ${EYELINE_SRC}/answer)
