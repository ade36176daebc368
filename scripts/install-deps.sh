#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config git ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev lld
  libffi-dev libfontconfig-dev
  libsodium-dev
  libgif-dev  # giflib: the GIF encoder and quantiser of the raster exports (Qt writes no GIF)
  libxml2-dev libxml2-utils  # native XML documents; xmllint checks the written files
  lua5.4 liblua5.4-dev  # liblua5.4-dev: the script run benchmark times Lua in its own process
  locales
  qt6-base-dev fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  emf2svg  # the independent EMF converter the metafile reader is compared with
  xvfb xauth  # a display without a screen, for the screenshots of the running program
  openbox xdotool imagemagick x11-utils  # the user-path suite: a window manager, X input, screenshots, xprop
  zlib1g-dev  # the PDF export compresses its streams with zlib
  libfreetype-dev  # the EPS export reads the glyph outlines of its Type 3 fonts
  ghostscript  # gs draws the exported EPS files back, compared with kvdraw's pictures
  qpdf  # the independent check of the PDF files the export writes
  poppler-utils  # pdftoppm draws printed PDF files back, so tests see where shapes landed
  mupdf-tools  # mutool draw: a second reader that draws exported pages, compared with kvdraw's
  python3-ezdxf  # an independent DXF library: writes the files the DXF parser and the import are checked against and audits the exported ones
  python3-matplotlib  # ezdxf's renderer, which draws those files for comparing with kvdraw's pictures
  fonttools  # ttx reads the font subsets the PDF export embeds
  libcurl4-openssl-dev  # FTP and explicit FTPS transfers
  libsecret-1-dev  # FTP bookmark passwords in the desktop keyring
  libsmbclient-dev  # the shares of the hosts the network scanner finds answering SMB
  samba  # smbd, which the network scanner's tests list shares from
  python3-pyftpdlib python3-openssl  # the loopback FTP and FTPS server the transfer tests run against
  libsecret-tools gnome-keyring  # secret-tool and a keyring daemon, for the bookmark password tests
  python3-olefile libgsf-bin  # independent compound-file readers: they list the streams of written presentations
  nodejs  # runs swf-parser, the independent reader the exported Flash movies are checked with
  unixodbc odbcinst unixodbc-dev  # the ODBC driver manager scripts' databases load by name; its headers for types and constants only
  libsqliteodbc sqlite3 python3-pyodbc  # the SQLite ODBC driver the database tests connect to, and two independent readers of what they wrote
  vsftpd  # a second, independent FTP and FTPS server the transfers are checked against
  tidy  # checks the pages the web export writes
  desktop-file-utils xdg-utils  # desktop-file-validate checks the launcher's entry; xdg-mime names the default it set
)
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A locale with a decimal comma, for the tests that prove number texts ignore the process locale.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  grep -qx 'de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen >/dev/null
fi
# npm comes with some builds of nodejs and is a package of its own in Debian's.
if ! command -v npm >/dev/null 2>&1; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get install -y -qq --no-install-recommends npm
fi
# The pinned npm packages of the Flash movie checks (swf-parser, and the Ruffle player).
# Installed again only when the lock file is newer than what was installed from it.
(cd "$(dirname "$0")/../tests/peers/flash" &&
  { [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund --loglevel=error; })
