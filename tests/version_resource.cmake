# Checks that eyeline.exe carries its version resource: each string that
# Windows shows, followed by its value, as the UTF-16 text the resource
# holds. Run with cmake -DEXE=... -DVERSION=... -P.
#
# The strings are searched in the raw list that file(STRINGS) returns, one
# string after another with ';' between: stray brackets in the binary's other
# strings keep CMake from splitting that list reliably.
file(STRINGS "${EXE}" strings ENCODING UTF-16LE)
function(expect key value)
    string(FIND "${strings}" ";${key};${value}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "eyeline.exe lacks ${key} = ${value}")
    endif()
endfunction()
expect(FileVersion "${VERSION}")
expect(ProductVersion "${VERSION}")
expect(ProductName eyeline)
expect(OriginalFilename eyeline.exe)
expect(FileDescription "Locates a stronghold")
message(STATUS "version resource: ${VERSION}")
