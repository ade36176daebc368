#!/usr/bin/env bash
# The heavy checks against peer programs, run by hand before an issue is resolved (not by CI):
# each Visio XML fixture drawn by libvisio's vsd2xhtml and by LibreOffice Draw, and the ink of
# each picture compared in place and size with kvdraw's PNG of the same page. Then the drawings
# kvdraw writes: each example document exported as Visio XML, checked by xmllint, opened by
# libvisio, LibreOffice Draw and Dia, and what they draw compared with kvdraw's PNG of the
# document it was written from; last, each native example exported as DXF, audited by ezdxf
# and drawn by LibreOffice Draw, whose ink must have the shape (width to height) of kvdraw's;
# and each native example exported as web pages, its first page shown by headless Chromium, whose
# screenshot must hold the page image at its own size; and each native example exported as a
# PowerPoint presentation, its streams listed by gsf, converted by LibreOffice Impress to PDF (one
# page a slide, the first page's ink where kvdraw's is) and to ODP; and each native example
# exported as a Flash movie, read by swf-parser and its first frame played by Ruffle in Chromium.
# Usage: scripts/peers.sh [KVDRAW] [FILE.vdx...]  (default: the test build's kvdraw and the
# fixtures of the Visio fuzz corpus and examples/; the written files come from examples/*.kvd
# and the fixtures, saved again).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
kvdraw=${1:-$root/build/test/tools/kvdraw/kvdraw}
shift || true
tolerance=${KV_PEER_TOLERANCE:-4}   # pixels each edge may differ by, at 96 dpi

need() {  # command package
  command -v "$1" >/dev/null 2>&1 && return 0
  echo "installing $2 for $1"
  apt-get install -y -q "$2" >/dev/null || { echo "cannot install $2"; return 1; }
}
need vsd2xhtml libvisio-tools || exit 2
need soffice libreoffice-draw || exit 2
need dia dia || exit 2
need pdftoppm poppler-utils || exit 2
need convert imagemagick || exit 2
need rsvg-convert librsvg2-bin || exit 2
need ezdxf python3-ezdxf || exit 2
need chromium chromium || exit 2
need node nodejs || exit 2
need gsf libgsf-bin || exit 2
dpkg -s libreoffice-impress >/dev/null 2>&1 || apt-get install -y -q libreoffice-impress >/dev/null || exit 2
need soffice libreoffice-impress || exit 2
[ -x "$kvdraw" ] || { echo "no kvdraw at $kvdraw: build it first"; exit 2; }

files=("$@")
[ ${#files[@]} -gt 0 ] || files=("$root"/examples/*.vdx "$root"/tests/fuzz/visio/open_corpus/*.vdx)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The box of the pixels darker than the paper: "WxH+X+Y", or "none" (a blank page's box is
# 0x0 at its far corner).
ink() {
  local box
  box=$(convert "$1" -flatten -colorspace gray -threshold 90% -negate -format '%@' info: 2>/dev/null)
  case "$box" in ''|0x*|*x0+*) echo none ;; *) echo "$box" ;; esac
}

# Differences looked into and left, by "peer file": kvdraw's ink then, and why it is not
# kvdraw's fault. Other ink of kvdraw's in that file is a difference again.
declare -A known=(
  [libvisio foreign.vdx]="39x12+77+1003 the picture's bytes are no bitmap: kvdraw writes the kind's name, Bitmap, in the shape, where the peers leave it blank"
  [libreoffice foreign.vdx]="39x12+77+1003 the picture's bytes are no bitmap: kvdraw writes the kind's name, Bitmap, in the shape, where the peers leave it blank"
  [libvisio text.vdx]="91x15+51+1001 libvisio's SVG sets every line at the text block's left, whatever its alignment; and a character row without a Size is 10 points in kvdraw, 12 in libvisio"
  [libvisio saved foreign.vdx]="39x12+77+1003 libvisio's SVG sets every line at the text block's left, whatever its alignment: the saved shape holds the text Bitmap that the reader put in place of the broken picture"
  [libvisio saved text.vdx]="91x15+51+1001 libvisio's SVG sets every line at the text block's left, whatever its alignment, and sets the two runs narrower than kvdraw (81 pixels against 91)"
  [libreoffice saved text.vdx]="91x15+51+1001 LibreOffice sets the text larger than kvdraw, as for the fixture it was saved from (kvdraw draws the fixture and the saved file alike); not looked into further"
  [libreoffice text.vdx]="91x15+51+1001 a character row without a Size is 10 points in kvdraw, 12 in libvisio, which LibreOffice reads Visio files with"
)

