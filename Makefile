# The two commands: `make run` plays the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
RUN_ARGS ?=

.PHONY: deps build build-debug run test test-default test-debug bench fuzz clean

deps:
	@tools/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

build-debug: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# A window when a display exists; otherwise a headless run that plays the recorded road (splash to
# field 1 and back) and writes screenshots.
ROAD ?= tests/road/data/full_road.input
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/default/farm $(RUN_ARGS); \
	else \
	  rm -rf out/shots out/data; mkdir -p out/shots; \
	  echo "No display: playing $(ROAD) headless for 80 s, screenshots in out/shots"; \
	  build/default/farm --headless --seconds 80 --input $(ROAD) --data-dir out/data \
	    --shots out/shots --shot-every 2 $(RUN_ARGS); \
	fi

test-default: build
	@cd build/default && ctest --output-on-failure -j $(JOBS)

test-debug: build-debug
	@cd build/debug && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test: test-default test-debug

bench: build
	@for b in build/default/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# libFuzzer targets (clang, ASan+UBSan) for the settings reader and the replay parser; not part of
# `make test`. Each runs FUZZ_SECONDS on its corpus under build/fuzz/corpus/ (seeded from the recorded
# roads); a crash stops the run with the failing input saved beside it.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = settings_reader replay_line
fuzz:
	@tools/install-deps --fuzz
	@CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFARM_FUZZ=ON -DFARM_BENCH=OFF >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@mkdir -p build/fuzz/corpus/settings_reader build/fuzz/corpus/replay_line
	@cp -n tests/road/data/*.input build/fuzz/corpus/replay_line/ 2>/dev/null || true
	@for t in $(FUZZ_TARGETS); do \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  (cd build/fuzz && ./fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=fuzz_$$t- corpus/$$t) || exit 1; \
	done

clean:
	rm -rf build
