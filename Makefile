# The front door: `make run` and `make test` work on a fresh Debian 12
# machine; both first install what is missing.
BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=

.PHONY: all deps deps-tests build run serve test test-sanitize fuzz bench soak format clean

all: build

deps:
	@scripts/install-deps.sh

deps-tests:
	@scripts/install-deps.sh --tests

build: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Starts the program in run/, a folder that holds the sample site file.
run: build
	@mkdir -p run
	@cp -n sample/CDE.DAT run/CDE.DAT 2>/dev/null || true
	@cd run && ../$(BUILD_DIR)/vordane $(ARGS)

# Serves the web page on http://127.0.0.1:8437/ from run/ (ARGS for more,
# e.g. ARGS="--port 9000").
serve: build
	@mkdir -p run
	@cp -n sample/CDE.DAT run/CDE.DAT 2>/dev/null || true
	@cd run && ../$(BUILD_DIR)/vordane serve $(ARGS)

test: deps-tests build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The same tests built by clang with AddressSanitizer and UBSan.
test-sanitize: deps-tests
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DVORDANE_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# Every fuzz target for FUZZ_SECONDS seconds each, corpora kept in tests/fuzz/corpus.
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DVORDANE_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The long runs: ten million answers proved, five million random keys
# through the whole program, and every fuzz target for ten minutes.
soak: build
	@VORDANE_PROOF_PROBLEMS=$${VORDANE_PROOF_PROBLEMS:-10000000} VORDANE_RANDOM_KEYS=$${VORDANE_RANDOM_KEYS:-5000000} \
	  $(BUILD_DIR)/tests/vordane_unit_tests --gtest_filter='AnswerProofTest.*:RandomKeysTest.*'
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$${SOAK_FUZZ_SECONDS:-600}

bench: build
	@scripts/run-benchmarks.sh $(BUILD_DIR)

format:
	@clang-format -i $$(git ls-files '*.h' '*.cc')

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