# Whether two boxes agree within the tolerance on every edge.
agree() {
  python3 - "$1" "$2" "$tolerance" <<'PY'
import re, sys
def edges(box):
    m = re.match(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", box)
    if not m: return None
    w, h, x, y = map(int, m.groups())
    return (x, y, x + w, y + h)
a, b, t = edges(sys.argv[1]), edges(sys.argv[2]), int(sys.argv[3])
sys.exit(0 if a and b and all(abs(p - q) <= t for p, q in zip(a, b)) else 1)
PY
}

failures=0
expected=0
report() {  # file peer ours theirs
  local name=${1#"$root"/} key entry reason=
  # A file saved into the work folder is named by what it was saved from.
  key="$2 $(basename "$1")"
  case "$name" in /*) name="saved $(basename "$name")"; key="$2 $name" ;; esac
  entry=${known["$key"]-}
  [ -n "$entry" ] && agree "$3" "${entry%% *}" && reason=${entry#* }
  if [ "$3" = none ] && [ "$4" = none ]; then
    echo "same   $2 $name: neither draws anything (the drawing gives nothing to draw)"
  elif agree "$3" "$4"; then
    echo "same   $2 $name: ink $3"
  elif [ -n "$reason" ]; then
    echo "known  $2 $name: kvdraw $3, $2 $4: $reason"; expected=$((expected + 1))
  else
    echo "DIFFER $2 $name: kvdraw $3, $2 $4"; failures=$((failures + 1))
  fi
}
# libvisio and LibreOffice Draw draw the drawing's first page; their ink is compared with the
# ink of kvdraw's PNG of the same page. A peer refusing a file kvdraw wrote is a failure.
compare_drawn() {  # file.vdx out-folder our-png [written]
  local file=$1 out=$2 ours size name refused=0
  [ "${4-}" = written ] && refused=1
  name=$(basename "$file" .vdx)
  ours=$(ink "$3")
  size=$(identify -format '%wx%h' "$3")
  # libvisio: the first page's SVG out of the XHTML, drawn at the same size.
  if vsd2xhtml "$file" >"$out/libvisio.xhtml" 2>/dev/null; then
    python3 - "$out/libvisio.xhtml" "$out/libvisio.svg" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-8", errors="replace").read()
m = re.search(r"<svg:svg.*?</svg:svg>", text, re.S)
if m:
    svg = m.group(0).replace("svg:", "")
    if "xmlns=" not in svg.split(">", 1)[0]:
        svg = svg.replace("<svg ", "<svg xmlns='http://www.w3.org/2000/svg' ", 1)
    open(sys.argv[2], "w", encoding="utf-8").write(svg)
PY
    if [ -s "$out/libvisio.svg" ] && rsvg-convert -w "${size%x*}" -h "${size#*x}" -b white "$out/libvisio.svg" -o "$out/libvisio.png" 2>/dev/null; then
      report "$file" libvisio "$ours" "$(ink "$out/libvisio.png")"
    else
      echo "libvisio drew no page of $(basename "$file")"; failures=$((failures + refused))
    fi
  else
    echo "libvisio refused $(basename "$file")"; failures=$((failures + refused))
  fi
  # LibreOffice Draw: PDF, then its first page at 96 dpi.
  if soffice --headless --convert-to pdf --outdir "$out" "$file" >/dev/null 2>&1 && [ -s "$out/$name.pdf" ]; then
    pdftoppm -r 96 -f 1 -l 1 -png "$out/$name.pdf" "$out/office" >/dev/null 2>&1
    page=$(ls "$out"/office*.png 2>/dev/null | head -1)
    if [ -n "$page" ]; then report "$file" libreoffice "$ours" "$(ink "$page")"; else echo "LibreOffice drew no page of $(basename "$file")"; failures=$((failures + refused)); fi
  else
    echo "LibreOffice refused $(basename "$file")"; failures=$((failures + refused))
  fi
}

# Dia draws the whole drawing cut to its own extent, so only the shape of the ink can be
# compared: its SVG drawn as wide as kvdraw's ink must come out as high.
compare_dia() {  # file.vdx out-folder our-png
  local file=$1 out=$2 ours width theirs
  ours=$(ink "$3")
  if ! dia -n -e "$out/dia.svg" -t svg "$file" >"$out/dia.log" 2>&1 || [ ! -s "$out/dia.svg" ]; then
    echo "Dia refused $(basename "$file"): $(grep -v 'Layer' "$out/dia.log" | tail -1)"; failures=$((failures + 1)); return
  fi
  # Dia notes every layer it makes; anything else it says about the file is a complaint.
  if grep -v -e 'NEW Layer' -e 'RIP Layer' "$out/dia.log" | grep -qi -e error -e warning -e critical; then
    echo "Dia complained about $(basename "$file"): $(grep -i -e error -e warning -e critical "$out/dia.log" | head -1)"
    failures=$((failures + 1))
  fi
  [ "$ours" = none ] && { echo "same   dia ${file#"$root"/}: kvdraw draws nothing to compare"; return; }
  width=${ours%%x*}
  rsvg-convert -w "$width" -b white "$out/dia.svg" -o "$out/dia.png" 2>/dev/null
  theirs=$(ink "$out/dia.png")
  [ "$theirs" = none ] && { report "$file" dia "$ours" none; return; }
  # Dia's extent holds a margin of its own (line widths, curve handles): its ink is scaled to
  # kvdraw's width, and the heights are compared.
  local ourHeight=${ours#*x}; ourHeight=${ourHeight%%+*}
  local theirWidth=${theirs%%x*} theirHeight=${theirs#*x}; theirHeight=${theirHeight%%+*}
  local scaled=$(( (theirHeight * width + theirWidth / 2) / theirWidth ))
  local theirSize="${width}x${scaled}"
  report "$file" dia "${width}x${ourHeight}+0+0" "${theirSize}+0+0"
}

for file in "${files[@]}"; do
  name=$(basename "$file" .vdx)
  out="$work/$name"; mkdir -p "$out"
  if ! "$kvdraw" --png "$out" "$file" >/dev/null 2>"$out/kvdraw.err"; then
    echo "kvdraw refused $(basename "$file"): $(tail -1 "$out/kvdraw.err")"; continue
  fi
  compare_drawn "$file" "$out" "$out/$name-page-1.png"
done

# The drawings kvdraw writes, from the example documents and from the fixtures read and saved.
written=("$root"/examples/*.kvd)
for file in "${files[@]}"; do [ "$(basename "$file")" = damaged.vdx ] || written+=("$file"); done
for source in "${written[@]}"; do
  name=$(basename "${source%.*}")
  out="$work/written-$name"; mkdir -p "$out"
  saved="$out/$name.vdx"
  if ! "$kvdraw" --export "$saved" "$source" >/dev/null 2>"$out/export.err"; then
    echo "kvdraw could not save $(basename "$source"): $(tail -1 "$out/export.err")"; failures=$((failures + 1)); continue
  fi
  if ! xmllint --noout "$saved" 2>"$out/xmllint.err"; then
    echo "xmllint refused the saved $(basename "$source"): $(head -1 "$out/xmllint.err")"; failures=$((failures + 1)); continue
  fi
  # What the peers draw of the saved file is what kvdraw draws of the document saved.
  "$kvdraw" --png "$out/ours" "$source" >/dev/null 2>&1
  ourPage=$(ls "$out"/ours/*-page-1.png 2>/dev/null | head -1)
  [ -n "$ourPage" ] || { echo "kvdraw drew no page of $(basename "$source")"; continue; }
  compare_drawn "$saved" "$out" "$ourPage" written
  compare_dia "$saved" "$out" "$ourPage"
done
# DXF export: the drawing is in millimetres from the page content's extents, so the ink of the two
# pictures is compared by its proportions, not its place.
same_shape() {
  python3 - "$1" "$2" <<'PY'
import re, sys
def size(box):
    m = re.match(r"(\d+)x(\d+)", box)
    return (int(m.group(1)), int(m.group(2))) if m else None
a, b = size(sys.argv[1]), size(sys.argv[2])
sys.exit(0 if a and b and a[1] and b[1] and abs(a[0] / a[1] - b[0] / b[1]) <= 0.05 * a[0] / a[1] else 1)
PY
}
for file in "$root"/examples/*.kvd; do
  name=$(basename "$file" .kvd)
  out="$work/dxf-$name"; mkdir -p "$out"
  if ! "$kvdraw" --export "$out/$name.dxf" "$file" >/dev/null 2>"$out/kvdraw.err" ||
     ! "$kvdraw" --png "$out" "$file" >/dev/null 2>>"$out/kvdraw.err"; then
    echo "kvdraw refused $(basename "$file"): $(tail -1 "$out/kvdraw.err")"; failures=$((failures + 1)); continue
  fi
  audit=$(ezdxf audit "$out/$name.dxf" 2>&1)
  if ! grep -q "No errors found" <<<"$audit"; then
    echo "DIFFER ezdxf audit of $name.dxf: $audit"; failures=$((failures + 1))
  fi
  ours=$(ink "$out/$name-page-1.png")
  if soffice --headless --convert-to pdf --outdir "$out" "$out/$name.dxf" >/dev/null 2>&1 && [ -s "$out/$name.pdf" ]; then
    pdftoppm -r 96 -f 1 -l 1 -png "$out/$name.pdf" "$out/office" >/dev/null 2>&1
    page=$(ls "$out"/office*.png 2>/dev/null | head -1)
    theirs=$([ -n "$page" ] && ink "$page" || echo none)
    if same_shape "$ours" "$theirs"; then
      echo "same   libreoffice $name.dxf: ink $ours and $theirs of one shape"
    else
      echo "DIFFER libreoffice $name.dxf: kvdraw $ours, libreoffice $theirs"; failures=$((failures + 1))
    fi
  else
    echo "LibreOffice refused $name.dxf"; failures=$((failures + 1))
  fi
done
# Web export: Chromium shows the first page at 96 dots an inch; the ink of its screenshot must
# have the size of the ink of the page image the page shows (it sits centred below a margin).
same_size() {
  python3 - "$1" "$2" "$tolerance" <<'PY'
import re, sys
def size(box):
    m = re.match(r"(\d+)x(\d+)", box)
    return (int(m.group(1)), int(m.group(2))) if m else None
a, b, t = size(sys.argv[1]), size(sys.argv[2]), int(sys.argv[3])
sys.exit(0 if a and b and abs(a[0] - b[0]) <= 2 * t and abs(a[1] - b[1]) <= 2 * t else 1)
PY
}
for file in "$root"/examples/*.kvd; do
  name=$(basename "$file" .kvd)
  out="$work/html-$name"; mkdir -p "$out"
  if ! "$kvdraw" --export "$out/index.html" "$file" >/dev/null 2>"$out/kvdraw.err"; then
    echo "kvdraw refused $(basename "$file") as HTML: $(tail -1 "$out/kvdraw.err")"; failures=$((failures + 1)); continue
  fi
  page="$out/index.html"
  [ -f "$page" ] || page="$out/index/index.html"
  picture=$(ls "$(dirname "$page")"/index.gif "$(dirname "$page")"/index.png "$(dirname "$page")"/index.jpg 2>/dev/null | head -1)
  ours=$(ink "$picture")
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1 \
    --window-size=1600,1400 --screenshot="$out/chromium.png" "file://$page" >/dev/null 2>&1
  theirs=$([ -s "$out/chromium.png" ] && ink "$out/chromium.png" || echo none)
  if same_size "$ours" "$theirs"; then
    echo "same   chromium $name.html: ink $ours and $theirs of one size"
  else
    echo "DIFFER chromium $name.html: page image $ours, chromium $theirs"; failures=$((failures + 1))
  fi
done
for file in "$root"/examples/*.kvd "$root"/examples/*.vdx; do
  name=$(basename "${file%.*}")
  out="$work/ppt-$name"; mkdir -p "$out"
  if ! "$kvdraw" --export "$out/$name.ppt" "$file" >/dev/null 2>"$out/kvdraw.err" ||
     ! "$kvdraw" --png "$out" "$file" >/dev/null 2>>"$out/kvdraw.err"; then
    echo "kvdraw refused $(basename "$file"): $(tail -1 "$out/kvdraw.err")"; failures=$((failures + 1)); continue
  fi
  streams=$(gsf list "$out/$name.ppt" 2>&1 | grep -c -e 'PowerPoint Document' -e 'Current User' -e 'DocumentSummaryInformation' -e 'Pictures')
  [ "$streams" -eq 4 ] || { echo "DIFFER gsf list of $name.ppt: $streams of the four streams"; failures=$((failures + 1)); }
  pages=$(ls "$out/$name"-page-*.png | wc -l)
  if soffice --headless --convert-to pdf --outdir "$out" "$out/$name.ppt" >/dev/null 2>&1 && [ -s "$out/$name.pdf" ]; then
    slides=$(pdfinfo "$out/$name.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    [ "$slides" = "$pages" ] || { echo "DIFFER libreoffice $name.ppt: $slides slide(s) for $pages page(s)"; failures=$((failures + 1)); }
    pdftoppm -r 96 -f 1 -l 1 -png "$out/$name.pdf" "$out/office" >/dev/null 2>&1
    page=$(ls "$out"/office*.png 2>/dev/null | head -1)
    report "$name.ppt" libreoffice "$(ink "$out/$name-page-1.png")" "$([ -n "$page" ] && ink "$page" || echo none)"
  else
    echo "LibreOffice refused $name.ppt"; failures=$((failures + 1))
  fi
  if soffice --headless --convert-to odp --outdir "$out" "$out/$name.ppt" >/dev/null 2>&1 && [ -s "$out/$name.odp" ]; then
    # Every text the presentation holds (its text atoms, read with olefile) is among the ODP's.
    missing=$(/usr/bin/python3 - "$out/$name.ppt" "$out/$name.odp" <<'PY'
import re, struct, sys, zipfile
import olefile
data = olefile.OleFileIO(sys.argv[1]).openstream("PowerPoint Document").read()
ours = []
def walk(start, end):
    while start + 8 <= end:
        ver_instance, kind, length = struct.unpack_from("<HHI", data, start)
        body, start = start + 8, start + 8 + length
        if (ver_instance & 0xF) == 0xF:
            walk(body, min(start, end))
        elif kind == 0x0FA0:
            ours.append(data[body:start].decode("utf-16-le", "replace"))
        elif kind == 0x0FA8:
            ours.append(data[body:start].decode("latin-1"))
walk(0, len(data))
theirs = " ".join(re.sub(r"<[^>]+>", " ", zipfile.ZipFile(sys.argv[2]).read("content.xml").decode("utf-8")).split())
lines = [" ".join(l.split()) for t in ours for l in re.split(r"[\r\n\x0b]", t)]
print("; ".join(l for l in lines if l and l not in theirs))
PY
)
    if [ -z "$missing" ]; then
      echo "same   libreoffice $name.odp: every text kept"
    else
      echo "DIFFER libreoffice $name.odp: missing $missing"; failures=$((failures + 1))
    fi
  else
    echo "LibreOffice did not convert $name.ppt to ODP"; failures=$((failures + 1))
  fi
done
# A presentation of two slides written by LibreOffice Impress from a Flat ODP, read by the
# PowerPoint import's directory and document walk: its slides, texts and hyperlink.
ppt_tests=$(dirname "$kvdraw")/../../tests/formats/powerpoint/import/formats_powerpoint_import_tests
ppt_source=$root/tests/formats/powerpoint/import/peer/two_slides.fodp
if [ -x "$ppt_tests" ] && soffice --headless --convert-to ppt --outdir "$work" "$ppt_source" >/dev/null 2>&1 &&
   [ -s "$work/two_slides.ppt" ]; then
  if KV_PPT_PEER_FILE="$work/two_slides.ppt" KV_PPT_PEER_TEXT="Hello peer" KV_PPT_PEER_LINK="https://example.org/peer" \
     "$ppt_tests" --gtest_filter='PptPeerFileTest.*' >"$work/ppt.log" 2>&1; then
    echo "same   libreoffice two_slides.ppt: slides, texts and link read"
  else
    echo "DIFFER libreoffice two_slides.ppt: $(grep -m1 Failure -A3 "$work/ppt.log")"; failures=$((failures + 1))
  fi
else
  echo "LibreOffice refused two_slides.fodp, or no PowerPoint import tests at $ppt_tests"; failures=$((failures + 1))
fi
# The same presentation opened by kvdraw's PowerPoint import: its texts described, and its first
# slide drawn where pdftoppm draws LibreOffice's own PDF of it.
if [ -s "$work/two_slides.ppt" ]; then
  described=$("$kvdraw" --describe "$work/two_slides.ppt" 2>/dev/null)
  for text in "Hello peer" "linked words" "Second"; do
    case "$described" in
      *"shape $text"*) echo "same   kvdraw two_slides.ppt: \"$text\" read" ;;
      *) echo "DIFFER kvdraw two_slides.ppt: no shape \"$text\""; failures=$((failures + 1)) ;;
    esac
  done
  out="$work/ppt-import"; mkdir -p "$out"
  if "$kvdraw" --png "$out" "$work/two_slides.ppt" >/dev/null 2>&1 &&
     soffice --headless --convert-to pdf --outdir "$out" "$work/two_slides.ppt" >/dev/null 2>&1 && [ -s "$out/two_slides.pdf" ]; then
    pdftoppm -r 96 -f 1 -l 1 -png "$out/two_slides.pdf" "$out/office" >/dev/null 2>&1
    page=$(ls "$out"/office*.png 2>/dev/null | head -1)
    report "imported two_slides.ppt" libreoffice "$(ink "$out/two_slides-page-1.png")" "$([ -n "$page" ] && ink "$page" || echo none)"
  else
    echo "kvdraw or LibreOffice could not draw two_slides.ppt"; failures=$((failures + 1))
  fi
fi
# Flash export: each native example's movie, read by swf-parser and played by the Ruffle package
# in headless Chromium at the stage's size; the ink of the first frame must be where the ink of
# kvdraw's PNG of the page is, scaled to the stage.
flash_peers=$root/tests/peers/flash
if ! command -v node >/dev/null 2>&1 || [ ! -f "$flash_peers/node_modules/@ruffle-rs/ruffle/ruffle.js" ]; then
  echo "no node or no Ruffle in $flash_peers: run scripts/install-deps.sh"; failures=$((failures + 1))
else
  for file in "$root"/examples/*.kvd; do
    name=$(basename "$file" .kvd)
    out="$work/swf-$name"; mkdir -p "$out"
    if ! "$kvdraw" --export "$out/$name.swf" "$file" >/dev/null 2>"$out/kvdraw.err" ||
       ! "$kvdraw" --png "$out" "$file" >/dev/null 2>>"$out/kvdraw.err"; then
      echo "kvdraw refused $(basename "$file") as Flash: $(tail -1 "$out/kvdraw.err")"; failures=$((failures + 1)); continue
    fi
    if ! node "$flash_peers/swf_summary.mjs" "$out/$name.swf" >"$out/summary.json" 2>"$out/summary.err"; then
      echo "DIFFER swf-parser $name.swf: $(tail -1 "$out/summary.err")"; failures=$((failures + 1)); continue
    fi
    size=$(python3 -c 'import json,sys; s=json.load(open(sys.argv[1]))["stage"]; print("%dx%d" % (round((s[1]-s[0])/20), round((s[3]-s[2])/20)))' "$out/summary.json")
    convert "$out/$name-page-1.png" -resize "$size!" "$out/scaled.png"
    chromium --headless=new --no-sandbox --disable-gpu --allow-file-access-from-files --hide-scrollbars \
      --force-device-scale-factor=1 --window-size="${size/x/,}" --virtual-time-budget=10000 \
      --screenshot="$out/ruffle.png" "file://$flash_peers/show.html?swf=$out/$name.swf" >/dev/null 2>&1
    report "$name.swf" ruffle "$(ink "$out/scaled.png")" "$([ -s "$out/ruffle.png" ] && ink "$out/ruffle.png" || echo none)"
  done
fi
echo "$failures difference(s), $expected known"
[ "$failures" -eq 0 ]
