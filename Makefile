# Brumvale — one-command build, play and test.
MAKEFLAGS += --no-print-directory
#   make play   install what is missing, build, bake the content, start the game
#   make test   the same set-up, then every test under a private X server
#   make install   build, then install into $(PREFIX) (staged under $(DESTDIR) when set)
#   make deb    the Debian package, built from a clean copy and checked by lintian
BUILD      ?= build
BUILD_TYPE ?= Release
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
DEB_OUT    ?= build-deb

.PHONY: all deps configure build play test soak install deb deb-check bench fuzz sanitize clean

all: build

deps:
	@./scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	cd $(BUILD) && ./brumvale

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 900

# Fifty-one races in one run of the game under a private X server, its memory read at each
# (about seven minutes, so not part of make test). Prints the series; fails on a crash or when
# the memory grows by more than 2 MB from the tenth race to the last.
soak: build
	cd $(BUILD) && ./tests/soak_test

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

# brumvale_<version>_amd64.deb in $(DEB_OUT)/, built with debhelper from a clean copy of the
# source tree (the games layout: /usr/games, /usr/share/games/brumvale); lintian errors fail it.
deb:
	@./scripts/install-deps --deb
	./scripts/build-deb $(DEB_OUT) $(JOBS)

# The package's round trip on a clean Debian 12 made by debootstrap in $(DEB_OUT)/: install it
# with apt-get, start the desktop entry's command under a private X server, remove it and check
# that nothing of it is left but the player's settings. Needs root and the network.
deb-check: deb
	./scripts/deb-roundtrip $(DEB_OUT)

bench: build
	cd $(BUILD) && for b in bench/*_bench; do ./$$b; done

# Coverage-guided fuzzing of the file readers (clang, libFuzzer, ASan+UBSan), seeded from the
# baked content and fuzz/corpus/. FUZZ_SECONDS=60 per reader by default, or FUZZ_RUNS=N inputs;
# READERS="bmp ogg" picks readers; FUZZ_MODE=merge minimizes the finds into fuzz/corpus/.
fuzz: build
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUMVALE_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzzers
	BUILD=$(BUILD) ./fuzz/fuzz.sh $${FUZZ_MODE:-run} $(READERS)

# The whole suite, and the content bakers, under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; tests/sanitizers/ holds the suppressions for the system
# libraries' own leaks and the run-time defaults built into every program of this build.
# Far slower than make test, so it stays a target of its own.
sanitize: deps
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUMVALE_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) --timeout 1800

clean:
	rm -rf $(BUILD) build-fuzz build-asan $(DEB_OUT)
