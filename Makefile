# Fresh machine: `make run` (install, build, play) and `make test` (install, build, every test).
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: deps configure build content run test asan fuzz install package clean

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/zentrova $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

fuzz:
	@scripts/install-deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz --target fuzzers -j $(JOBS)
	@scripts/run-fuzzers build/fuzz/fuzz $${FUZZ_SECONDS:-10}

# `make install PREFIX=/opt/zentrova` (default /usr/local; DESTDIR is honoured for staging).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# `make package`: a Debian package in build/release/packages/ (apt install ./zentrova_*.deb).
package: build
	cd $(BUILD) && cpack -G DEB -B packages

clean:
	rm -rf build/debug build/release build/asan build/fuzz
