# Installs the build into a new prefix, then configures, builds and runs the
# consumer project against it. Run with cmake -P and these definitions:
#   EYELINE_BUILD (the build to install), WORK (a folder to start afresh),
#   GENERATOR, CXX_COMPILER, and the build's BUILD_TYPE, CXX_FLAGS and
#   LINKER_FLAGS (a sanitized library needs a sanitized program).
file(REMOVE_RECURSE "${WORK}")

function(step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        string(JOIN " " command ${ARGN})
        message(FATAL_ERROR "failed (${status}): ${command}")
    endif()
endfunction()

step("${CMAKE_COMMAND}" --install "${EYELINE_BUILD}" --prefix "${WORK}/prefix")
step("${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}" -B "${WORK}/build" -G "${GENERATOR}"
     "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
     "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
     "-DCMAKE_PREFIX_PATH=${WORK}/prefix")
step("${CMAKE_COMMAND}" --build "${WORK}/build")
step("${WORK}/build/consumer")
