# The two set-up commands: `make play` runs the game, `make test` passes the tests.
# Both install what they need first (scripts/install-deps), then configure and build.

PRESET ?= release
BUILD_DIR = build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play test deps build asan tsan bench fuzz clean web web-serve

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset $(PRESET) > /dev/null
	@cmake --build $(BUILD_DIR) -j$(JOBS)

play: build
	./$(BUILD_DIR)/app/twinpost $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS) $(CTEST_ARGS)

# Leak checks are off: Mesa's shader JIT and fontconfig keep allocations for
# the whole process, which LeakSanitizer reports from code it cannot name.
# The scripted scenarios (label `scenario`) replay whole games through the same
# code the unit tests reach; under the sanitizers they would only make CI slow.
asan:
	@ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  $(MAKE) --no-print-directory test PRESET=asan CTEST_ARGS="-LE scenario"

# Only the test programs labelled `threads` (the ones that run code on more than
# one thread) are built and run under ThreadSanitizer.
tsan: deps
	@cmake --preset tsan > /dev/null
	@cmake --build build/tsan --target tp_thread_tests -j$(JOBS)
	@TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --preset tsan -j$(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

fuzz: deps
	@bash scripts/run-fuzz

# The browser build in build/web/ (index.html, .js, .wasm, .data, the offline
# worker and the app manifest, each with a gzipped copy beside it). Its
# libraries are built once into a cache outside the tree (scripts/build-web-deps);
# its assets come from a desktop build's bake (WEB_HOST_DIR, build/release by
# default). The web tests build into their own build folder's web/.
WEB_PORT ?= 8090
HOST ?= 127.0.0.1
WEB_HOST_PRESET ?= release
WEB_HOST_DIR ?= build/$(WEB_HOST_PRESET)
WEB_DIR ?= build/web
web:
	@echo "== web 1/4: the browser tool chain (scripts/install-deps web)"
	@bash scripts/install-deps web
	@echo "== web 2/4: the desktop build bakes the assets in $(WEB_HOST_DIR)"
	@[ -f "$(WEB_HOST_DIR)/CMakeCache.txt" ] || cmake --preset $(WEB_HOST_PRESET) -B "$(WEB_HOST_DIR)" > /dev/null
	@cmake --build "$(WEB_HOST_DIR)" -j$(JOBS) --target assets
	@echo "== web 3/4: the browser's libraries (built once into ~/.cache/twinpost; minutes the first time)"
	@JOBS=$(JOBS) bash scripts/build-web-deps
	@echo "== web 4/4: the page, linked with Emscripten into $(WEB_DIR)"
	@prefix=$$(bash scripts/build-web-deps --print-prefix) && \
	  NODE_PATH=/usr/share/nodejs cmake --preset web -B "$(WEB_DIR)" -DTP_WEB_PREFIX="$$prefix" \
	    -DTP_HOST_ASSET_DIR="$(abspath $(WEB_HOST_DIR))/assets" > /dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build "$(WEB_DIR)" -j$(JOBS) --target twinpost_page
	@echo "The page is in $(WEB_DIR)/ (make web-serve to play it)"

# Serves the page with its gzipped files: on this machine only by default,
# HOST=0.0.0.0 for the phones on the local network (the README says how).
web-serve: web
	@python3 scripts/serve-web --host $(HOST) --port $(WEB_PORT) "$(WEB_DIR)"

clean:
	rm -rf build
