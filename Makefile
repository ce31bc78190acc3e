# Quick start: `make run` opens the window, `make test` runs every test. Both install what is missing.
.PHONY: all deps build run test test-sanitize test-tsan bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release

run: build
	./build/release/ui/map-colouring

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
	./build/release/bench/window_bench

clean:
	rm -rf build
