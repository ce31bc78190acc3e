# Quick start: `make run` opens the window, `make test` runs every test. Both install what is missing.
.PHONY: all deps build run test test-sanitize test-tsan bench bench-size monkey fuzz fuzz-map-file fuzz-command-line package install clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release

run: build
	./build/release/ui/app/map-colouring

test: build
	ctest --preset release

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

test-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan

bench: build
	./build/release/bench/search_bench
	./build/release/bench/final_result_bench
	./build/release/bench/fewest_colours_bench
	./build/release/bench/window_bench
	./build/release/bench/triangulation_bench
	./build/release/bench/map_file_bench

# How near the time left comes to the truth, on runs replayed with the search's calls as the
# clock: about twenty minutes.
bench-size: build
	./build/release/bench/search_size_bench

# Longer runs of the random tests than make test's: the window under random input and closed under
# load, and the search fuzzer (clang). Counts and seeds can be given, e.g. make monkey
# MONKEY_FIRST_SEED=5000; a failing monkey sequence replays with MONKEY_SEED=<seed>.
MONKEY_SEQUENCES ?= 1000
MONKEY_EVENTS ?= 400
MONKEY_FIRST_SEED ?= 1
CLOSE_RUNS ?= 400
CLOSE_FIRST_SEED ?= 1
FUZZ_SECONDS ?= 60

monkey: build
	MONKEY_SEQUENCES=$(MONKEY_SEQUENCES) MONKEY_EVENTS=$(MONKEY_EVENTS) \
	MONKEY_FIRST_SEED=$(MONKEY_FIRST_SEED) CLOSE_RUNS=$(CLOSE_RUNS) \
	CLOSE_FIRST_SEED=$(CLOSE_FIRST_SEED) \
	ctest --preset release --label-regex monkey --timeout 86400

# New inputs go to build/fuzz/corpus, a failing one to build/fuzz/crash-*. To keep what they add,
# merge both into a fresh folder and make that fuzz/corpus, which make test replays:
# build/fuzz/fuzz/search_fuzz -merge=1 <fresh> fuzz/corpus build/fuzz/corpus. No input is read
# past 65 bytes.
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus
	./build/fuzz/fuzz/search_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=65 -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/corpus fuzz/corpus

# The same for the map file reader: new inputs go to build/fuzz/map_file_corpus, the saved ones
# are in fuzz/map_file_corpus; then for files of every kind under odd names, read and saved to,
# in build/fuzz/map_file_kinds_corpus and fuzz/map_file_kinds_corpus.
fuzz-map-file: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/map_file_corpus
	./build/fuzz/fuzz/map_file_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	    -dict=fuzz/map_file.dict \
	    -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/map_file_corpus \
	    fuzz/map_file_corpus
	mkdir -p build/fuzz/map_file_kinds_corpus
	./build/fuzz/fuzz/map_file_kinds_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=600 -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/map_file_kinds_corpus \
	    fuzz/map_file_kinds_corpus

# The same for the program's arguments, split at NULs: new inputs go to
# build/fuzz/command_line_corpus, the saved ones are in fuzz/command_line_corpus.
fuzz-command-line: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/command_line_corpus
	./build/fuzz/fuzz/command_line_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=256 -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=build/fuzz/ build/fuzz/command_line_corpus \
	    fuzz/command_line_corpus

# The Debian package, in build/release/package; install it with apt install ./build/release/package/*.deb.
package: build
	cd build/release && cpack -G DEB

# Installs into PREFIX (default /usr/local); DESTDIR stages it elsewhere, as packagers do.
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
