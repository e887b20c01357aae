# The web build's libraries: built from Debian's source packages by web/build-deps.sh into
# INKDOTS_WEB_PREFIX, named as the native build's imported targets so the library graph
# stays the same.
set(INKDOTS_WEB_PREFIX "" CACHE PATH "Prefix of the web build's libraries (web/build-deps.sh)")
# SDL's libraries may still be on their way (web/build.sh compiles the game's own code beside
# them); the others are there.
if(NOT EXISTS "${INKDOTS_WEB_PREFIX}/lib/libz.a")
    message(FATAL_ERROR "no web libraries in \"${INKDOTS_WEB_PREFIX}\": run web/build-deps.sh")
endif()
set(P ${INKDOTS_WEB_PREFIX})
file(MAKE_DIRECTORY ${P}/include/SDL2)
function(inkdots_web_lib target)
    cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEPS;OPTIONS" ${ARGN})
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set(files "")
    foreach(lib ${ARG_LIBS})
        list(APPEND files ${P}/lib/${lib})
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files};${ARG_DEPS}"
        INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
        INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()
inkdots_web_lib(ZLIB::ZLIB LIBS libz.a INCLUDES ${P}/include)
inkdots_web_lib(PNG::PNG LIBS libpng16.a INCLUDES ${P}/include DEPS ZLIB::ZLIB)
inkdots_web_lib(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES ${P}/include)
inkdots_web_lib(nlohmann_json::nlohmann_json INCLUDES ${P}/include-json)
inkdots_web_lib(PkgConfig::WEBP LIBS libwebpmux.a libwebpdemux.a libwebp.a
    INCLUDES ${P}/include)
inkdots_web_lib(SDL2::SDL2 LIBS libSDL2.a INCLUDES ${P}/include/SDL2)
inkdots_web_lib(PkgConfig::SDL2_EXTRA LIBS libSDL2_image.a libSDL2_ttf.a libfreetype.a
    INCLUDES ${P}/include/SDL2 ${P}/include/freetype2 DEPS PkgConfig::WEBP PNG::PNG SDL2::SDL2)
inkdots_web_lib(pugixml::pugixml LIBS libpugixml.a INCLUDES ${P}/include)
# The browser fetches remote configuration; there is no libcurl.
inkdots_web_lib(CURL::libcurl OPTIONS -sFETCH=1)
# The player's own pictures: photos read by libjpeg, lines traced by potrace.
inkdots_web_lib(PkgConfig::JPEG LIBS libjpeg.a INCLUDES ${P}/include)
set(POTRACE_LIBRARY ${P}/lib/libpotrace.a)
set(POTRACE_INCLUDE_DIR ${P}/include)
find_package(Threads REQUIRED)

# Every object with threads and exceptions, as the libraries were built.
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
# libc++ 13 fills in what the native standard library has and it lacks (web/compat/).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
