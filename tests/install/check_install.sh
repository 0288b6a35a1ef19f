#!/usr/bin/env bash
# Checks what `cmake --install` makes of a build folder.
#
#   check_install.sh tree|program BUILD_FOLDER SOURCE_FOLDER
#
# tree:    installs into a staging prefix and checks the files, the programs' hardening (PIE,
#          relro, BIND_NOW), the library's soname and pkg-config file (a small C program is
#          built and run against them), the desktop entry (desktop-file-validate), the metainfo
#          (appstreamcli validate --no-net, no web address), the icon sizes and the manual
#          pages (man -l).
# program: starts the installed lumetta from the staging prefix, with a fresh home folder, in
#          an empty folder: it must read its data files from <prefix>/share/lumetta and write
#          TARN.CFG into ~/.local/share/lumetta, leaving the start folder and the home folder's
#          root alone, and say nothing on the terminal; started in a folder with TARN.CFG, it
#          works there. --version and --help answer without a display. Started from a desktop
#          with a picture (on Xvfb, driven with xdotool), its Save (Ctrl+S) writes the picture
#          into the desktop's Pictures folder, Lumetta/IMG.
# The Debian packages are checked by check_packages.sh.
set -euo pipefail

mode="$1"
build="$(cd "$2" && pwd)"
source_root="$(cd "$3" && pwd)"
app_id=org.lumetta.Lumetta

scratch="$(mktemp -d "${TMPDIR:-/tmp}/lumetta-install-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need() {
  command -v "$1" >/dev/null || { echo "FAIL: $1 is not installed (bash scripts/setup)" >&2; exit 1; }
}

