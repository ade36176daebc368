#!/usr/bin/env bash
# The command-line programs' exit statuses and messages on failure, one row per case: every
# failure exits with its documented status and says what failed and where.
# Usage: exit_status_test.sh KVDRAW KVBRUN THUMBNAILER WIRELATTICE SAMPLE.kvd
set -uo pipefail
kvdraw=$1
kvbrun=$2
thumbnailer=$3
wirelattice=$4
sample=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

: > empty.kvb
printf 'x = 1\ny = x / 0\n' > divide.kvb
printf 'x = 1\nx = )\n' > syntax.kvb
printf 'a = 1\nb = )\n' > part.kvb
printf '#INCLUDE "%s/part.kvb"\n' "$work" > include.kvb
printf 'Dim pg As PAGE\nSet pg = thisDoc.PAGE(1)\npg.DRAWRECT(0, 0, 100, 100)\n' > draw.kvb
mkfifo pipe.kvb
ln -s /dev/null null.kvd
ln -s /dev/full full.png

failures=0
# check STATUS MESSAGE-PATTERN COMMAND...: the command exits with STATUS within 20 seconds, and
# its standard error matches the extended regular expression (when one is given).
check() {
  local want=$1 pattern=$2
  shift 2
  timeout 20 "$@" > out.txt 2> err.txt < /dev/null
  local got=$?
  if [[ $got -ne $want ]] || { [[ -n $pattern ]] && ! grep -Eq -- "$pattern" err.txt; }; then
    echo "FAILED: $* -> status $got (wanted $want), messages:"
    sed 's/^/    /' err.txt
    failures=$((failures + 1))
  fi
}

check 2 'usage: kvdraw' "$kvdraw"
check 2 'missing.kvb' "$kvdraw" missing.kvb out.kvd
check 2 'pipe.kvb' "$kvdraw" pipe.kvb out.kvd
check 1 '^kvdraw: empty.kvb: the program is empty' "$kvdraw" empty.kvb out.kvd
check 1 '^divide.kvb:2: Runtime error 11: Division by zero$' "$kvdraw" divide.kvb out.kvd
check 1 "^syntax.kvb:2: Compile error 1: Syntax error at '\)': expected a value\$" "$kvdraw" syntax.kvb out.kvd
check 1 "^$work/part.kvb:2: Compile error 1: Syntax error at '\)': expected a value\$" "$kvdraw" include.kvb out.kvd
check 1 '^kvdraw: null.kvd: the document was not saved' "$kvdraw" draw.kvb null.kvd
check 0 '' "$kvdraw" draw.kvb drawn.kvd
# One flipped bit in the tag of the body's first section: the drawing is damaged, not empty.
cp "$sample" flipped.kvd
body=$(( $(od -An -tu4 -j87 -N4 flipped.kvd | tr -d ' ') + 1 ))
printf '\x82' | dd of=flipped.kvd bs=1 seek="$body" conv=notrunc 2> /dev/null
check 1 'part of the drawing is damaged' "$kvdraw" --describe flipped.kvd
check 1 'part of the drawing is damaged' "$kvdraw" --png . flipped.kvd

check 2 'usage: kvbrun' "$kvbrun"
check 2 'missing.kvb' "$kvbrun" missing.kvb
check 2 'pipe.kvb is not a regular file' "$kvbrun" pipe.kvb
check 1 'Runtime error 11: Division by zero , line 2' "$kvbrun" divide.kvb
check 1 "Compile error 1: Syntax error at '\)': expected a value , line 2" "$kvbrun" syntax.kvb

check 2 'usage: ' "$thumbnailer" drawn.kvd
check 1 'pipe.kvb: not a regular file' "$thumbnailer" -s 64 pipe.kvb thumb.png
check 1 'full.png: cannot write' "$thumbnailer" -s 64 drawn.kvd full.png
check 1 'missing/thumb.png: cannot write' "$thumbnailer" -s 64 drawn.kvd missing/thumb.png
check 0 '' "$thumbnailer" -s 64 drawn.kvd thumb.png

# The editor without a display: its usage for a switch it does not know, one message for a print
# of a missing file, a refused PDF target left as it was, and a quiet success without a runtime
# folder whose PDF holds text and lines, not a picture.
cp "$sample" sample.kvd
mkfifo pipe.pdf
ln -s /dev/null null.pdf
check 2 '^usage: wirelattice' env -u DISPLAY -u WAYLAND_DISPLAY "$wirelattice" --bogus
check 2 '^usage: wirelattice' "$wirelattice" --print-to-pdf only-one.pdf
check 1 'null.pdf.*Not a regular file' "$wirelattice" --print-to-pdf null.pdf sample.kvd
check 1 'pipe.pdf.*Not a regular file' "$wirelattice" --print-to-pdf pipe.pdf sample.kvd
check 1 'missing.kvd' env -u DISPLAY -u WAYLAND_DISPLAY "$wirelattice" /p missing.kvd
if [[ $(grep -c 'missing.kvd' err.txt) -ne 1 ]]; then
  echo "FAILED: /p on a missing file did not say so exactly once:"; sed 's/^/    /' err.txt; failures=$((failures + 1))
fi
check 0 '' env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$wirelattice" --pictures pages sample.kvd
if [[ -s err.txt ]]; then
  echo "FAILED: a successful run printed on standard error:"; sed 's/^/    /' err.txt; failures=$((failures + 1))
fi
if ! grep -aq '/FontFile2' pages/sample.pdf || grep -aq '/DCTDecode' pages/sample.pdf; then
  echo "FAILED: the PDF drawn without a display is not the printed vector PDF"; failures=$((failures + 1))
fi
check 1 'part of the drawing is damaged' env -u DISPLAY -u WAYLAND_DISPLAY "$wirelattice" --pictures pages flipped.kvd
[[ -p pipe.pdf && -L null.pdf ]] || { echo "FAILED: a PDF target that is not a regular file was replaced"; failures=$((failures + 1)); }

[[ -c /dev/null && -c /dev/full && -p pipe.kvb && -L null.kvd ]] || { echo "FAILED: a special file was replaced"; failures=$((failures + 1)); }
echo "$failures failed"
exit $((failures > 0))
