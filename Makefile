# The two entry points: `make run` and `make test`. `make bench` and `make fuzz` measure.
JOBS ?= $(shell nproc)
CONFIGURE = cmake -S . -B
.PHONY: run test bench fuzz setup
# Release runs each test in its own process (ctest); the sanitizer build runs each binary whole.
TEST_BINARIES = engine_tests zarn_tests tolvar_tests

setup:
	@bash scripts/setup

run: setup
	@$(CONFIGURE) build -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build -j $(JOBS) --target tolvar-game
	./build/tolvar-game $(ARGS)

test: setup
	@$(CONFIGURE) build -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build -j $(JOBS)
	ctest --test-dir build -j $(JOBS) --output-on-failure --timeout 300
	@$(CONFIGURE) build-asan -DCMAKE_BUILD_TYPE=Debug -DTOLVAR_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
	@cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  bash scripts/run-test-binaries build-asan $(TEST_BINARIES)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)

bench: setup
	@$(CONFIGURE) build-bench -DCMAKE_BUILD_TYPE=Release -DTOLVAR_BENCH=ON -DTOLVAR_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS) --target tolvar-bench
	./build-bench/tolvar-bench $(ARGS)

# Each fuzz target runs FUZZ_SECONDS on its committed seeds; what it learns stays in build-fuzz.
# `make test` builds them too and gives each TEST_FUZZ_SECONDS, so a broken fuzz build fails it.
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 10
FUZZ_TARGETS = record_fuzz json_fuzz
fuzz: setup
	@CC=clang CXX=clang++ $(CONFIGURE) build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
	  -DTOLVAR_FUZZ=ON -DTOLVAR_TESTS=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t build-fuzz/artifacts; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  UBSAN_OPTIONS=print_stacktrace=1 ./build-fuzz/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/artifacts/$$t- build-fuzz/corpus/$$t bench/fuzz/corpus/$$t || exit 1; \
	done
