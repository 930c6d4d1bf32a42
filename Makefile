# Quick start: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
HEADLESS_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

.PHONY: setup build play test test-asan soak fuzz bench assets gallery clean

setup:
	@scripts/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

play: build
	build/release/app/letterbloom

test: build
	$(HEADLESS_ENV) ctest --preset release -j $(JOBS)

test-asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	LB_ASAN_PRELOAD="$$(scripts/asan_preload.sh)" $(HEADLESS_ENV) ctest --preset asan -j $(JOBS)

# Sanitizer build: every test, then monkey play over four seeds.
soak: setup
	scripts/soak.sh

# The property-list and settings readers under libFuzzer, a minute each.
fuzz:
	scripts/fuzz.sh 60

bench: build
	scripts/bench.sh build/release

assets: setup
	python3 tools/build_assets.py --assets assets --out Resources

gallery: assets
	python3 tools/gallery.py --resources Resources --out out/gallery

clean:
	rm -rf build Resources out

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
