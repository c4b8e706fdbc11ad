#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_package.sh BUILD_DIR: builds the Debian package into a scratch
# folder and checks its control fields, that its program is stripped, and,
# where lintian is installed, that lintian finds no error nor warning.
set -u
build=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failed=0
fail() { printf 'FAIL: %s\n' "$*"; failed=1; }

if ! (cd "$build" && cpack -G DEB -B "$folder" >"$folder/cpack.log" 2>&1); then
  cat "$folder/cpack.log"
  exit 1
fi
deb=$(ls "$folder"/rasthet-eds-s-r_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$folder/cpack.log"; fail "no package built"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = rasthet-eds-s-r ] || fail "Package: $(field Package)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[ "$(field Recommends)" = "fonts-wine, qt6-translations-l10n" ] || fail "Recommends: $(field Recommends)"
grep -q "libqt6widgets6" <<<"$(field Depends)" || fail "Depends from shlibdeps: $(field Depends)"
# The workbook's library, loaded only when first used.
grep -q "libxlsxwriter4" <<<"$(field Depends)" || fail "Depends without libxlsxwriter4: $(field Depends)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Version)" = "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
  fail "Version: $(field Version)"

mkdir "$folder/root"
dpkg-deb -x "$deb" "$folder/root"
if readelf -S "$folder/root/usr/bin/rasthet_EDS_s_r" | grep -q -E '\.symtab|\.debug_info'; then
  fail "the packaged program is not stripped"
fi

if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$folder/lintian.log" 2>&1
  # Only notes may remain (I:): the compiler's .comment section, and lazy
  # binding, kept for the window's start-up time.
  if grep -q -E '^(E|W):' "$folder/lintian.log"; then
    cat "$folder/lintian.log"
    fail "lintian reports errors or warnings"
  fi
fi
exit $failed
