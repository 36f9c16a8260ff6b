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

# The browser build in build/web/ (index.html, .js, .wasm, .data). Its libraries
# are built once into a cache outside the tree (scripts/build-web-deps); its
# assets come from a desktop build's bake (WEB_HOST_PRESET, release by default).
WEB_PORT ?= 8090
WEB_HOST_PRESET ?= release
web:
	@bash scripts/install-deps web
	@cmake --preset $(WEB_HOST_PRESET) > /dev/null
	@cmake --build build/$(WEB_HOST_PRESET) -j$(JOBS) --target assets
	@prefix=$$(JOBS=$(JOBS) bash scripts/build-web-deps | tail -1) && \
	  NODE_PATH=/usr/share/nodejs cmake --preset web -DTP_WEB_PREFIX="$$prefix" \
	    -DTP_HOST_ASSET_DIR="$(CURDIR)/build/$(WEB_HOST_PRESET)/assets" > /dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build/web -j$(JOBS) --target twinpost_page
	@echo "The page is in build/web/ (make web-serve to play it)"

# Serves the page on this machine only: open http://127.0.0.1:$(WEB_PORT)/
web-serve: web
	@echo "Open http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

clean:
	rm -rf build
