# make run   - set up the machine, build, and play
# make test  - set up the machine, build, and pass every test
# make dist  - the folder and archive a player installs from, in build/dist
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps deps-play configure build run test dist bench clean

all: build

deps:
	@tools/install-deps.sh

deps-play:
	@tools/install-deps.sh --play

configure:
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps-play build
	cd $(BUILD_DIR)/bin && ./Gridlore

test: deps build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

dist: deps-play build
	@cmake --build $(BUILD_DIR) --target dist
	@ls $(BUILD_DIR)/dist/*.tar.gz

bench:
	@tools/install-deps.sh --bench
	@$(MAKE) --no-print-directory build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR)
