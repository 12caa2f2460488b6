# Boost's headers for the Windows build, included from watch.cmake. The
# cross toolchain looks for headers only under its own root, where Boost is
# not, and /usr/include as a whole must not be seen, or Linux's headers
# would shadow MinGW's: so Debian's Boost is reached through a folder of the
# build's own holding only a link to it. Sets EYELINE_BOOST_HEADERS to a
# target carrying them, or leaves it empty where no Boost 1.70 is found.

set(EYELINE_BOOST_INCLUDE_DIR "" CACHE PATH
    "A folder holding boost/ for the Windows build; empty: Debian's /usr/include/boost")
set(EYELINE_BOOST_HEADERS "")
if(EYELINE_BOOST_INCLUDE_DIR)
    set(boost_folder ${EYELINE_BOOST_INCLUDE_DIR})
elseif(EXISTS /usr/include/boost/version.hpp)
    set(boost_folder ${CMAKE_BINARY_DIR}/boost-headers)
    file(MAKE_DIRECTORY ${boost_folder})
    if(NOT IS_SYMLINK ${boost_folder}/boost)
        file(CREATE_LINK /usr/include/boost ${boost_folder}/boost SYMBOLIC)
    endif()
else()
    return()
endif()
if(NOT EXISTS ${boost_folder}/boost/version.hpp)
    return()
endif()
file(STRINGS ${boost_folder}/boost/version.hpp boost_version_line
     REGEX "^#define BOOST_VERSION [0-9]+")
string(REGEX MATCH "[0-9]+$" boost_version "${boost_version_line}")
if(NOT boost_version OR boost_version LESS 107000)
    return()
endif()

add_library(eyeline_boost_headers INTERFACE)
# A system folder, so that Boost's own warnings do not fail the build.
target_include_directories(eyeline_boost_headers SYSTEM INTERFACE ${boost_folder})
# Asio needs the Windows version it may use: 10.
target_compile_definitions(eyeline_boost_headers INTERFACE _WIN32_WINNT=0x0A00)
set(EYELINE_BOOST_HEADERS eyeline_boost_headers)
