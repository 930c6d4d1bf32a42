# Quick start: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
HEADLESS_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

.PHONY: setup build play test test-asan soak fuzz bench assets gallery clean package
.PHONY: fuzz-long

setup:
	@scripts/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

# The game alone (no tests or benchmarks), with only the packages building and playing need.
play:
	@scripts/setup.sh --play
	cmake --preset play >/dev/null
	cmake --build --preset play -j $(JOBS)
	build/play/app/letterbloom

test: build
	$(HEADLESS_ENV) ctest --preset release -j $(JOBS)

test-asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	LB_ASAN_PRELOAD="$$(scripts/asan_preload.sh)" $(HEADLESS_ENV) ctest --preset asan -j $(JOBS)

# Sanitizer build: every test, then a million monkey events over three window shapes.
soak: setup
	scripts/soak.sh

# Every reader of outside input under libFuzzer, a minute each.
fuzz:
	scripts/fuzz.sh 60

# The same for hours: FUZZ_SECONDS per target (default four hours), FUZZ_JOBS at a time.
FUZZ_SECONDS ?= 14400
fuzz-long:
	scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build
	@LB_SETUP_BENCH=1 scripts/setup.sh
	scripts/bench.sh build/release

assets: setup
	python3 tools/build_assets.py --assets assets --out Resources

gallery: assets
	python3 tools/gallery.py --resources Resources --out out/gallery

clean:
	rm -rf build Resources out

# A Debian package of the release build, in build/release/package/.
package: build
	cmake --build --preset release --target package

# The browser build in out/web/, a local server for it, its headless Chromium test and figures.
.PHONY: web web-setup web-serve web-test web-bench web-shots
web-setup:
	@scripts/web_setup.sh

web: assets web-setup
	JOBS=$(JOBS) scripts/web_build.sh

web-serve: web
	@echo "Letterbloom is at http://127.0.0.1:8080/ (Ctrl-C stops the server)"
	python3 -m http.server 8080 --bind 127.0.0.1 --directory out/web

web-test: web
	scripts/web_test.sh

web-bench: build web
	scripts/web_bench.sh

web-shots: web
	node tests/web/shots.js out/web out/web-shots
