# A thin wrapper around CMake; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench fuzz clean
FUZZ_SECONDS ?= 60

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

# Fuzzes the read-back parsers with clang's libFuzzer (optional; installs clang first).
fuzz:
	@bash lorcom/fuzz/run.sh $(FUZZ_SECONDS)
	@bash editors/sounds/fuzz/run.sh $(FUZZ_SECONDS)
	@bash editors/alarm/fuzz/run.sh $(FUZZ_SECONDS)

clean:
	@rm -rf $(BUILD) $(BUILD)-bench build-fuzz
