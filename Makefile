# Front door: `make run` and `make test` install what is missing, build, and run.
BUILD     ?= build
BUILD_SAN ?= build-sanitize
JOBS      ?= $(shell nproc)

.PHONY: all deps configure build run test test-sanitize frames bench format clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -Wno-dev >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quenwick-valve

test: build test-sanitize
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The window logic and its tests again, under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B $(BUILD_SAN) -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Debug \
	  -DQUENWICK_SANITIZE=ON -DQUENWICK_WINDOW_ONLY=ON >/dev/null
	@cmake --build $(BUILD_SAN) -j $(JOBS)
	ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS)

# Renders the frame pictures anew (needs POV-Ray; building and testing never do).
frames:
	@bash scripts/install-deps povray
	bash tools/render-frames/render-frames.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
