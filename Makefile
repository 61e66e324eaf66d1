# Front door: `make run` and `make test` install what is missing, build, and run.
BUILD     ?= build
BUILD_SAN ?= build-sanitize
JOBS      ?= $(shell nproc)

.PHONY: all deps configure build run test lint test-sanitize frames bench format clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -Wno-dev >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quenwick-valve

test: build lint test-sanitize
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Formatting (.clang-format) and clang-tidy (.clang-tidy) over the project's own C++ code, with
# the compile commands of the build; it names each file that fails and what to run.
lint: build
	@python3 -B scripts/lint $(BUILD)

# The window tests and the long-run test again, under AddressSanitizer and
# UndefinedBehaviorSanitizer: only their targets are built there, and only they run.
SAN_TARGETS := window_tests window_random_events_test quenwick-valve
test-sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Debug \
	  -DQUENWICK_SANITIZE=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS) --target $(SAN_TARGETS)
	ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS) -L '^(window|longrun)$$'

# What the user feels, beside baselines measured in the same run: one table (see bench/).
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench_programs
	python3 -B bench/run_bench.py $(BUILD)

# Renders the frame pictures anew (needs POV-Ray; building and testing never do).
frames:
	@bash scripts/install-deps povray
	bash tools/render-frames/render-frames.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
