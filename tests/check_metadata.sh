#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_metadata.sh SOURCE_DIR BUILD_DIR: the desktop entry and the AppStream
# metainfo validate without errors or warnings (the one pedantic note left
# is the id's capital letters, which installed systems already know), and
# the manual pages, installed into a scratch folder, read without warnings, the Russian
# one under a Russian locale and the English one elsewhere.
set -u
source=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || exit 1
failed=0
fail() { printf 'FAIL: %s\n' "$*"; failed=1; }
install=$source/rasthet_EDS_s_r/install
id=ru.physlab.rasthet_EDS_s_r

out=$(desktop-file-validate "$install/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

out=$(appstreamcli validate --pedantic --no-color "$install/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
others=$(grep -E '^[EWIP]: ' <<<"$out" | grep -v 'cid-contains-uppercase-letter')
[ -z "$others" ] || fail "appstreamcli: $others"

for page in man1/rasthet_EDS_s_r.1.gz ru/man1/rasthet_EDS_s_r.1.gz man1/rasthet-eds-report.1.gz; do
  [ -f "$prefix/share/man/$page" ] || { fail "not installed: $page"; continue; }
  warnings=$(LANG=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
# man picks the page of the user's language from its search path (-M would
# look in the one folder only).
russian=$(LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 MANPATH="$prefix/share/man" MANWIDTH=80 man rasthet_EDS_s_r 2>/dev/null | head -5)
english=$(LANG=C.UTF-8 LC_ALL=C.UTF-8 MANPATH="$prefix/share/man" MANWIDTH=80 man rasthet_EDS_s_r 2>/dev/null | head -5)
if locale -a 2>/dev/null | grep -q -i '^ru_RU.utf8$'; then
  grep -q 'ИМЯ' <<<"$russian" || fail "no Russian page under ru_RU: $russian"
fi
grep -q 'NAME' <<<"$english" || fail "no English page under C: $english"
exit $failed
