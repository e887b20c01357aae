#!/bin/sh
# Builds the libraries of the web build from Debian's source packages with Debian's
# emscripten, into a prefix of the build folder. Each library is rebuilt only when its Debian
# version changes. The sources come through a private apt list kept in the build folder (a
# deb-src entry for the archive the machine already uses); the system's apt setup is untouched.
# Usage: web/build-deps.sh DEPS_DIR [JOBS [PHASE]]: PHASE is all (the default), or one of
# sources, base, sdl2, extras, in that order, for a caller that builds beside them.
set -e
deps=$(realpath -m "${1:-build-web-deps}")
jobs="${2:-6}"
phase="${3:-all}"
prefix="$deps/prefix"
src="$deps/src"
aptdir="$deps/apt"
mkdir -p "$prefix" "$src" "$aptdir/lists/partial" "$aptdir/cache/archives/partial" "$aptdir/parts"
export NODE_PATH=/usr/share/nodejs
export EM_CACHE_READONLY=1

# The same archive and suite as the machine's own deb entries.
if [ ! -f "$aptdir/sources.list" ]; then
    uri=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | awk '{print $2}')
    [ -n "$uri" ] || uri=$(grep -h '^deb ' /etc/apt/sources.list 2>/dev/null | head -1 | awk '{print $2}')
    [ -n "$uri" ] || { echo "web-deps: no Debian archive found in the apt setup" >&2; exit 1; }
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main" \
        > "$aptdir/sources.list"
fi
APT="-o Dir::Etc::SourceList=$aptdir/sources.list -o Dir::Etc::SourceParts=$aptdir/parts
     -o Dir::State::Lists=$aptdir/lists -o Dir::Cache=$aptdir/cache -o APT::Sandbox::User=root"
if [ -z "$(ls "$aptdir/lists" | grep Sources)" ] || [ -n "$(find "$aptdir/lists" -maxdepth 0 -mtime +1)" ]; then
    apt-get $APT -q update > "$deps/apt-update.log" 2>&1 || { cat "$deps/apt-update.log" >&2; exit 1; }
fi

version_of() {  # the newest source version of a package in the private list
    apt-cache $APT showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'
}

# fetch NAME: unpacks the source package once per version, prints its folder.
fetch() {
    v=$(version_of "$1")
    [ -n "$v" ] || { echo "web-deps: no source package $1" >&2; exit 1; }
    d="$src/$1-$v"
    if [ ! -d "$d" ]; then
        rm -rf "$src/$1".tmp && mkdir -p "$src/$1".tmp
        (cd "$src/$1".tmp && apt-get $APT -q source "$1=$v" > ../"$1".log 2>&1) ||
            { cat "$src/$1.log" >&2; exit 1; }
        folder=$(find "$src/$1".tmp -mindepth 1 -maxdepth 1 -type d | head -1)
        mv "$folder" "$d" && rm -rf "$src/$1".tmp
    fi
    echo "$d"
}

FLAGS="-pthread -fexceptions"
# zlib, SQLite and potrace are compiled outside CMake, at this level.
OPT="-O2"
CMAKE_COMMON="-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_INSTALL_PREFIX=$prefix -DCMAKE_PREFIX_PATH=$prefix -DCMAKE_FIND_ROOT_PATH=$prefix"
# CMake takes its first flags from these. They carry no optimisation: every configure check
# links a program, and an optimised link costs emcc half as much again; Release adds -O3.
export CFLAGS="$FLAGS" CXXFLAGS="$FLAGS"

# built NAME [OPTIONS...]: true when NAME's current version, built with these options, is in
# the prefix.
stamp() { echo "$prefix/.stamp-$1"; }
built() {
    name=$1; shift
    [ -f "$(stamp "$name")" ] && [ "$(cat "$(stamp "$name")")" = "$(version_of "$name") $*" ]
}
done_with() {
    name=$1; shift
    echo "$(version_of "$name") $*" > "$(stamp "$name")"
    echo "web-deps: $name $(version_of "$name") built"
}

cmake_lib() {  # NAME [cmake options...]
    name=$1; shift
    built "$name" "$@" && return 0
    d=$(fetch "$name")
    rm -rf "$deps/b-$name"
    emcmake cmake -S "$d" -B "$deps/b-$name" $CMAKE_COMMON "$@" > "$deps/$name.log" 2>&1 &&
        cmake --build "$deps/b-$name" -j "$jobs" >> "$deps/$name.log" 2>&1 &&
        cmake --install "$deps/b-$name" >> "$deps/$name.log" 2>&1 ||
        { tail -30 "$deps/$name.log" >&2; echo "web-deps: $name failed (log $deps/$name.log)" >&2; exit 1; }
    done_with "$name" "$@"
}

# zlib: its CMake build does not fit Debian's trimmed tarball; its configure does.
build_zlib() {
    built zlib && return 0
    d=$(fetch zlib)
    (cd "$d" && make distclean >/dev/null 2>&1 || true
     cd "$d" && CFLAGS="$FLAGS $OPT" emconfigure ./configure --static --prefix="$prefix" &&
         emmake make -j "$jobs" libz.a && emmake make install) > "$deps/zlib.log" 2>&1 ||
        { tail -30 "$deps/zlib.log" >&2; exit 1; }
    done_with zlib
}

