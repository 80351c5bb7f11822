#!/usr/bin/env bash
# Runs ./test.sh on a fresh, minimal Debian 12 root, the way a new user's
# machine starts: nothing installed beyond the base system, so a package that
# scripts/setup.sh forgets to install fails here even when this machine has
# it. Then builds the Debian package there (scripts/make-package.sh) and
# installs it with apt into a second fresh root that has no build tools, as
# an inspector's PC gets it: the installed tool must write and decode the
# demonstration files, the desktop entry must validate and the instruments'
# waveforms must open in the program. Slow (about twenty minutes); not part
# of ./test.sh.
#
#   scripts/check-fresh-machine.sh [--keep] [--package-only]
#
# The root is built with debootstrap from the Debian mirror this machine's
# apt sources already use, the committed main branch is cloned into it, and
# the tests run inside with chroot. Prints the last lines of the run and
# exits with its status. --keep leaves the root in place for a look inside.
set -euo pipefail
cd "$(dirname "$0")/.."
REPO="$(pwd)"

KEEP=0
PACKAGE_ONLY=0
for arg in "$@"; do
  case "$arg" in
    --keep) KEEP=1 ;;
    # Only the package half: build it in the fresh root and install it.
    --package-only) PACKAGE_ONLY=1 ;;
    *) echo "usage: $0 [--keep] [--package-only]" >&2; exit 2 ;;
  esac
done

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
# A machine's / is open to every user; mktemp makes the folder for root
# alone, and the tests' database server runs as an unprivileged user.
chmod 0755 "$ROOT"
# The second root, for installing the package: a copy of the fresh one.
INSTALL_ROOT="$ROOT-install"
LOG="$ROOT.log"
cleanup() {
  for r in "$ROOT" "$INSTALL_ROOT"; do
    for m in dev sys proc; do
      umount -R "$r/$m" 2>/dev/null || umount -lR "$r/$m" 2>/dev/null || true
    done
    [ -d "$r" ] || continue
    if [ "$KEEP" -eq 0 ]; then
      rm -rf --one-file-system "$r"
    else
      echo "The root stays in $r"
    fi
  done
}
trap cleanup EXIT

echo "Making a minimal Debian 12 root in $ROOT from $MIRROR ..."
debootstrap --variant=minbase bookworm "$ROOT" "$MIRROR" > "$LOG" 2>&1 || {
  tail -n 20 "$LOG"
  exit 1
}
cp /etc/resolv.conf "$ROOT/etc/resolv.conf" 2>/dev/null || true
# No service starts inside the root: PostgreSQL's package would otherwise
# start Debian's own cluster there and keep the root's mounts busy. The tests
# start their own throwaway server.
printf '#!/bin/sh\nexit 101\n' > "$ROOT/usr/sbin/policy-rc.d"
chmod 0755 "$ROOT/usr/sbin/policy-rc.d"
mkdir "$INSTALL_ROOT"
cp -a "$ROOT/." "$INSTALL_ROOT/"

echo "Cloning the committed main branch ..."
git clone -q --branch main "$REPO" "$ROOT/root/tavrine"

mount_system() {
  mount -t proc proc "$1/proc"
  mount --rbind /sys "$1/sys"
  mount --make-rslave "$1/sys"
  mount --rbind /dev "$1/dev"
  mount --make-rslave "$1/dev"
}
in_root() {
  local root="$1"
  shift
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 /bin/bash -c "$*"
}
mount_system "$ROOT"

if [ "$PACKAGE_ONLY" -eq 0 ]; then
  echo "Running ./test.sh inside (output in $LOG) ..."
  set +e
  in_root "$ROOT" 'cd /root/tavrine && ./test.sh' >> "$LOG" 2>&1
  STATUS=$?
  set -e
  tail -n 25 "$LOG"
  echo "Fresh-machine test run: exit status $STATUS"
  [ "$STATUS" -eq 0 ] || exit $STATUS
fi

echo "Building the Debian package inside ..."
set +e
in_root "$ROOT" 'cd /root/tavrine && ./scripts/make-package.sh' >> "$LOG" 2>&1
STATUS=$?
set -e
if [ "$STATUS" -ne 0 ]; then
  tail -n 25 "$LOG"
  echo "Building the package: exit status $STATUS"
  exit $STATUS
fi
cp "$ROOT"/root/tavrine/build-package/tavrine_*.deb "$INSTALL_ROOT/root/"

echo "Installing the package into a fresh root without build tools ..."
mount_system "$INSTALL_ROOT"
set +e
in_root "$INSTALL_ROOT" '
  set -euxo pipefail
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # What a desktop brings, to check the entry and the file types with.
  apt-get install -y -qq --no-install-recommends desktop-file-utils xdg-utils shared-mime-info
  cd /root && apt-get install -y -qq --no-install-recommends ./tavrine_*.deb
  if command -v c++ || command -v cmake; then echo "build tools in the install root"; exit 1; fi
  tavrine --version && tavrine --help > /dev/null
  tavrine-tool --version && tavrine-sim --version
  tavrine-tool demo --out /tmp/demo
  for f in /tmp/demo/*.SET /tmp/demo/*.WAV /tmp/demo/*.THK /tmp/demo/*.ATH; do
    tavrine-tool decode "$f" > /dev/null
  done
  tavrine-tool decode --lang chs /tmp/demo/A60SMM01.WAV | grep -q "\"kind\": \"WAV\""
  tavrine-tool render /tmp/demo/A60SMM01.WAV -o /tmp/demo/screen.png
  # Both database drivers are there: a new database file checks out, and a
  # shared database that is not there fails on the connection, not the driver.
  tavrine-tool db check --db /tmp/demo/KX.mdb | grep -q "integrity: ok"
  out=$(tavrine-tool db check --db "postgresql://kx@/kx?host=/nonexistent&connect_timeout=2" 2>&1 || true)
  case "$out" in *driver*) echo "$out"; exit 1 ;; esac
  desktop-file-validate /usr/share/applications/tavrine.desktop
  test "$(xdg-mime query default application/x-kx-waveform)" = tavrine.desktop
  test -f /usr/lib/udev/rules.d/60-tavrine.rules
  test -f /usr/share/icons/hicolor/48x48/apps/tavrine.png
  test -f /usr/share/man/man1/tavrine-tool.1.gz && test -f /usr/share/man/man1/tavrine-sim.1.gz
' >> "$LOG" 2>&1
STATUS=$?
set -e
tail -n 25 "$LOG"
echo "Fresh-machine package install: exit status $STATUS"
exit $STATUS
