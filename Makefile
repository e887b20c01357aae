# Set-up and build commands. `make play` and `make test` work on a fresh Debian machine.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

# Debian packages the project needs to build, test and play.
PACKAGES := build-essential cmake ninja-build pkg-config \
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
	libpng-dev libwebp-dev libsqlite3-dev nlohmann-json3-dev libpugixml-dev libcurl4-openssl-dev \
	libgtest-dev libgmock-dev libbenchmark-dev \
	fonts-quicksand fonts-dejavu-core \
	xvfb xdotool x11-apps libnotify-bin libgl1-mesa-dri \
	python3 clang-format-14
# librsvg draws the artwork that picture-check compares our renders with.
PACKAGES += librsvg2-bin
# import-image decodes JPEG photos of drawings and traces their lines with potrace.
PACKAGES += libjpeg62-turbo-dev libpotrace-dev
# The fuzz build: clang with libFuzzer and the sanitizer runtimes.
PACKAGES += clang libclang-rt-14-dev

# The include and format checks run with the tests; WERROR=OFF for other compilers' warnings.
WERROR ?= ON
CLANG_FORMAT ?= clang-format-14
ASAN_DIR ?= build-asan
FORMAT_DIRS := $(wildcard platform engine backends sandbox level play frame menus services app tools tests bench)

.PHONY: deps build play soak test test-asan bench format clean content content-src picture-check \
	package test-package web serve-web test-web

deps:
	@scripts/deps.sh $(PACKAGES)

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DINKDOTS_WERROR=$(WERROR)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The run starts at the loading screen, which goes on to the home screen.
PLAY_ARGS ?=

play: build
	@scripts/play.sh $(BUILD_DIR) $(PLAY_ARGS)

# The autoplay over every level of the pack on a fresh data folder, headless, with its checks.
soak: build
	@scripts/soak.sh $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Debug with AddressSanitizer and UndefinedBehaviorSanitizer, the block pool bypassed so every
# object is its own heap block; every test.
$(ASAN_DIR)/build.ninja:
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINKDOTS_WERROR=$(WERROR) \
		-DINKDOTS_SANITIZE=ON

test-asan: deps $(ASAN_DIR)/build.ninja
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The autoplay in a real X window (Xvfb) at a phone size and a laptop size, default renderer,
# built with the sanitizers: SOAK_LEVELS levels at each size.
SOAK_LEVELS ?= 40
.PHONY: soak-window
soak-window: deps $(ASAN_DIR)/build.ninja
	cmake --build $(ASAN_DIR) -j $(JOBS)
	@scripts/soak-window.sh $(ASAN_DIR) $(SOAK_LEVELS)

.PHONY: reliability fuzz
# The long crash and damage runs (kill -9 of the store and the game, soak, a short fuzz).
reliability: build
	@scripts/reliability.sh $(BUILD_DIR) $(or $(SECONDS),60) $(JOBS)

# Every libFuzzer target (clang, ASan, UBSan) in build-fuzz, SECONDS each.
fuzz: deps
	@scripts/fuzz.sh $(or $(SECONDS),60) $(JOBS)

# The GPU path's benchmarks need an X server: without a display they run under xvfb-run.
bench: build
	@run() { if [ -n "$$DISPLAY" ]; then "$$@"; else xvfb-run -a -s "-screen 0 1280x2000x24" "$$@"; fi; }; \
	for b in $(BUILD_DIR)/bench/bench_* $(BUILD_DIR)/bench/anchor_plain_objects; do [ -x "$$b" ] && run "$$b" --benchmark_counters_tabular=true $(BENCH_ARGS) || exit 1; done

# The level pack, converted from pinned OpenMoji art (needs npm; the result is committed).
OPENMOJI := openmoji@17.0.0
CONTENT_SRC := $(BUILD_DIR)/content-src
content-src:
	mkdir -p $(CONTENT_SRC)
	npm install --prefix $(CONTENT_SRC) --no-save --no-audit --no-fund --ignore-scripts $(OPENMOJI)

content: build content-src
	# The pack's play order stays: saved progress and snapshots go by level number.
	cp content/levels/catalogue.json $(CONTENT_SRC)/play-order.json
	rm -f content/levels/*.json content/levels/*.png
	$(BUILD_DIR)/inkdots-author import-svg --list tools/svg/openmoji-candidates.tsv \
		--svg-dir $(CONTENT_SRC)/node_modules/openmoji/color/svg \
		--names $(CONTENT_SRC)/node_modules/openmoji/data/openmoji.json --out content/levels \
		--keep-order $(CONTENT_SRC)/play-order.json
	$(BUILD_DIR)/inkdots-author level check content/levels/* > /dev/null
	mkdir -p docs
	$(BUILD_DIR)/inkdots-author plot content/levels --out docs/difficulty.png
	mkdir -p $(BUILD_DIR)/content-sheets
	$(BUILD_DIR)/inkdots-author sheet content/levels --out $(BUILD_DIR)/content-sheets/sheet.png \
		--per-page 50 --columns 5 --tile 180

# The Debian package (CPack) in build-package/, with the tools that check it.
PACKAGE_DIR ?= build-package
PACKAGE_TOOLS := librsvg2-bin desktop-file-utils appstream lintian dpkg-dev file
# RelWithDebInfo, the build the tests run on (CPack strips the binaries).
$(PACKAGE_DIR)/build.ninja:
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKDOTS_WERROR=$(WERROR) \
		-DINKDOTS_TESTS=OFF -DINKDOTS_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr \
		-DINKDOTS_CONTENT_DIR=/usr/share/inkdots

package: deps $(PACKAGE_DIR)/build.ninja
	@scripts/deps.sh $(PACKAGE_TOOLS)
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB
	@scripts/check-package.sh $(PACKAGE_DIR)

# Installs the package into this machine with dpkg, plays one level from the installed
# files, and removes it again.
test-package: package
	@scripts/test-package.sh $(PACKAGE_DIR)

# The game in a web browser: libraries from Debian's source packages (cached in
# build-web-deps/, rebuilt when their Debian version changes), the game with emscripten.
WEB_DIR ?= build-web
WEB_DEPS_DIR ?= build-web-deps
# dpkg-dev unpacks the source packages; tcl generates SQLite's single-file source.
WEB_PACKAGES := emscripten nodejs dpkg-dev chromium python3 librsvg2-bin tcl
web: deps
	@scripts/deps.sh $(WEB_PACKAGES)
	@command -v npm >/dev/null || scripts/deps.sh npm  # a node of its own may bring npm
	@web/build.sh $(WEB_DIR) $(WEB_DEPS_DIR) build-web-obj $(JOBS)

# Serves build-web/ on 127.0.0.1 with the isolation headers threads need (PORT=8080).
serve-web: web
	@web/serve.py $(WEB_DIR) $(or $(PORT),8080)

# The page in headless Chromium (puppeteer-core, pinned in web/test/package.json) at two
# phone sizes with touch: loading, home, level 1, the gallery, reloads; screenshots and
# budgets in build-web-test/.
test-web: web
	@WEB_DEPS_DIR=$(WEB_DEPS_DIR) web/test/run.sh $(WEB_DIR) build-web-test

# Every level's picture, drawn from its vectors at 2048 px, against librsvg's render of its
# source art; prints the distribution and the worst ten.
picture-check: build content-src
	$(BUILD_DIR)/inkdots-author picture-check content/levels \
		--svg-dir $(CONTENT_SRC)/node_modules/openmoji/color/svg --jobs $(JOBS)

format:
	find $(FORMAT_DIRS) \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 $(CLANG_FORMAT) -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