# sqlite3: the single-file source is generated natively (tclsh), then compiled by emcc.
build_sqlite3() {
    built sqlite3 && return 0
    d=$(fetch sqlite3)
    (mkdir -p "$deps/b-sqlite3" && cd "$deps/b-sqlite3" &&
        { [ -f sqlite3.c ] || { "$d"/configure > /dev/null && make sqlite3.c; }; } &&
        emcc $FLAGS $OPT -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o &&
        emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o && cp sqlite3.h sqlite3ext.h "$prefix/include/") \
        > "$deps/sqlite3.log" 2>&1 || { tail -30 "$deps/sqlite3.log" >&2; exit 1; }
    done_with sqlite3
}

# potrace: the library is five C files, compiled by emcc; its configure is for the programs.
build_potrace() {
    built potrace && return 0
    d=$(fetch potrace)
    v=$(version_of potrace)
    (mkdir -p "$deps/b-potrace" && cd "$deps/b-potrace" && rm -f ./*.o &&
        for f in curve trace decompose potracelib; do
            emcc $FLAGS $OPT -DVERSION="\"${v%%-*}\"" -DHAVE_INTTYPES_H -I"$d/src" \
                -c "$d/src/$f.c" -o "$f.o" || exit 1
        done &&
        emar rcs "$prefix/lib/libpotrace.a" ./*.o && cp "$d/src/potracelib.h" "$prefix/include/") \
        > "$deps/potrace.log" 2>&1 || { tail -30 "$deps/potrace.log" >&2; exit 1; }
    done_with potrace
}

# libjpeg-turbo: its CMake writes the configuration headers; only the static library is built,
# no SIMD (no assembler for the page), no TurboJPEG, no tools. CMake misreads type sizes from
# a wasm binary (size_t came out as 9): the page's are given.
build_libjpeg() {
    opts="-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
        -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4"
    built libjpeg-turbo $opts && return 0
    d=$(fetch libjpeg-turbo)
    b="$deps/b-libjpeg-turbo"
    rm -rf "$b"
    (emcmake cmake -S "$d" -B "$b" $CMAKE_COMMON $opts &&
        cmake --build "$b" -j "$jobs" --target jpeg-static &&
        cp "$b/libjpeg.a" "$prefix/lib/libjpeg.a" &&
        cp "$d/jpeglib.h" "$d/jerror.h" "$d/jmorecfg.h" "$b/jconfig.h" "$prefix/include/") \
        > "$deps/libjpeg-turbo.log" 2>&1 ||
        { tail -30 "$deps/libjpeg-turbo.log" >&2; echo "web-deps: libjpeg-turbo failed" >&2; exit 1; }
    done_with libjpeg-turbo $opts
}

sources() {  # one apt call at a time
    for lib in zlib libpng1.6 freetype libwebp pugixml sqlite3 potrace libjpeg-turbo libsdl2 \
        libsdl2-ttf libsdl2-image; do
        fetch "$lib" > /dev/null
    done
}
base() {  # what the game's own code compiles against, SDL's libraries aside
    build_zlib
    cmake_lib libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT=$prefix
    cmake_lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
        -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT=$prefix
    cmake_lib libwebp -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
        -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
        -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
    cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF
    build_sqlite3
    # The tracer of the player's own pictures and the reader of their photos.
    build_potrace
    build_libjpeg
    # nlohmann-json is header-only: Debian's headers, from a folder holding only them.
    mkdir -p "$prefix/include-json"
    ln -sfn /usr/include/nlohmann "$prefix/include-json/nlohmann"
}
sdl2() {  # No ccache: SDL's build would take one from the PATH.
    cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON -DSDL_CCACHE=OFF
}
extras() {  # SDL2_ttf and SDL2_image need SDL2 and FreeType
    (cmake_lib libsdl2-ttf -DSDL2_DIR=$prefix/lib/cmake/SDL2 -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY=$prefix/lib/libfreetype.a \
        -DFREETYPE_INCLUDE_DIRS=$prefix/include/freetype2) &
    ttf=$!
    # The game reads only SVG through SDL2_image (PNG and WebP through their own libraries).
    cmake_lib libsdl2-image -DSDL2_DIR=$prefix/lib/cmake/SDL2 -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_SVG=ON \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_AVIF=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
        -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
        -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_BACKEND_STB=OFF
    wait $ttf
}

case "$phase" in
    sources | base | sdl2 | extras) "$phase" ;;
    all)
        # Most of the time goes to configure checks, one process at a time: SDL2's alone is
        # as long as all the others', so the two go side by side.
        sources
        (base) &
        others=$!
        (sdl2) &
        sdl=$!
        wait $others || { kill $sdl 2>/dev/null; exit 1; }
        wait $sdl
        extras
        echo "web-deps: libraries ready in $prefix"
        ;;
    *) echo "web-deps: no phase $phase (sources, base, sdl2, extras or all)" >&2; exit 2 ;;
esac
