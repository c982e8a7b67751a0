#!/usr/bin/env bash
# Runs the command line over a fixed set of lettering and conversion cases and
# prints, for each case, the SHA-256 of what it wrote and its exit status.
# The list it prints for a change is compared with outputs.sha256, the list
# recorded before: a change that means to keep every output as it was (a
# rework of the code) must print the same list.
#
#   record.sh BUILD_DIR [SCRATCH_DIR] > list
#
# To record the list again after a change that means to alter output:
#   tests/recorded/record.sh build > tests/recorded/outputs.sha256
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cli=$(cd "$1" && pwd)/cli/hollowtype-cli
scratch=${2:-$(mktemp -d)}
mkdir -p "$scratch"
drawings=$here/drawings

# The test fonts (a cubic CFF font, a font with kerning) beside the installed
# ones, and a fixed locale, so the list does not depend on the user's set-up.
cat > "$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$here/../fonts</dir>
  <cachedir>$scratch/fontconfig-cache</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE=$scratch/fonts.conf
export LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=

printf 'line one ABC\r\n二行目の文字\r\nthird\n' > "$scratch/lines.txt"

# letter NAME EXT ARGS...: the lettering of ARGS written to NAME.EXT.
letter() {
  local name=$1 ext=$2
  shift 2
  local out=$scratch/$name.$ext status=0
  rm -f "$out"
  "$cli" "$@" -o "$out" >/dev/null 2>"$scratch/$name.err" || status=$?
  report "$name.$ext" "$out" "$status"
}

# convert NAME DRAWING ARGS...: DRAWING converted with ARGS into NAME.dxf.
convert() {
  local name=$1 drawing=$2
  shift 2
  local out=$scratch/$name.dxf status=0
  rm -f "$out"
  "$cli" convert "$drawings/$drawing" "$@" -o "$out" >/dev/null 2>"$scratch/$name.err" || status=$?
  report "$name.dxf" "$out" "$status"
}

report() {
  local sum=-
  [[ -f $2 ]] && sum=$(sha256sum < "$2" | cut -c1-64)
  printf '%s  %s  exit %s\n' "$sum" "$1" "$3"
}

letter default dxf "袋文字 ABC"
letter mincho_height dxf "永ABCxyz" --font IPAexMincho --height 10
letter serif_kerning dxf "AVATAR To Wa" --font "Liberation Serif" --kerning
letter marks_ligature dxf "$(printf 'office e\xcc\x81 AV')" --font "DejaVu Sans" --kerning
letter cubic dxf "ABC" --font "HT Test Cubic" --height 20
letter cubic_arcs dxf "ABC" --font "HT Test Cubic" --height 20 --arcs --tolerance 0.01
letter kern_table dxf "AVAV" --font "HT Test Kern Table" --kerning
letter hatch dxf "ABC" --hatch --pitch 0.5 --height 10
letter hatch_angle_cross dxf "ABC" --no-outline --hatch-angle 30 --cross-hatch --pitch 0.7 --height 10
letter tolerance dxf "O@gS" --font "Liberation Serif" --tolerance 0.01 --height 50
letter arcs dxf "O@gS" --font "Liberation Serif" --arcs --height 50
letter merge_bold dxf "袋文字AB" --font IPAexMincho --bold --merge --height 10
letter offset_out dxf "Hello 袋" --offset 0.3 --height 10 --hatch --pitch 1
letter offset_in dxf "Hello 袋" --offset -0.1 --height 10 --merge
letter italic_mirror dxf "Rag 字" --font "Liberation Sans" --italic --oblique 15 --width-factor -0.8 --height -5
letter vertical dxf "縦書き「ABC」、ー" --font IPAexMincho --vertical --height-of em --height 50
letter lines_center svg --text-file "$scratch/lines.txt" --align center --line-spacing 2 --letter-spacing 0.5 --height 5
letter lines_right dxf --text-file "$scratch/lines.txt" --align right --height 5
letter divisions_1 dxf "So 8" --divisions 1 --font "Liberation Sans"
letter divisions_100 dxf "So 8" --divisions 100 --font "Liberation Sans"
letter legacy dxf "ABC 袋" --legacy --height 10
letter layer dxf "ABC" --layer "文字レイヤー"
letter fallback dxf "Sign 漢字" --font "Liberation Sans" --height 10
letter no_fallback dxf "Sign 漢字" --font "Liberation Sans" --height 10 --no-fallback
letter height_of_kanji dxf "国A" --font IPAexMincho --height-of 国 --height 12
letter svg_hatch svg "ABC 袋" --hatch --pitch 1 --height 10
letter svg_arcs svg "O@gS" --font "Liberation Serif" --arcs --height 20
letter png png "ABC 袋" --hatch --height 10 --dpi 72
letter png_vertical png "縦書きA" --vertical --height 10 --dpi 100
letter nothing dxf "   "
letter zero_height dxf "A" --height 0

convert convert_r12 conversion_r12.dxf --font IPAGothic
convert convert_r2010 conversion_r2010.dxf --font IPAGothic
convert convert_binary conversion_r2010_binary.dxf --font IPAGothic --hatch --pitch 0.3
convert convert_arcs conversion_r2010.dxf --font IPAGothic --arcs --tolerance 0.005
convert convert_merge_offset conversion_r12.dxf --font IPAGothic --merge --offset 0.05
convert convert_kerning conversion_r2010.dxf --font IPAGothic --kerning --letter-spacing 0.2
convert convert_blocks blocks_r2018.dxf --font IPAGothic --blocks
convert convert_shift_jis shift_jis_r12.dxf
convert convert_dictionary dictionary.dxf --font IPAGothic
convert convert_layer conversion_r2010.dxf --font IPAGothic --layer 文字レイヤー --no-outline --cross-hatch
convert convert_no_font conversion_r12.dxf
convert convert_codepage shift_jis_r12.dxf --codepage ANSI_932
