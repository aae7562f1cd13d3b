#!/usr/bin/env bash
# Checks the symbols of the two deliverables built in LIBDIR/{windows,mac}:
# the Mac library carries the extra routines (whole), the Windows library
# none of them, and each exports exactly the three JNI functions.
#
#   symbols.sh LIBDIR
set -uo pipefail
dir=$1
status=0
fail() { echo "symbols: $*"; status=1; }

for flavour in windows mac; do
    lib=$dir/$flavour/libzqplug.so
    [ -f "$lib" ] || { fail "$lib missing"; continue; }
    exported=$(nm -D --defined-only "$lib" | awk '$2 ~ /^[TtWwDdBbRr]$/ {print $3}' | sort | tr '\n' ' ')
    want="JNI_OnLoad JNI_OnUnload Java_zq_ide_intellij_Varnolt_decompile "
    [ "$exported" = "$want" ] || fail "$flavour exports '$exported' instead of '$want'"
    all=$(nm -C "$lib")
    for routine in 'FileUtil::FindTopLevelClassFile' 'SourceWriter::WriteMethodDisplayText' \
                   'ClassFileUtil::DeserializeClassAndLoadUtf8Data' 'Structuring::WrapContinueJumps'; do
        if grep -qF "$routine(" <<<"$all"; then
            [ $flavour = mac ] || fail "$flavour carries $routine"
        else
            [ $flavour = windows ] || fail "$flavour lacks $routine"
        fi
    done
done
[ $status = 0 ] && echo "symbols: both deliverables as expected"
exit $status
