# The front door. `make run` and `make test` work on a fresh Debian 12
# machine: both first install what is missing (`make run`, `make install`
# and `make deb` only the build packages; `make test` the test tools too).
BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)
# Many tests spend their time waiting (on a terminal, a browser, a timeout),
# so `make test` runs half as many again side by side as there are cores.
TEST_JOBS    ?= $(shell echo $$(( $(JOBS) + $(JOBS) / 2 )))
CMAKE_FLAGS  ?=
PREFIX       ?= /usr/local
DESTDIR      ?=

CONFIGURE = cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null

.PHONY: all deps test-deps build program run serve test test-sanitize fuzz bench soak \
  install uninstall deb format po clean

all: build

deps:
	@scripts/install-deps.sh build

test-deps:
	@scripts/install-deps.sh test

# The program, and the tests when their libraries are installed.
build: deps
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone.
program: deps
	@$(CONFIGURE)
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vordane

# Starts the program in run/, a folder that holds the sample site file.
run: program
	@mkdir -p run
	@cp -n sample/CDE.DAT run/CDE.DAT 2>/dev/null || true
	@cd run && ../$(BUILD_DIR)/vordane $(ARGS)

# Starts the web page (vordane serve) in run/, with the sample site file.
serve: program
	@mkdir -p run
	@cp -n sample/CDE.DAT run/CDE.DAT 2>/dev/null || true
	@cd run && ../$(BUILD_DIR)/vordane serve $(ARGS)

test: test-deps
	@$(CONFIGURE) -DVORDANE_TESTS=ON
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS) $(CTEST_ARGS)

# The same tests built by clang with AddressSanitizer and UBSan. The
# sanitizers' runtime has a fault of its own: now and then the leak
# checker's tracer crashes at a process's exit ("Tracer caught signal 11",
# "LeakSanitizer has encountered a fatal error"), most under load, and the
# sanitized build runs ten times slower than the one `make test` has just
# passed. So a test that fails here is run once more, alone; it fails the
# run only when it fails again, and the second run is said aloud.
test-sanitize: test-deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORDANE_TESTS=ON \
	  -DCMAKE_CXX_COMPILER=clang++ -DVORDANE_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 && \
	  { ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS) || \
	    { echo "test-sanitize: running the failed tests again, one at a time:"; \
	      sed 's/^/  /' Testing/Temporary/LastTestsFailed.log; \
	      ctest --rerun-failed --output-on-failure -j 1; }; }

# Every fuzz target for FUZZ_SECONDS seconds each, corpora kept in tests/fuzz/corpus.
fuzz: test-deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DVORDANE_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@scripts/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The long runs: ten million answers proved, five million random keys
# through the whole program, 10,000 problems of each kind of linear problems
# proved from their files, every answer and step of 10,000 problems of each
# expression kind (and of 10,500 through their files), the choices of 1,000
# multiple-choice sheets of every setting proved from their files, and every
# fuzz target for ten minutes.
soak: test-deps
	@$(CONFIGURE) -DVORDANE_TESTS=ON
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@VORDANE_PROOF_PROBLEMS=$${VORDANE_PROOF_PROBLEMS:-10000000} VORDANE_RANDOM_KEYS=$${VORDANE_RANDOM_KEYS:-5000000} \
	  VORDANE_KIND_PROOF_PROBLEMS=$${VORDANE_KIND_PROOF_PROBLEMS:-10000} \
	  $(BUILD_DIR)/tests/vordane_unit_tests --gtest_filter='*AnswerProofTest.*:RandomKeysTest.*:*KindProofTest.*'
	@VORDANE_EXPRESSION_PROBLEMS=$${VORDANE_EXPRESSION_PROBLEMS:-10000} VORDANE_EXPRESSION_FILE_SHEETS=$${VORDANE_EXPRESSION_FILE_SHEETS:-7} \
	  $(BUILD_DIR)/tests/vordane_unit_tests --gtest_filter='*ExpressionProofTest.*:*ExpressionFilesTest.*'
	@VORDANE_CHOICE_SHEETS=$${VORDANE_CHOICE_SHEETS:-1000} \
	  $(BUILD_DIR)/tests/vordane_unit_tests --gtest_filter='*ChoiceProofTest.*'
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$${SOAK_FUZZ_SECONDS:-600}

# The benchmarks are built only here, not by `make`.
bench: test-deps
	@$(CONFIGURE) -DVORDANE_TESTS=ON
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vordane benchmarks
	@scripts/run-benchmarks.sh $(BUILD_DIR)

# Installs under PREFIX (default /usr/local), below DESTDIR when given; the
# list of installed files is kept in $(BUILD_DIR)/install_manifest.txt.
install: program
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Removes exactly the files the last `make install` installed (give the
# same DESTDIR), and the package's own folders (…/vordane and its docs/)
# when they are left empty.
uninstall:
	@test -f $(BUILD_DIR)/install_manifest.txt || { echo "nothing installed from $(BUILD_DIR)" >&2; exit 1; }
	@while IFS= read -r file || [ -n "$$file" ]; do \
	  if [ -e "$(DESTDIR)$$file" ] || [ -L "$(DESTDIR)$$file" ]; then \
	    rm -f -- "$(DESTDIR)$$file" && echo "-- Removed: $(DESTDIR)$$file"; fi; \
	done < $(BUILD_DIR)/install_manifest.txt
	@sed -n 's|/[^/]*$$||p' $(BUILD_DIR)/install_manifest.txt | sort -ru | grep -E '/vordane(/docs)?$$' | \
	  while IFS= read -r folder; do rmdir -- "$(DESTDIR)$$folder" 2>/dev/null || true; done
	@rm -f $(BUILD_DIR)/install_manifest.txt

# The Debian package, built by CPack from the install rules: $(BUILD_DIR)/vordane_VERSION_ARCH.deb.
deb: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target vordane
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null && ls -1 "$$PWD"/vordane_*.deb

format:
	@clang-format -i $$(git ls-files '*.h' '*.cc')

# The catalogue template (po/vordane.pot) made again from the sources, and
# each language's catalogue merged with it: a new message comes in
# untranslated (and the tests fail until it is translated), a message gone
# from the sources is kept as obsolete.
po:
	@po/xgettext.sh po/vordane.pot
	@for po in po/*.po; do \
	  msgmerge --quiet --update --backup=none --no-fuzzy-matching $$po po/vordane.pot; \
	done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