stage="$scratch/stage"
install_tree() {
  cmake --install "$build" --prefix "$stage" >"$scratch/install.log" ||
    { cat "$scratch/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }
}

# The files every install holds, relative to the prefix.
expected_files() {
  cat <<LIST
bin/lumetta
bin/lumetta-cli
bin/lumetta-vcam
include/zelcolor.h
share/applications/$app_id.desktop
share/metainfo/$app_id.metainfo.xml
share/icons/hicolor/scalable/apps/$app_id.svg
share/man/man1/lumetta.1
share/man/man1/lumetta-cli.1
share/man/man1/lumetta-vcam.1
share/lumetta/Data/hn.dat
share/lumetta/Data/hs.dat
share/lumetta/Data/vn.dat
share/lumetta/Data/vs.dat
share/lumetta/Data/BK00.bmp
share/lumetta/Data/BK08.bmp
share/lumetta/Data/BK24.bmp
share/lumetta/Data/Cursor/LWren.ani
share/lumetta/Data/Cursor/RWren.ani
share/lumetta/Data/WAV/B_wop.wav
share/lumetta/Data/Avi/WrenFly.avi
share/lumetta/Data/Avi/WrenFly@2x.avi
share/lumetta/Data/Splash.png
share/lumetta/Data/Splash@2x.png
share/lumetta/Data/Buttons/32871_normal.png
share/lumetta/Data/Buttons/32871_normal@3x.png
share/lumetta/Data/Cursor/RWren@3x.ani
share/lumetta/Data/hn@2x.dat
LIST
  for size in 16 32 48 64 128 256; do
    echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
}

check_tree() {
  need desktop-file-validate
  need appstreamcli
  need man
  need pkg-config
  need file
  install_tree
  while read -r path; do
    [ -f "$stage/$path" ] || fail "missing $path"
  done < <(expected_files)
  for program in lumetta lumetta-cli lumetta-vcam; do
    [ -x "$stage/bin/$program" ] || fail "bin/$program is not executable"
    # The release build's hardening: position-independent, relocations read-only and bound at
    # start.
    readelf -d "$stage/bin/$program" | grep -q 'FLAGS_1.*NOW.*PIE' ||
      fail "bin/$program is not PIE bound at start (BIND_NOW)"
    readelf -lW "$stage/bin/$program" | grep -q GNU_RELRO || fail "bin/$program has no relro"
  done

  # The library: versioned file, soname link, development link, pkg-config.
  libdir="$(dirname "$(find "$stage" -name 'libzelcolor.so.1.*' -type f | head -1)")"
  [ -n "$libdir" ] && [ -d "$libdir" ] || { fail "no libzelcolor.so.1.x installed"; libdir="$stage/lib"; }
  [ "$(readlink "$libdir/libzelcolor.so.1")" = libzelcolor.so.1.0.0 ] ||
    fail "libzelcolor.so.1 does not point at libzelcolor.so.1.0.0"
  [ "$(readlink "$libdir/libzelcolor.so")" = libzelcolor.so.1 ] ||
    fail "libzelcolor.so does not point at libzelcolor.so.1"
  objdump -p "$libdir/libzelcolor.so.1.0.0" | grep -q 'SONAME *libzelcolor.so.1$' ||
    fail "libzelcolor's soname is not libzelcolor.so.1"
  export PKG_CONFIG_PATH="$libdir/pkgconfig"
  [ "$(pkg-config --modversion zelcolor)" = 1.0.0 ] || fail "pkg-config --modversion zelcolor"
  # A program of someone else's, built only from what pkg-config says.
  cat >"$scratch/use_zelcolor.c" <<'C'
#include <stdio.h>
#include <zelcolor.h>
int main(void) {
    /* Four 6-bit samples 1, 2, 3, 4 packed most significant bit first. */
    const unsigned char block[3] = {0x04, 0x20, 0xC4};
    unsigned char plane[4] = {0};
    Y_InsertGap(block, plane, 4, 1);
    printf("%d %d %d %d\n", plane[0], plane[1], plane[2], plane[3]);
    return 0;
}
C
  # shellcheck disable=SC2046
  if cc -o "$scratch/use_zelcolor" "$scratch/use_zelcolor.c" $(pkg-config --cflags --libs zelcolor); then
    [ "$(LD_LIBRARY_PATH="$libdir" "$scratch/use_zelcolor")" = "4 8 12 16" ] ||
      fail "a program linked through zelcolor.pc does not run against the installed library"
  else
    fail "a program does not build with pkg-config --cflags --libs zelcolor"
  fi

  # Desktop entry.
  entry="$stage/share/applications/$app_id.desktop"
  desktop-file-validate "$entry" || fail "desktop-file-validate $app_id.desktop"
  grep -qx 'Exec=lumetta %f' "$entry" || fail "the desktop entry's Exec is not 'lumetta %f'"
  grep -qx 'MimeType=image/bmp;image/jpeg;image/png;' "$entry" || fail "the desktop entry's MimeType"
  grep -qx "Icon=$app_id" "$entry" || fail "the desktop entry's Icon is not $app_id"

  # Metainfo.
  metainfo="$stage/share/metainfo/$app_id.metainfo.xml"
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate --no-net"
  for element in '<description>' '<release version=' \
                 "<launchable type=\"desktop-id\">$app_id.desktop</launchable>"; do
    grep -qF "$element" "$metainfo" || fail "the metainfo lacks $element"
  done
  # The project publishes no home page and no screenshot: the metainfo names no web address.
  ! grep -q 'https\?://' "$metainfo" || fail "the metainfo names a web address"
  [ -f "$source_root/desktop/screenshots/main-window.png" ] ||
    fail "desktop/screenshots/main-window.png is missing"

  # Icons: each PNG its size, the scalable one an SVG.
  for size in 16 32 48 64 128 256; do
    file "$stage/share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
      grep -q "PNG image data, $size x $size," || fail "the ${size}x${size} icon is not $size pixels"
  done
  file "$stage/share/icons/hicolor/scalable/apps/$app_id.svg" | grep -q 'SVG' ||
    fail "the scalable icon is not an SVG"

  # Manual pages: each renders without a warning and names its program.
  for page in lumetta lumetta-cli lumetta-vcam; do
    if ! MANWIDTH=80 man --warnings -l "$stage/share/man/man1/$page.1" \
           >"$scratch/$page.txt" 2>"$scratch/$page.err"; then
      fail "man -l $page.1"
    fi
    [ ! -s "$scratch/$page.err" ] || { cat "$scratch/$page.err" >&2; fail "man -l $page.1 warns"; }
    grep -q "^NAME" "$scratch/$page.txt" || fail "$page.1 has no NAME section"
    grep -Eq "^ *$page +- " "$scratch/$page.txt" || fail "$page.1 does not name $page"
  done
}

# Starts the installed program in folder $1 with home folder $2 and stops it as a desktop would
# (SIGTERM closes the window as Exit does) once file $3 exists (the TARN.CFG made at start), or
# after two seconds when $3 is empty. With $4 set, its file opens are logged to $4.
run_installed() {
  local start="$1" home="$2" ready="$3" trace="${4:-}"
  mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
  local -a command=("$stage/bin/lumetta" --no-splash)
  (
    cd "$start"
    unset XDG_DATA_HOME XDG_CONFIG_HOME
    export HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM=offscreen
    export LUMETTA_COM1="$home/no-camera" LUMETTA_COM2="$home/no-camera"
    # The program traces where it finds each data file (lumetta.datafiles).
    if [ -n "$trace" ]; then
      export QT_LOGGING_RULES="lumetta.datafiles.debug=true"
      exec "${command[@]}" 2>"$trace"
    fi
    exec "${command[@]}"
  ) >"$home.log" 2>&1 &
  local pid=$!
  if [ -n "$ready" ]; then
    for _ in $(seq 200); do
      [ -e "$ready" ] && break
      sleep 0.1
    done
    sleep 0.5
  else
    sleep 2
  fi
  kill -TERM "$pid" 2>/dev/null || true
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { cat "$home.log" >&2; fail "lumetta ended with status $status"; }
}

check_program() {
  install_tree
  # Started in an empty folder, as a desktop starts it.
  local start="$scratch/desktop-start" home="$scratch/home"
  mkdir -p "$start" "$home"
  local per_user="$home/.local/share/lumetta"
  run_installed "$start" "$home" "$per_user/TARN.CFG" "$scratch/opens.log"
  [ -f "$per_user/TARN.CFG" ] || fail "no TARN.CFG in ~/.local/share/lumetta"
  [ -f "$per_user/TARN.CFG" ] && [ "$(stat -c %s "$per_user/TARN.CFG")" -eq 528 ] ||
    fail "TARN.CFG in ~/.local/share/lumetta is not 528 bytes"
  [ -z "$(ls -A "$start")" ] || fail "the start folder got files: $(ls -A "$start")"
  [ ! -e "$home/TARN.CFG" ] && [ ! -e "$home/IMG" ] || fail "files in the home folder's root"
  for data in Data/hn.dat Data/vn.dat Data/BK08.bmp Data/BK05.bmp Data/Cursor/RWren.ani \
              Data/Buttons/32871_normal.png Data/Icon/lumetta_32.png; do
    grep -qF "found $data at $stage/share/lumetta/$data" "$scratch/opens.log" ||
      fail "the installed program did not open <prefix>/share/lumetta/$data"
  done

  # --version and --help without a display.
  local version
  version="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/bin/lumetta" --version 2>&1)" ||
    fail "lumetta --version failed without a display: $version"
  [ "$version" = "lumetta $(sed -n 's/^project(lumetta VERSION \([0-9.]*\).*/\1/p' "$source_root/CMakeLists.txt")" ] ||
    fail "lumetta --version says: $version"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$stage/bin/lumetta" --help 2>&1 |
    grep -q '^Usage: lumetta' || fail "lumetta --help without a display shows no usage"

  # Started in a folder that holds TARN.CFG, it keeps working there.
  local own="$scratch/own-folder" home2="$scratch/home2"
  mkdir -p "$own" "$home2"
  cp "$per_user/TARN.CFG" "$own/TARN.CFG"
  touch -d '2000-01-01' "$own/TARN.CFG"
  run_installed "$own" "$home2" ""
  # Nothing on the terminal at start but the offscreen platform's own line about window sizes.
  if grep -v 'This plugin does not support propagateSizeHints()' "$home2.log" | grep -q .; then
    cat "$home2.log" >&2
    fail "the installed program wrote on the terminal at start"
  fi
  [ "$own/TARN.CFG" -nt "$home2/runtime" ] || fail "TARN.CFG of the start folder was not written back"
  [ ! -e "$home2/.local/share/lumetta" ] || fail "the per-user folder was made though the start folder had TARN.CFG"
}

