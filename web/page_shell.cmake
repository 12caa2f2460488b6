# Puts the page's script files into its shell, in the order given, where
# the shell says @PAGE_SCRIPT@: emcc then adds its own script after them,
# and the page stays one file.
#
#     cmake -DSHELL=shell.html -DOUTPUT=out.html -DSCRIPTS=a.js;b.js -P page_shell.cmake

file(READ "${SHELL}" shell)
string(FIND "${shell}" "@PAGE_SCRIPT@" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${SHELL} has no @PAGE_SCRIPT@ for the page's script.")
endif()

set(script "")
foreach(file IN LISTS SCRIPTS)
    file(READ "${file}" text)
    # A closing tag in a script would end the page's script early.
    string(FIND "${text}" "</script" closing)
    if(NOT closing EQUAL -1)
        message(FATAL_ERROR "${file} holds </script, which would end the page's script.")
    endif()
    get_filename_component(name "${file}" NAME)
    string(APPEND script "\n// ---- ${name}\n\n${text}")
endforeach()

string(REPLACE "@PAGE_SCRIPT@" "${script}" page "${shell}")
file(WRITE "${OUTPUT}" "${page}")
