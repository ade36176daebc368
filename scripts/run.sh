#!/usr/bin/env bash
# Builds the optimised program and runs what it can do today.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
echo "Built the libraries and benchmarks under build/release."
# The script runner: compiles and runs a sample Kalvenstrom Basic program.
echo "Running examples/hello.kvb with kvbrun:"
build/release/tools/kvbrun/kvbrun examples/hello.kvb
# Scripts reach databases through ODBC (here SQLite's driver) and the wizards' library.
echo "Running examples/database.kvb: a table made through the SQLite ODBC driver, and the catalog:"
build/release/tools/kvbrun/kvbrun examples/database.kvb
echo "Running examples/cable_lengths.kvb: the wizards' cable calculator, called by its library's name:"
build/release/tools/kvbrun/kvbrun examples/cable_lengths.kvb
# A program draws a small network into a new document, which is saved in the native format and
# read back.
echo "Drawing examples/network.kvb into build/release/network.kvd with kvdraw:"
build/release/tools/kvdraw/kvdraw examples/network.kvb build/release/network.kvd
# The saved document is opened again and each of its pages drawn into a PNG picture.
echo "Drawing the pages of build/release/network.kvd as PNG pictures:"
build/release/tools/kvdraw/kvdraw --png build/release build/release/network.kvd
echo "Open build/release/network-page-1.png to see the drawing."
# The same document exported as a vector PDF, one page a drawing page.
echo "Exporting build/release/network.kvd as build/release/network.pdf:"
build/release/tools/kvdraw/kvdraw --export build/release/network.pdf build/release/network.kvd
# And as the foreign files other programs open: Visio XML, Encapsulated PostScript, DXF, a
# PowerPoint presentation and a Flash movie.
for format in vdx eps dxf ppt swf; do
  echo "Exporting build/release/network.kvd as build/release/network.$format:"
  build/release/tools/kvdraw/kvdraw --export "build/release/network.$format" build/release/network.kvd
done
# The presentation opened again through the PowerPoint import: a page per slide.
echo "Opening build/release/network.ppt again and drawing its pages:"
build/release/tools/kvdraw/kvdraw --describe build/release/network.ppt | grep '^page '
mkdir -p build/release/from-ppt
build/release/tools/kvdraw/kvdraw --png build/release/from-ppt build/release/network.ppt
# A CAD drawing opened through the DXF library: a page per view, each drawn as a PNG picture.
echo "Opening examples/floor_plan.dxf and drawing its pages:"
build/release/tools/kvdraw/kvdraw --describe examples/floor_plan.dxf | grep '^page '
build/release/tools/kvdraw/kvdraw --png build/release examples/floor_plan.dxf
# The editor on the sample document: its window with a display, else the pages drawn off-screen.
# The command line opens its first file only, so the network library the build made is opened
# from the editor's File > Open.
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting the editor wirelattice on examples/network.kvd;"
  echo "File > Open build/release/wirelattice/Libraries/network.kvl shows the network library in its bar."
  build/release/wirelattice/wirelattice examples/network.kvd
else
  echo "No display: wirelattice draws examples/network.kvd off-screen:"
  build/release/wirelattice/wirelattice --pictures build/release/pages examples/network.kvd
fi
