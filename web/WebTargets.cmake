# The web build's output: inkdots.js and inkdots.wasm beside our own page, the content packed
# for emscripten's file system. The authoring tool is not part of it.
set_target_properties(inkdots_tools PROPERTIES EXCLUDE_FROM_ALL ON)
set_target_properties(inkdots PROPERTIES SUFFIX ".js")
set(INKDOTS_WEB_FONT_DIR /usr/share/fonts/truetype/quicksand)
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
    -sEXPORTED_RUNTIME_METHODS=callMain,FS
    # The socket syscalls (the network check) need these with threads in this emscripten.
    -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/sdl-audio-deps.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=inkdots_sdl_audio_deps
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${INKDOTS_WEB_FONT_DIR}@${INKDOTS_WEB_FONT_DIR}"
    "SHELL:--exclude-file *.md")
