# The web build's output: inkdots.js and inkdots.wasm beside our own page, the content packed
# for emscripten's file system. The authoring tool is not part of it.
#
# The content comes in two packages. The first, loaded before the game starts, holds all but
# the levels' reference pictures, level 1's excepted: nothing shows one before its level
# opens. The rest (inkdots-pictures.data, with its loader) is fetched by the page after the first frame.
set_target_properties(inkdots_tools PROPERTIES EXCLUDE_FROM_ALL ON)
set_target_properties(inkdots PROPERTIES SUFFIX ".js")
set(INKDOTS_WEB_FONT_DIR /usr/share/fonts/truetype/quicksand)
file(READ ${CMAKE_SOURCE_DIR}/content/levels/catalogue.json catalogue)
string(JSON first_level GET "${catalogue}" levels 0)
file(READ ${CMAKE_SOURCE_DIR}/content/levels/${first_level} first_level_json)
string(JSON first_picture GET "${first_level_json}" icon)
file(GLOB later_pictures RELATIVE ${CMAKE_SOURCE_DIR}/content ${CMAKE_SOURCE_DIR}/content/levels/*.png)
list(REMOVE_ITEM later_pictures ${first_picture})
set(picture_args "")
set(picture_files "")
foreach(picture ${later_pictures})
    list(APPEND picture_args ${CMAKE_SOURCE_DIR}/content/${picture}@/content/${picture})
    list(APPEND picture_files ${CMAKE_SOURCE_DIR}/content/${picture})
endforeach()
# The packager leaves out an excluded file even when named alone: level 1's goes from a copy.
configure_file(${CMAKE_SOURCE_DIR}/content/${first_picture} first-picture/picture.png COPYONLY)
find_program(INKDOTS_FILE_PACKAGER file_packager.py PATHS ${EMSCRIPTEN_ROOT_PATH}/tools REQUIRED)
add_custom_command(OUTPUT inkdots-pictures.data inkdots-pictures.js
    COMMAND ${INKDOTS_FILE_PACKAGER} inkdots-pictures.data --preload ${picture_args}
        --js-output=inkdots-pictures.js --no-node
    DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/catalogue.json ${picture_files}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
add_custom_target(inkdots_web_pictures ALL DEPENDS inkdots-pictures.data inkdots-pictures.js)
target_link_options(inkdots PRIVATE
    # Smaller code for the download; the objects keep -O3.
    -Os
    -sPTHREAD_POOL_SIZE=16
    # The game's threads (render workers, level reader, event writer) keep shallow stacks.
    -sDEFAULT_PTHREAD_STACK_SIZE=512KB
    # The heap grows in small steps, so its size stays close to what the game uses.
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAXIMUM_MEMORY=512MB
    -sMEMORY_GROWTH_GEOMETRIC_STEP=0.05
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The second package's loader needs the FS_ and run dependency calls; the page hands the
    # player's pictures in through ccall.
    -sEXPORTED_RUNTIME_METHODS=callMain,ccall,FS,FS_createPath,FS_createDataFile,addRunDependency,removeRunDependency
    # The socket syscalls (the network check) need these with threads in this emscripten.
    -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sdl-audio-deps.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=inkdots_sdl_audio_deps
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${INKDOTS_WEB_FONT_DIR}@${INKDOTS_WEB_FONT_DIR}"
    "SHELL:--preload-file ${CMAKE_CURRENT_BINARY_DIR}/first-picture/picture.png@/content/${first_picture}"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/levels/*.png"
    "SHELL:--exclude-file *.md")
