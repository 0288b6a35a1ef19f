#!/usr/bin/env bash
# Checks the Debian packages scripts/package leaves in a folder (normally build/package).
#
#   check_packages.sh contents|lintian|apt PACKAGE_FOLDER SOURCE_FOLDER
#
# contents: the split (libzelcolor1: the library; libzelcolor-dev: header, .so link, .pc in the
#           multiarch folder; lumetta: programs, data, manual, desktop files), the symbols file
#           and ldconfig trigger of libzelcolor1 without maintainer scripts, Depends from
#           dpkg-shlibdeps, compressed manual pages naming the installed data folder, the
#           metainfo without made-up addresses, the programs and the library stripped, PIE and
#           bound at start (BIND_NOW), their debug data in the -dbgsym packages.
# lintian:  lintian on the binary packages (and the source package when there is one): no E:
#           and no W: line. Skipped when lintian is not installed.
# apt:      as root only, and only when none of them is installed (skipped otherwise): installs the packages with apt-get, runs the
#           installed programs (debian/tests/installed-programs), checks that dpkg-shlibdeps
#           finds libzelcolor1 for a program linked against it, purges the packages and checks
#           that no file of theirs is left.
# Each mode is skipped (exit 77) when the folder holds no packages (bash scripts/package).
set -euo pipefail

mode="$1"
packages="$2"
source_root="$(cd "$3" && pwd)"
skip=77

