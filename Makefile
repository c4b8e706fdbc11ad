# SPDX-License-Identifier: GPL-3.0-or-later
# make run: install what the program needs, build it alone, start it.
# make test: install what the tests need too, build everything, run every
# test through ctest.

BUILD_DIR := build
WASM_DIR := build-wasm
WEB_DIR := build-web
SANITIZE_DIR := build-sanitize
FUZZ_DIR := build-fuzz
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
# CI takes every compiler warning for an error.
ifdef CI
CMAKE_FLAGS += -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
endif

# Debian packages, by what needs them.
# The program: libxkbcommon-dev only lets Qt's CMake files find the XKB they
# look for, instead of saying they did not.
PROGRAM_PACKAGES := cmake ninja-build g++ qt6-base-dev libfontconfig-dev libxkbcommon-dev libboost-dev \
  libfmt-dev libxlsxwriter-dev
# Running it: fonts-wine brings the Tahoma face the window is designed in,
# qt6-translations-l10n Qt's own texts in the user's language.
RUN_PACKAGES := fonts-wine qt6-translations-l10n
# dpkg-shlibdeps finds the package's Depends; lintian checks the package.
PACKAGE_PACKAGES := dpkg-dev lintian
# The tests and benchmarks, the window's tests in its fonts and language;
# poppler-utils reads the PDF report back, appstream and desktop-file-utils
# check the desktop files, man-db the manual pages (the Russian one under
# the Russian locale, from locales); python3 drives the tests that send the
# program signals and read the report's JSON; LibreOffice re-saves a
# readings file as a spreadsheet user would, and openpyxl reads the
# workbooks back.
TEST_PACKAGES := libgtest-dev libmpfr-dev nlohmann-json3-dev libbenchmark-dev poppler-utils python3 \
  appstream desktop-file-utils man-db locales libreoffice-calc-nogui python3-openpyxl \
  $(RUN_PACKAGES) $(PACKAGE_PACKAGES)
FUZZ_PACKAGES := cmake ninja-build clang libclang-rt-14-dev nlohmann-json3-dev
LINT_PACKAGES := clang-tidy
# Xvfb to start the window in, xcalc to compare with, Xlib for the tool,
# locales for the Russian locale.
STARTUP_PACKAGES := xvfb x11-apps libx11-dev libxdamage-dev locales
# XTest to type, DAMAGE to see the repaint.
LATENCY_PACKAGES := xvfb libx11-dev libxtst-dev libxdamage-dev locales

# The calculation in WebAssembly: Debian's Emscripten, and the headers it is
# given of Boost, {fmt} and libxlsxwriter.  Node runs it: Debian's nodejs
# only where there is no node at all, since a Node from elsewhere may bring
# its own npm.
WASM_PACKAGES := cmake ninja-build emscripten libboost-dev libfmt-dev libxlsxwriter-dev python3
# The page's tests: Debian's Chromium, driven by puppeteer-core and checked
# with axe-core, both pinned in web/tests/package-lock.json.
BROWSER_PACKAGES := chromium
# Debian's Emscripten finds its own Node modules (acorn) there.
export NODE_PATH := /usr/share/nodejs

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

# Installs the packages given in $(1) that dpkg does not know as installed.
define install_missing
	@missing=""; \
	for package in $(1); do \
	  dpkg -s $$package >/dev/null 2>&1 || missing="$$missing $$package"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi
endef

.PHONY: all program build wasm web web-test-tools web-serve bench-wasm run test test-sanitize update-scenarios fuzz bench startup latency lint install package clean

all: build

# The program with what it installs, and nothing of the tests.
program:
	$(call install_missing,$(PROGRAM_PACKAGES))
	cmake -S . -B $(BUILD_DIR) -G Ninja -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)

# Everything: the program, the tests, benchmarks and tools.
build:
	$(call install_missing,$(PROGRAM_PACKAGES) $(TEST_PACKAGES))
	cmake -S . -B $(BUILD_DIR) -G Ninja -DBUILD_TESTING=ON \
	  -DWASM_CALC_SCRIPT=$(abspath $(WASM_DIR))/tools/calc-script/calc-script.js \
	  -DWEB_BUILD_DIR=$(abspath $(WEB_DIR)) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR)

