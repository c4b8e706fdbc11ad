#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# as_ordinary_user.sh PROGRAM ARGUMENT...: runs a test program as an
# ordinary user: as itself where it is not root, as nobody where it is,
# with a home and a runtime folder of its own.  Status 77 (skipped, with the
# reason) where that cannot be done.
set -u
program=$1
shift
if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi
if ! command -v setpriv >/dev/null; then
  echo "SKIP: setpriv (util-linux) is missing, so root cannot run this as nobody"
  exit 77
fi
drop=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
if ! "${drop[@]}" test -x "$program"; then
  echo "SKIP: nobody cannot reach $program (a folder above it is private)"
  exit 77
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown nobody:nogroup "$home"
chmod 700 "$home"
mkdir -m 700 "$home/runtime" && chown nobody:nogroup "$home/runtime"
HOME=$home XDG_RUNTIME_DIR=$home/runtime TMPDIR=$home "${drop[@]}" "$program" "$@"
