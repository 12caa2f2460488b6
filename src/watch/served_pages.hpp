#ifndef EYELINE_SERVED_PAGES_HPP
#define EYELINE_SERVED_PAGES_HPP

// The pages eyeline-watch serves, built into the program from
// watch_page.html and overlay.html.

#include <string_view>

namespace eyeline {

extern const std::string_view watchPage;
extern const std::string_view overlayPage;

}  // namespace eyeline

#endif
