# The two entry points: `make run` and `make test`. `make bench` and `make fuzz` measure.
JOBS ?= $(shell nproc)
CONFIGURE = cmake -S . -B
.PHONY: run test bench fuzz setup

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
	  ctest --test-dir build-asan -j $(JOBS) --output-on-failure --timeout 600

bench: setup
	@$(CONFIGURE) build-bench -DCMAKE_BUILD_TYPE=Release -DTOLVAR_BENCH=ON -DTOLVAR_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS) --target tolvar-bench
	./build-bench/tolvar-bench $(ARGS)
