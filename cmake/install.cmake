# What `cmake --install` puts where, and the packages made from it.
#
# Two components: "player", the programs with the README and manual page, is
# what the packages hold; "development", the libraries with their headers
# and CMake package files, is for other programs that call the crossing
# (find_package(eyeline), then link eyeline::sight_lines) or the hunt
# (eyeline::hunt). A build
# with the browser page (EYELINE_BUILD_WEB) adds "web", the page and the
# README, and packs that instead.

# The same permissions for the packages' folders whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Windows' zip holds eyeline.exe and the README at its top; elsewhere the
# usual bin/ and share/ layout.
if(WIN32)
    set(EYELINE_INSTALL_BINDIR .)
    set(EYELINE_INSTALL_DOCDIR .)
else()
    set(EYELINE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
    set(EYELINE_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()
install(TARGETS eyeline eyeline_hunt_command RUNTIME DESTINATION ${EYELINE_INSTALL_BINDIR}
        COMPONENT player)
# eyeline-watch where it was built (src/watch/watch.cmake says when).
if(EYELINE_WATCH_BUILT)
    install(TARGETS eyeline_watch RUNTIME DESTINATION ${EYELINE_INSTALL_BINDIR} COMPONENT player)
endif()
# The full page eyeline-watch serves, beside it: the program looks for it
# there (in share/eyeline beside bin on Linux). Emscripten builds the page
# (the web preset), so a native build carries it only when
# EYELINE_WATCH_PAGE names one already built; the package presets name the
# web preset's, which is built first.
set(EYELINE_WATCH_PAGE "" CACHE FILEPATH
    "A built eyeline.html to install beside eyeline-watch, which serves it")
if(EYELINE_WATCH_BUILT AND EYELINE_WATCH_PAGE)
    if(NOT EXISTS "${EYELINE_WATCH_PAGE}")
        message(FATAL_ERROR "EYELINE_WATCH_PAGE names ${EYELINE_WATCH_PAGE}, which is not built: "
                            "build the page first (cmake --workflow --preset web), or set "
                            "EYELINE_WATCH_PAGE empty for a package without it.")
    endif()
    if(WIN32)
        set(EYELINE_INSTALL_PAGEDIR .)
    else()
        set(EYELINE_INSTALL_PAGEDIR share/eyeline)
    endif()
    install(FILES ${EYELINE_WATCH_PAGE} DESTINATION ${EYELINE_INSTALL_PAGEDIR} COMPONENT player)
endif()
install(FILES README.md DESTINATION ${EYELINE_INSTALL_DOCDIR} COMPONENT player)
# The pages the README links to, beside it as in the source.
set(EYELINE_DOC_PAGES page.md model.md building.md speed.md hunt-record.md watch.md)
list(TRANSFORM EYELINE_DOC_PAGES PREPEND ${PROJECT_SOURCE_DIR}/doc/)
install(FILES ${EYELINE_DOC_PAGES} DESTINATION ${EYELINE_INSTALL_DOCDIR}/doc COMPONENT player)
if(NOT WIN32)
    configure_file(doc/eyeline.1 eyeline.1 @ONLY)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/eyeline.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT player)
endif()

set(EYELINE_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/eyeline)
install(TARGETS eyeline_sight_lines eyeline_entries eyeline_hunt EXPORT eyelineTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(FILES src/arithmetic/sight_lines.hpp src/arithmetic/portable_math.hpp
              src/entries/entry_ranges.hpp src/entries/facing_text.hpp src/hunt/way_there.hpp
              src/hunt/noted_throw.hpp src/hunt/next_throw.hpp src/hunt/chunk_hunt.hpp src/hunt/chunk_lattice.hpp
              src/hunt/stronghold_prior.hpp
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/eyeline COMPONENT development)
install(EXPORT eyelineTargets NAMESPACE eyeline::
        DESTINATION ${EYELINE_INSTALL_CMAKEDIR} COMPONENT development)
include(CMakePackageConfigHelpers)
write_basic_package_version_file(eyelineConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/eyelineConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/eyelineConfigVersion.cmake
        DESTINATION ${EYELINE_INSTALL_CMAKEDIR} COMPONENT development)

if(EYELINE_BUILD_WEB)
    # The browser page and the README, for any machine with a browser.
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME web)
elseif(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME windows-x64)
else()
    set(CPACK_GENERATOR TGZ)
    string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" CPACK_SYSTEM_NAME)
endif()
# Only the player's component (or the page), in one archive under the
# package's name.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
if(EYELINE_BUILD_WEB)
    set(CPACK_COMPONENTS_ALL web)
else()
    set(CPACK_COMPONENTS_ALL player)
endif()
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_VENDOR "eyeline developers")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
# PACKAGE.sha256 beside each package, in the form `sha256sum -c` reads.
set(CPACK_PACKAGE_CHECKSUM SHA256)
# Reproducible packages: the archive times come from the commit (read when
# cpack runs, so a build directory never packs a stale date).
set(EYELINE_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
configure_file(cmake/cpack_project_config.cmake.in cpack_project_config.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack_project_config.cmake)
include(CPack)