# On a display of its own (xvfb-run): the installed program started from a desktop with the
# picture $1 and home folder $2 saves it with Ctrl+S; the script waits for the saved file $3.
save_on_display() {
  local picture="$1" home="$2" saved="$3"
  (
    cd "$home"
    unset XDG_DATA_HOME XDG_CONFIG_HOME QT_QPA_PLATFORM
    export HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
    export LUMETTA_COM1="$home/no-camera" LUMETTA_COM2="$home/no-camera"
    exec "$stage/bin/lumetta" --no-splash "$picture"
  ) >"$home.log" 2>&1 &
  local pid=$! window=
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --name LUMETTA 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    fail "the installed program showed no window"
  else
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+s
    for _ in $(seq 100); do
      [ -e "$saved" ] && break
      sleep 0.1
    done
    # "Save Successfully  !" goes away with Enter.
    sleep 0.3
    xdotool key Return
  fi
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

check_save_into_pictures() {
  need xvfb-run
  need xdotool
  need convert
  local home="$scratch/home-pictures"
  mkdir -p "$home/runtime" "$home/.config" "$scratch/camera-card"
  chmod 700 "$home/runtime"
  # The desktop names its Pictures folder in user-dirs.dirs, here as a German desktop does.
  echo 'XDG_PICTURES_DIR="$HOME/Bilder"' >"$home/.config/user-dirs.dirs"
  local picture="$scratch/camera-card/beach.bmp"
  convert -size 64x48 gradient:red-blue -type TrueColor "BMP3:$picture"
  local saved="$home/Bilder/Lumetta/IMG/beach.bmp"
  xvfb-run -a -s "-screen 0 1024x768x24" \
    bash "$0" save-on-display "$build" "$source_root" "$stage" "$picture" "$home" "$saved" ||
    fail "the save on Xvfb did not run"
  if [ -f "$saved" ]; then
    # Save writes the opened picture's pixels as BMP content under its own name.
    [ "$(identify -format '%w %h' "$saved")" = "64 48" ] || fail "the saved beach.bmp is not 64 x 48"
  else
    cat "$home.log" >&2
    fail "Save from the installed program did not land in ~/Bilder/Lumetta/IMG: $(cd "$home" && find . -name 'beach.bmp')"
  fi
  [ ! -e "$home/.local/share/lumetta/IMG" ] || fail "Save wrote into ~/.local/share/lumetta/IMG"
}

case "$mode" in
  tree) check_tree ;;
  program) check_program; check_save_into_pictures ;;
  save-on-display)
    stage="$4"
    save_on_display "$5" "$6" "$7"
    ;;
  *) echo "usage: check_install.sh tree|program BUILD SOURCE" >&2; exit 2 ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install $mode: all checks passed"
