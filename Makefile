# make run   - set up the machine, build, and play
# make test  - set up the machine, build, and pass every test
# make dist  - the folder and archive a player installs from, in build/dist
# make sanitize - the whole test suite again, built with AddressSanitizer and
#                 UndefinedBehaviorSanitizer (in build-sanitize/)
# make tsan     - the tests of the move finder's worker thread with ThreadSanitizer
#                 (in build-tsan/)
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

SANITIZE_DIR ?= build-sanitize
# Undefined behaviour stops a test at its first report; leaks of the desktop's own libraries
# (and only those) are suppressed by the file named here.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0

TSAN_DIR ?= build-tsan

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_ENTRIES = ini dictionary words_list game

.PHONY: all deps deps-play configure build run test dist sanitize tsan fuzz bench clean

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

sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDLORE_SANITIZE=ON \
	  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 900

tsan: deps
	@cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRIDLORE_TSAN=ON \
	  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > /dev/null
	@cmake --build $(TSAN_DIR) -j $(JOBS) --target test_move_finder_background
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 $(TSAN_DIR)/tests/engine/test_move_finder_background

# Each reader's libFuzzer entry for FUZZ_SECONDS, from the seeds in tests/fuzz/corpus; what
# it finds new stays in $(FUZZ_DIR)/corpus. Needs clang 15, which deps-fuzz installs.
fuzz:
	@tools/install-deps.sh --fuzz
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-15 \
	  -DGRIDLORE_FUZZ=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_ENTRIES))
	@for entry in $(FUZZ_ENTRIES); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$entry && \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(FUZZ_DIR)/tests/fuzz/fuzz_$$entry \
	    -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -rss_limit_mb=2048 \
	    $(FUZZ_DIR)/corpus/$$entry tests/fuzz/corpus/$$entry || exit 1; \
	done

bench:
	@tools/install-deps.sh --bench
	@$(MAKE) --no-print-directory build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(FUZZ_DIR)
