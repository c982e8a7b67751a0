#!/usr/bin/env bash
# Installs what is missing, builds the command line, and makes a sample
# lettering file, sample.dxf, in the project folder (or the file named as the
# first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
bash scripts/build.sh --target hollowtype-cli
output="${1:-sample.dxf}"
./build/cli/hollowtype-cli "袋文字 Hollowtype" -o "$output" --font "ＭＳ Ｐ明朝" --height 20 --hatch --pitch 1
echo "Lettering written to $output"
