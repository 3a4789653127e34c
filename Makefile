# A thin wrapper around CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-sanitize bench fuzz lint clean
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ ! -x $(BUILD)/bin/Pendix ]; then \
	  echo "Pendix is not built yet: the main program does not exist in this version."; exit 1; fi
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "No display found. Start Pendix on a desktop, or run it under Xvfb (xvfb-run make run),"; \
	  echo "or set QT_QPA_PLATFORM=offscreen to run it without any window."; exit 1; fi
	@$(BUILD)/bin/Pendix

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPENDIX_BUILD_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/*_bench; do [ -x "$$b" ] && QT_QPA_PLATFORM=offscreen "$$b"; done; true

# Fuzzes every file reader with clang's libFuzzer (optional; installs clang first).
# FUZZ_TARGETS narrows the run to the targets whose names match (a regex).
fuzz:
	@bash scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# clang-tidy with the checks of .clang-tidy over every unit, in build-lint (a unit at a
# time; nothing is compiled there). Kept out of test and CI: it takes far longer than a build.
# LINT_FILES narrows it to the units whose paths match (a regex).
LINT_FILES ?=
lint:
	@LINT_JOBS=$(JOBS) sh scripts/lint.sh $(LINT_FILES)

# The whole test suite again, every folder built with AddressSanitizer and UBSan in a
# build folder of its own.
test-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DSANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	@cd $(BUILD)-sanitize && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	@rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-sanitize build-fuzz build-lint
