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
# The fuzz build: clang with libFuzzer and the sanitizer runtimes.
PACKAGES += clang libclang-rt-14-dev

# The include and format checks run with the tests; WERROR=OFF for other compilers' warnings.
WERROR ?= ON
CLANG_FORMAT ?= clang-format-14
ASAN_DIR ?= build-asan
FORMAT_DIRS := $(wildcard platform engine backends sandbox level play frame menus services app tools tests bench)

.PHONY: deps build play soak test test-asan bench format clean content content-src picture-check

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

.PHONY: reliability fuzz
# The long crash and damage runs (kill -9 of the store and the game, soak, a short fuzz).
reliability: build
	@scripts/reliability.sh $(BUILD_DIR) $(or $(SECONDS),60) $(JOBS)

# Every libFuzzer target (clang, ASan, UBSan) in build-fuzz, SECONDS each.
fuzz: deps
	@scripts/fuzz.sh $(or $(SECONDS),60) $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_* $(BUILD_DIR)/bench/anchor_plain_objects; do [ -x "$$b" ] && "$$b" --benchmark_counters_tabular=true || exit 1; done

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

# Every level's picture, drawn from its vectors at 2048 px, against librsvg's render of its
# source art; prints the distribution and the worst ten.
picture-check: build content-src
	$(BUILD_DIR)/inkdots-author picture-check content/levels \
		--svg-dir $(CONTENT_SRC)/node_modules/openmoji/color/svg --jobs $(JOBS)

format:
	find $(FORMAT_DIRS) \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 $(CLANG_FORMAT) -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
