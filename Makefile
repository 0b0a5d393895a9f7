# Pellamo Jigsaw — every target installs what it needs first, so a fresh Debian 12 machine works.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD  ?= build-web
# Port `make serve-web` listens on.
WEB_PORT   ?= 8080
PREFIX     ?= /usr/local
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 60
# Kill-and-restart rounds of `make killtest`.
KILL_ROUNDS ?= 1000
# Puzzles the soak plays under `make soak`.
SOAK_PUZZLES ?= 50
# What `make tidy` checks: a path under the repository (`make tidy TIDY_FILES=src/board/`).
TIDY_FILES ?= src/
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

# `make run -- --scene "Scene Play"`: words after `run` become the game's arguments.
ifeq (run,$(firstword $(MAKECMDGOALS)))
  RUN_ARGS := $(wordlist 2,$(words $(MAKECMDGOALS)),$(MAKECMDGOALS))
  ifneq ($(RUN_ARGS),)
    $(eval $(RUN_ARGS):;@:)
  endif
endif
ARGS ?=

.PHONY: deps configure build online-up online-down run test bench bench-online sanitize install package package-check fuzz fuzz-smoke killtest soak format format-check tidy web serve-web clean

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Private online engines (PostgreSQL, Redis, ONLINE_COPIES server copies) as background
# processes with pid files and logs in ONLINE_DIR; one "server http://127.0.0.1:PORT" line each.
ONLINE_DIR    ?= $(BUILD)/online
ONLINE_COPIES ?= 2
online-up: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pellamo-server >/dev/null
	@./scripts/online.sh up "$(ONLINE_DIR)" "$(BUILD)/pellamo-server" $(ONLINE_COPIES)

online-down:
	@./scripts/online.sh down "$(ONLINE_DIR)"

run: build
	./$(BUILD)/pellamo-jigsaw $(RUN_ARGS) $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	./$(BUILD)/pellamo_bench $(ARGS)

# Online figures on engines of its own: op -> event latency across copies, ops/s per copy, fail-over.
bench-online: build
	./$(BUILD)/pellamo_server_bench $(ARGS)

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPELLAMO_ASAN=ON -DPELLAMO_BENCH=OFF $(CMAKE_ARGS)

sanitize: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 600

# `make install PREFIX=$$HOME/.local` (default /usr/local; DESTDIR works as usual).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A .deb in $(BUILD)/, then lintian over it (errors fail; warnings are shown).
package: build
	@./scripts/install-deps.sh file
	cmake -DPELLAMO_BINDIR=games $(BUILD) >/dev/null
	cd $(BUILD) && cpack -G DEB; status=$$?; cmake -DPELLAMO_BINDIR=bin . >/dev/null; exit $$status

package-check: package
	@./scripts/install-deps.sh lintian
	lintian --fail-on error $(BUILD)/pellamo-jigsaw_*.deb

# libFuzzer targets (clang) in their own build folder; `make test` never needs clang.
$(FUZZ_BUILD)/CMakeCache.txt: | deps
	@./scripts/install-deps.sh clang
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLAMO_FUZZ=ON \
	  -DPELLAMO_TESTS=OFF -DPELLAMO_BENCH=OFF $(CMAKE_ARGS)

fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A few seconds of each target, for CI (the seeds, then what the fuzzer finds in that time).
fuzz-smoke:
	FUZZ_SEED=1 $(MAKE) fuzz FUZZ_SECONDS=8

# Kills the real game at random moments, $(KILL_ROUNDS) times; `make test` runs a short round.
killtest: build
	cd $(BUILD) && PELLAMO_KILL_ROUNDS=$(KILL_ROUNDS) SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
	  ./pellamo_tests --gtest_filter='KillTest.*'

# Plays $(SOAK_PUZZLES) puzzles in a row and reports the resident memory after each.
soak: build
	python3 tools/soak.py --game $(BUILD)/pellamo-jigsaw --puzzles $(SOAK_PUZZLES)

# The browser build: its libraries from Debian's sources (built once into a cache outside the
# repository by scripts/build-web-deps.sh), then the game with emscripten into $(WEB_BUILD)/dist.
web:
	@prefix=$$(./scripts/build-web-deps.sh) && \
	  export NODE_PATH=/usr/share/nodejs && \
	  emcmake cmake -S . -B $(WEB_BUILD) -DPELLAMO_WEB=ON -DCMAKE_BUILD_TYPE=Release \
	    -DPELLAMO_WEB_DEPS_PREFIX="$$prefix" $(CMAKE_ARGS) >/dev/null && \
	  cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves $(WEB_BUILD)/dist on the local network (static files only), for a phone to open.
serve-web:
	@./scripts/serve-web.sh $(WEB_BUILD)/dist $(WEB_PORT)

# Formatting: the style lives in .clang-format; CI checks that every C++ file follows it.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	@./scripts/install-deps.sh clang-format
	@clang-format -i $(FORMAT_FILES)

format-check:
	@./scripts/install-deps.sh clang-format
	@clang-format --dry-run --Werror $(FORMAT_FILES)

# clang-tidy over src/ with the checks in .clang-tidy (tests/, bench/ and fuzz/ are left out); any
# finding fails. It reads $(BUILD)/compile_commands.json, which configuring writes (again here, so
# a source added since the last build is in it).
tidy: deps $(BUILD)/CMakeCache.txt
	@./scripts/install-deps.sh clang-tidy
	@cmake -S . -B $(BUILD) >/dev/null
	@run-clang-tidy-14 -quiet -p $(BUILD) -j $(JOBS) '^$(CURDIR)/$(TIDY_FILES)'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD)

# The web page's browser tests and benchmarks: Debian's chromium, puppeteer-core pinned in
# web/package-lock.json (no browser download), then the web build (`make web`).
.PHONY: web-test-deps test-web bench-web
web/node_modules/.installed: web/package.json web/package-lock.json
	@command -v npm >/dev/null || ./scripts/install-deps.sh nodejs npm
	cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
	@touch $@

web-test-deps: web/node_modules/.installed
	@./scripts/install-deps.sh chromium

test-web: web-test-deps
	$(MAKE) web
	cd web && node --test tests/*.test.mjs

# Page load to the first menu frame and a 15x15 board's frame, each against the native build.
bench-web: web-test-deps build
	$(MAKE) web
	node web/bench-web.mjs --native $(BUILD)/pellamo-jigsaw