shopt -s nullglob
debs=("$packages"/lumetta_*.deb)
if [ ${#debs[@]} -eq 0 ]; then
  echo "no packages in $packages (bash scripts/package): skipped"
  exit "$skip"
fi
packages="$(cd "$packages" && pwd)"
deb_of() { local found=("$packages/$1"_*.deb); echo "${found[0]:-}"; }
lumetta_deb="$(deb_of lumetta)"
library_deb="$(deb_of libzelcolor1)"
dev_deb="$(deb_of libzelcolor-dev)"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/lumetta-packages-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The paths a package holds, without the leading ./, directories left out.
contents_of() { dpkg-deb --contents "$1" | awk '$1 !~ /^d/ {print $6}' | sed 's#^\./##'; }

check_contents() {
  for deb in "$lumetta_deb" "$library_deb" "$dev_deb"; do
    [ -f "$deb" ] || { echo "FAIL: a package is missing in $packages" >&2; exit 1; }
  done
  contents_of "$library_deb" | grep -v '^usr/share/doc/' >"$scratch/library"
  contents_of "$dev_deb" | grep -v '^usr/share/doc/' >"$scratch/dev"
  contents_of "$lumetta_deb" >"$scratch/lumetta"

  # The split.
  [ "$(sort "$scratch/library")" = "$(printf '%s\n' "usr/lib/$multiarch/libzelcolor.so.1" \
      "usr/lib/$multiarch/libzelcolor.so.1.0.0" | sort)" ] ||
    fail "libzelcolor1 holds: $(tr '\n' ' ' <"$scratch/library")"
  [ "$(sort "$scratch/dev")" = "$(printf '%s\n' usr/include/zelcolor.h \
      "usr/lib/$multiarch/libzelcolor.so" "usr/lib/$multiarch/pkgconfig/zelcolor.pc" | sort)" ] ||
    fail "libzelcolor-dev holds: $(tr '\n' ' ' <"$scratch/dev")"
  for path in usr/bin/lumetta usr/bin/lumetta-cli usr/bin/lumetta-vcam \
              usr/share/applications/org.lumetta.Lumetta.desktop \
              usr/share/metainfo/org.lumetta.Lumetta.metainfo.xml \
              usr/share/icons/hicolor/scalable/apps/org.lumetta.Lumetta.svg \
              usr/share/lumetta/Data/hn.dat usr/share/lumetta/Data/WAV/B_wop.wav \
              usr/share/man/man1/lumetta.1.gz usr/share/man/man1/lumetta-cli.1.gz \
              usr/share/man/man1/lumetta-vcam.1.gz usr/share/doc/lumetta/copyright \
              usr/share/doc/lumetta/changelog.gz; do
    grep -qx "$path" "$scratch/lumetta" || fail "lumetta lacks /$path"
  done
  ! grep -q 'libzelcolor\|zelcolor.h\|pkgconfig' "$scratch/lumetta" ||
    fail "lumetta holds files of the library's packages"

  # The library's control files: symbols, shlibs and the ldconfig trigger, no scripts.
  dpkg-deb --ctrl-tarfile "$library_deb" | tar -t | sed 's#^\./##' | grep -v '^$' | sort \
    >"$scratch/control"
  [ "$(tr '\n' ' ' <"$scratch/control")" = "control md5sums shlibs symbols triggers " ] ||
    fail "libzelcolor1's control files: $(tr '\n' ' ' <"$scratch/control")"
  dpkg-deb --ctrl-tarfile "$library_deb" | tar -xO ./triggers | grep -qx 'activate-noawait ldconfig' ||
    fail "libzelcolor1 has no ldconfig trigger"
  dpkg-deb --ctrl-tarfile "$library_deb" | tar -xO ./symbols >"$scratch/symbols"
  # Every function of the interface, and nothing else.
  sed -n 's/^ *\([A-Za-z_0-9]*\);$/\1/p' "$source_root/zelcolor/zelcolor.map" | sort >"$scratch/interface"
  sed -n 's/^ \([A-Za-z_0-9]*\)@Base .*/\1/p' "$scratch/symbols" | sort >"$scratch/exported"
  diff -u "$scratch/interface" "$scratch/exported" >&2 || fail "the symbols file is not the interface"
  head -1 "$scratch/symbols" | grep -q '^libzelcolor.so.1 libzelcolor1 ' ||
    fail "the symbols file does not name libzelcolor.so.1 of libzelcolor1"
  [ "$(dpkg-deb -f "$library_deb" Multi-Arch)" = same ] || fail "libzelcolor1 is not Multi-Arch: same"
  dpkg-deb -f "$dev_deb" Depends | grep -q 'libzelcolor1 (= ' ||
    fail "libzelcolor-dev does not depend on its libzelcolor1"

  local depends
  depends="$(dpkg-deb -f "$lumetta_deb" Depends)"
  for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 \
                 libqt6multimedia6 libqt6printsupport6 libturbojpeg0 'libexiv2-[0-9]*'; do
    grep -q "\b$library (>= " <<<"$depends" || fail "lumetta's Depends lacks $library: $depends"
  done

  # The files themselves.
  local root="$scratch/root"
  for deb in "$lumetta_deb" "$library_deb" "$dev_deb"; do dpkg-deb -x "$deb" "$root"; done
  zcat "$root/usr/share/man/man1/lumetta.1.gz" | grep -qx '\.I /usr/share/lumetta/Data/' ||
    fail "lumetta.1 does not name /usr/share/lumetta/Data/"
  ! zgrep -q '/usr/local' "$root"/usr/share/man/man1/*.gz || fail "a manual page names /usr/local"
  local metainfo="$root/usr/share/metainfo/org.lumetta.Lumetta.metainfo.xml"
  ! grep -q 'lumetta\.org\|https\?://' "$metainfo" || fail "the metainfo names a web address"
  grep -qx 'prefix=/usr' "$root/usr/lib/$multiarch/pkgconfig/zelcolor.pc" ||
    fail "zelcolor.pc does not name the prefix /usr"
  for file in usr/bin/lumetta usr/bin/lumetta-cli usr/bin/lumetta-vcam \
              "usr/lib/$multiarch/libzelcolor.so.1.0.0"; do
    local elf="$root/$file"
    file -b "$elf" | grep -q ', stripped$' || fail "/$file is not stripped: $(file -b "$elf")"
    readelf -d "$elf" | grep -q '(FLAGS) *BIND_NOW' || fail "/$file is not bound at start (BIND_NOW)"
    readelf -lW "$elf" | grep -q 'GNU_RELRO' || fail "/$file has no read-only relocations"
    case "$file" in
      usr/bin/*) readelf -d "$elf" | grep -q 'FLAGS_1.*PIE' || fail "/$file is not PIE" ;;
    esac
    # Its debug data: a file named by its build id in a -dbgsym package.
    local id
    id="$(readelf -n "$elf" | sed -n 's/.*Build ID: \([0-9a-f]*\)/\1/p')"
    [ -n "$id" ] || { fail "/$file has no build id"; continue; }
    local debug="usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
    local found=0
    for dbgsym in "$packages"/*-dbgsym_*.deb; do
      contents_of "$dbgsym" | grep -qx "$debug" && found=1
    done
    [ "$found" -eq 1 ] || fail "no -dbgsym package holds the debug data of /$file"
  done
}

check_lintian() {
  command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit "$skip"; }
  local -a inputs=("$packages"/*.deb)
  local dsc=("$packages"/*.dsc)
  [ ${#dsc[@]} -eq 0 ] || inputs+=("${dsc[@]}")
  local status=0
  lintian --display-info "${inputs[@]}" >"$scratch/lintian" 2>&1 || status=$?
  cat "$scratch/lintian"
  if grep -E '^(E|W): ' "$scratch/lintian" >/dev/null; then
    fail "lintian reports errors or warnings"
  elif [ "$status" -ne 0 ]; then
    # lintian fails on error tags; failing without one, it could not check the packages.
    fail "lintian ended with status $status"
  fi
}

check_apt() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "not root: skipped"
    exit "$skip"
  fi
  local -a names=(lumetta libzelcolor1 libzelcolor-dev)
  for name in "${names[@]}"; do
    if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'ok installed'; then
      echo "$name is installed already and this test would purge it: skipped"
      exit "$skip"
    fi
  done
  export DEBIAN_FRONTEND=noninteractive
  local -a apt=(apt-get -o DPkg::Lock::Timeout=120 -y -q --no-install-recommends)
  purge() { "${apt[@]}" purge "${names[@]}" >"$scratch/purge.log" 2>&1; }
  trap 'purge || true; rm -rf "$scratch"' EXIT
  "${apt[@]}" install "$lumetta_deb" "$library_deb" "$dev_deb" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; echo "FAIL: apt-get install" >&2; exit 1; }
  for name in "${names[@]}"; do
    dpkg-query -L "$name" >>"$scratch/files"
  done

  (cd "$scratch" && sh "$source_root/debian/tests/installed-programs") ||
    fail "the installed programs (debian/tests/installed-programs)"
  # dpkg-shlibdeps finds libzelcolor1 through its symbols file for a program linked against it.
  mkdir -p "$scratch/user/debian"
  printf 'Source: user\n\nPackage: user\nArchitecture: any\n' >"$scratch/user/debian/control"
  printf '#include <zelcolor.h>\nint main(void) {\n    unsigned char block[3] = {0}, plane[4];\n    Y_InsertGap(block, plane, 4, 1);\n    return plane[0];\n}\n' \
    >"$scratch/user/user.c"
  if cc -o "$scratch/user/user" "$scratch/user/user.c" -lzelcolor 2>"$scratch/cc.log"; then
    (cd "$scratch/user" && dpkg-shlibdeps -O user) >"$scratch/shlibdeps" 2>&1 ||
      { cat "$scratch/shlibdeps" >&2; fail "dpkg-shlibdeps on a program linked against libzelcolor"; }
    grep -q 'libzelcolor1 (>= 0.1)' "$scratch/shlibdeps" ||
      fail "dpkg-shlibdeps does not name libzelcolor1: $(cat "$scratch/shlibdeps")"
  else
    cat "$scratch/cc.log" >&2
    fail "a program does not link with -lzelcolor"
  fi

  purge || { cat "$scratch/purge.log" >&2; fail "apt-get purge"; }
  for name in "${names[@]}"; do
    ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'installed' ||
      fail "$name is still installed"
  done
  # No file of theirs is left (folders other packages share may stay).
  while read -r path; do
    [ -d "$path" ] && [ ! -L "$path" ] && continue
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "left after purge: $path"
  done <"$scratch/files"
  [ ! -e /usr/share/lumetta ] || fail "left after purge: /usr/share/lumetta"
}

case "$mode" in
  contents) check_contents ;;
  lintian) check_lintian ;;
  apt) check_apt ;;
  *) echo "usage: check_packages.sh contents|lintian|apt PACKAGES SOURCE" >&2; exit 2 ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "packages $mode: all checks passed"
