#!/usr/bin/env bash
# Runs ./test.sh on a fresh, minimal Debian 12 root, the way a new user's
# machine starts: nothing installed beyond the base system, so a package that
# scripts/setup.sh forgets to install fails here even when this machine has
# it. Slow (about a quarter of an hour); not part of ./test.sh.
#
#   scripts/check-fresh-machine.sh [--keep]
#
# The root is built with debootstrap from the Debian mirror this machine's
# apt sources already use, the committed main branch is cloned into it, and
# the tests run inside with chroot. Prints the last lines of the run and
# exits with its status. --keep leaves the root in place for a look inside.
set -euo pipefail
cd "$(dirname "$0")/.."
REPO="$(pwd)"

KEEP=0
[ "${1:-}" = "--keep" ] && KEEP=1

if [ "$(id -u)" -ne 0 ]; then
  exec sudo "$0" "$@"
fi

# The Debian mirror of this machine's apt sources: deb822 ".sources" files
# first, then the one-line sources.list. The security archive is skipped.
debian_mirror() {
  local f uri
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      /^[[:space:]]*$/ { if (uri != "" && suites ~ /(^|[[:space:]])bookworm([[:space:]]|$)/) { print uri; exit } uri = ""; suites = ""; next }
      /^URIs:/ { uri = $2 }
      /^Suites:/ { suites = $0 }
      END { if (uri != "" && suites ~ /(^|[[:space:]])bookworm([[:space:]]|$)/) print uri }
    ' "$f" | grep -v security | head -n 1 && return 0
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    uri=$(awk '$1 == "deb" && $0 ~ / bookworm / && $0 !~ /security/ { for (i = 2; i <= NF; ++i) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' "$f")
    [ -n "$uri" ] && { echo "$uri"; return 0; }
  done
  return 1
}

MIRROR=$(debian_mirror || true)
if [ -z "$MIRROR" ]; then
  echo "No Debian bookworm mirror found in this machine's apt sources." >&2
  exit 2
fi

if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

ROOT=$(mktemp -d /var/tmp/tavrine-fresh.XXXXXX)
LOG="$ROOT.log"
cleanup() {
  for m in dev sys proc; do
    umount -R "$ROOT/$m" 2>/dev/null || umount -lR "$ROOT/$m" 2>/dev/null || true
  done
  if [ "$KEEP" -eq 0 ]; then
    rm -rf --one-file-system "$ROOT"
  else
    echo "The root stays in $ROOT"
  fi
}
trap cleanup EXIT

echo "Making a minimal Debian 12 root in $ROOT from $MIRROR ..."
debootstrap --variant=minbase bookworm "$ROOT" "$MIRROR" > "$LOG" 2>&1 || {
  tail -n 20 "$LOG"
  exit 1
}
cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null || true

echo "Cloning the committed main branch ..."
git clone -q --branch main "$REPO" "$ROOT/root/tavrine"

mount -t proc proc "$ROOT/proc"
mount --rbind /sys "$ROOT/sys"
mount --make-rslave "$ROOT/sys"
mount --rbind /dev "$ROOT/dev"
mount --make-rslave "$ROOT/dev"

echo "Running ./test.sh inside (output in $LOG) ..."
set +e
chroot "$ROOT" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  /bin/bash -c 'cd /root/tavrine && ./test.sh' >> "$LOG" 2>&1
STATUS=$?
set -e
tail -n 25 "$LOG"
echo "Fresh-machine test run: exit status $STATUS"
exit $STATUS