# The page: static files only, for any web server (make web-serve tries it).
WEB_FILES := web/index.html web/style.css web/*.js web/manifest.webmanifest
web: wasm
	rm -rf $(WEB_DIR) && mkdir -p $(WEB_DIR)
	cp $(WEB_FILES) $(WASM_DIR)/web/core.js $(WASM_DIR)/web/core.wasm $(WEB_DIR)/
	cp rasthet_EDS_s_r/install/rasthet_EDS_s_r-48.png $(WEB_DIR)/icon-48.png
	cp rasthet_EDS_s_r/install/rasthet_EDS_s_r-256.png $(WEB_DIR)/icon-256.png
	python3 web/stamp_service_worker.py $(WEB_DIR)

# What the page's tests drive it with.
web-test-tools:
	$(call install_missing,$(BROWSER_PACKAGES))
	@command -v npm >/dev/null || { $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y npm; }
	cd web/tests && npm ci --no-audit --no-fund

web-serve: web
	cd $(WEB_DIR) && python3 -m http.server 8080 --bind 127.0.0.1

# calc-script in WebAssembly, run by Node:
# node --no-experimental-fetch build-wasm/tools/calc-script/calc-script.js FILE
wasm:
	$(call install_missing,$(WASM_PACKAGES))
	@command -v node >/dev/null || { $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y nodejs; }
	emcmake cmake -S . -B $(WASM_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(WASM_DIR)

run: program
	$(call install_missing,$(RUN_PACKAGES))
	./$(BUILD_DIR)/rasthet_EDS_s_r/rasthet_EDS_s_r

test: build wasm web web-test-tools
	@locale -a | grep -q -i '^ru_RU.utf8$$' || $(SUDO) localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
	cd $(BUILD_DIR) && ctest --output-on-failure -j $$(nproc)

# Rewrites the expected "#>" lines of the scenarios (all, or SCENARIOS=...)
# from calc-script's output now; review the change with git diff.
SCENARIOS ?= tests/scenarios/*.txt
update-scenarios: build
	bash tests/update_scenario.sh $(BUILD_DIR)/tools/calc-script/calc-script $(SCENARIOS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(call install_missing,$(PROGRAM_PACKAGES) $(TEST_PACKAGES))
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DSANITIZE=ON -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_DIR)
	cd $(SANITIZE_DIR) && ctest --output-on-failure -j $$(nproc)

# The handlers' speed, headless and through the Qt widgets, the reader's on
# hostile files, on one core.
bench: build
	taskset -c 0 ./$(BUILD_DIR)/bench/handlers_bench
	taskset -c 0 ./$(BUILD_DIR)/bench/analysis_bench
	taskset -c 0 ./$(BUILD_DIR)/bench/reading_bench
	QT_QPA_PLATFORM=offscreen taskset -c 0 ./$(BUILD_DIR)/bench/window_bench
	QT_QPA_PLATFORM=offscreen taskset -c 0 ./$(BUILD_DIR)/bench/keystroke_memory

# calc-script in WebAssembly under Node beside the native one: sizes and
# the time of replaying scenarios.
bench-wasm: build wasm
	bash bench/wasm_scenarios.sh $(BUILD_DIR)/tools/calc-script/calc-script \
	  $(WASM_DIR)/tools/calc-script/calc-script.js

# Start-up time until the window is mapped and until it is drawn, and
# resident memory, beside an empty Qt window (the toolkit's floor), one with a
# form's least (a caption, a field and a button), one with the designed
# window's controls alone and xcalc, under the Russian locale the program is
# used in.
startup:
	$(call install_missing,$(STARTUP_PACKAGES))
	@locale -a | grep -q -i '^ru_RU.utf8$$' || $(SUDO) localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
	$(MAKE) build
	LANG=ru_RU.UTF-8 ./$(BUILD_DIR)/tools/startup-time/startup-time --runs 15 \
	  ./$(BUILD_DIR)/rasthet_EDS_s_r/rasthet_EDS_s_r ./$(BUILD_DIR)/tools/startup-time/empty-qt-window \
	  ./$(BUILD_DIR)/tools/startup-time/least-form-window \
	  ./$(BUILD_DIR)/tools/startup-time/designed-controls-window /usr/bin/xcalc

# What a user waits for a keystroke with the analysis window open over seven
# readings with both meters, until its plot is repainted, beside a one-field
# Qt window; in a settings folder of its own.
latency:
	$(call install_missing,$(LATENCY_PACKAGES))
	@locale -a | grep -q -i '^ru_RU.utf8$$' || $(SUDO) localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
	$(MAKE) build
	home=$$(mktemp -d) && HOME=$$home XDG_CONFIG_HOME=$$home/config XDG_STATE_HOME=$$home/state \
	  ./$(BUILD_DIR)/tools/startup-time/keystroke-latency --keys 200 ./$(BUILD_DIR)/rasthet_EDS_s_r/rasthet_EDS_s_r \
	  tools/startup-time/seven_readings.csv ./$(BUILD_DIR)/tools/startup-time/least-form-window; \
	  status=$$?; rm -rf "$$home"; exit $$status

# clang-tidy with .clang-tidy over the calculation and the window; ESLint
# (pinned in web/tests/package-lock.json) over the page's script.
lint: build web-test-tools
	$(call install_missing,$(LINT_PACKAGES))
	cmake -S . -B $(BUILD_DIR) -G Ninja -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) --target lint
	web/tests/node_modules/.bin/eslint -c web/tests/eslint.config.mjs web

# Each fuzz target for FUZZ_SECONDS (60 by default); fails on a finding.
fuzz:
	$(call install_missing,$(FUZZ_PACKAGES))
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DFUZZ=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR)
	bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

install: program
	$(SUDO) cmake --install $(BUILD_DIR) --strip

# The Debian package, in build/: install it with apt-get install ./build/rasthet-eds-s-r_*.deb
package: program
	$(call install_missing,$(PACKAGE_PACKAGES))
	cd $(BUILD_DIR) && cpack -G DEB
	@ls $(BUILD_DIR)/rasthet-eds-s-r_*.deb

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
