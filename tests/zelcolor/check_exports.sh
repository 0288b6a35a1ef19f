#!/usr/bin/env bash
# Checks that the shared library defines exactly the 26 functions of its interface and no other
# dynamic symbol (in particular none of the program-only operations or C++ internals).
set -euo pipefail
lib="$1"

expected=$(sort <<'NAMES'
ColorProcess
ColorProcessA
DpcmDeCompress
FixG
ImageFlipHorizontal
ImageFlipHorizontalA
ImageFlipVertical
ImageFlipVerticalA
ImageRotateLeft90
ImageRotateLeft90A
ImageRotateRight180
ImageRotateRight180A
ImageRotateRight90
ImageRotateRight90A
IndexGamma
ProcessWhiteBalance
TranBB
TranGG
TranRR
Y_InsertGap
Y_LoadFile
Y_SaveFile
Y_Stretch
Y_StretchRGB
ZULGAMMA
ZULLIGHT
NAMES
)

all=$(nm -D --defined-only "$lib" | awk '{ print $NF }' | sort)
text=$(nm -D --defined-only "$lib" | awk '$2 == "T" { print $NF }' | sort)

status=0
if [ "$text" != "$expected" ]; then
    echo "exported functions differ from the interface:"
    diff <(echo "$expected") <(echo "$text") || true
    status=1
fi
if [ "$all" != "$text" ]; then
    echo "symbols other than functions are exported:"
    diff <(echo "$text") <(echo "$all") || true
    status=1
fi
if [ $status -eq 0 ]; then
    echo "libzelcolor exports exactly the $(echo "$expected" | wc -l) interface functions"
fi
exit $status
