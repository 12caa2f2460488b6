# eyeline-watch and its parts, included from src/CMakeLists.txt where it may
# be built. Sets EYELINE_WATCH_BUILT when every library is found.

find_package(Threads QUIET)
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/windows_boost.cmake)
    if(NOT (EYELINE_BOOST_HEADERS AND Threads_FOUND))
        message(STATUS "eyeline-watch left out: it needs Boost's headers, 1.70 or later "
                       "(Debian and Ubuntu: libboost-dev; or set EYELINE_BOOST_INCLUDE_DIR "
                       "to a folder holding boost/)")
        return()
    endif()
    set(EYELINE_WATCH_CLIPBOARD watch/win32_clipboard_watcher.cpp)
else()
    find_package(PkgConfig QUIET)
    find_package(Boost 1.70 QUIET)
    if(PKG_CONFIG_FOUND)
        pkg_check_modules(EYELINE_X11 QUIET IMPORTED_TARGET x11 xfixes)
    endif()
    if(NOT (EYELINE_X11_FOUND AND Boost_FOUND AND Threads_FOUND))
        message(STATUS "eyeline-watch left out: it needs X11 and XFixes (found by pkg-config), "
                       "Boost's headers and threads (Debian and Ubuntu: libx11-dev "
                       "libxfixes-dev libboost-dev pkg-config)")
        return()
    endif()
    set(EYELINE_BOOST_HEADERS Boost::headers)
    set(EYELINE_WATCH_CLIPBOARD watch/x11_clipboard_watcher.cpp)
endif()
set(EYELINE_WATCH_BUILT ON)

# The copied line read, and the hunt made of copies: pure, unit-tested.
add_library(eyeline_watch_session STATIC watch/copied_line.cpp watch/watch_session.cpp)
target_include_directories(eyeline_watch_session PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/watch)
target_link_libraries(eyeline_watch_session PUBLIC eyeline_answer PRIVATE eyeline_warnings)

# The served pages, built into the program.
file(READ watch/watch_page.html EYELINE_WATCH_PAGE)
file(READ watch/overlay.html EYELINE_OVERLAY_PAGE)
configure_file(watch/served_pages.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/served_pages.cpp @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             watch/watch_page.html watch/overlay.html watch/served_pages.cpp.in)

add_executable(eyeline_watch watch/main.cpp watch/local_server.cpp
               ${EYELINE_WATCH_CLIPBOARD} ${CMAKE_CURRENT_BINARY_DIR}/served_pages.cpp)
set_target_properties(eyeline_watch PROPERTIES OUTPUT_NAME eyeline-watch
                      RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
target_include_directories(eyeline_watch PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/watch)
target_link_libraries(eyeline_watch PRIVATE eyeline_watch_session ${EYELINE_BOOST_HEADERS}
                      Threads::Threads eyeline_warnings)
if(WIN32)
    # Asio's sockets.
    target_link_libraries(eyeline_watch PRIVATE ws2_32 mswsock)
elseif(CMAKE_EXE_LINKER_FLAGS MATCHES "(^| )-static( |$)")
    # A static build (the Linux package) takes X11's own dependencies too.
    target_link_libraries(eyeline_watch PRIVATE ${EYELINE_X11_STATIC_LDFLAGS})
else()
    target_link_libraries(eyeline_watch PRIVATE PkgConfig::EYELINE_X11)
endif()
target_compile_definitions(eyeline_watch PRIVATE EYELINE_VERSION="${PROJECT_VERSION}")
