#!/bin/sh
# Every message the program may show (each text marked with Tr or TrMark in
# the program's sources) has its English translation in po/en.po.
#
#   check_catalog.sh SOURCE_DIR WORK_DIR
set -eu
source_dir=$1
work=$2
mkdir -p "$work"
cd "$source_dir"
files=$(find . \( -path ./tests -o -path ./bench -o -path ./fuzz -o -path './build*' -o -path ./.git \) -prune \
        -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
LC_ALL=C.UTF-8 xgettext --keyword=Tr --keyword=TrMark --from-code=UTF-8 --no-wrap --package-name=hollowtype \
  -o "$work/messages.pot" $files 2>/dev/null
# msgcmp fails for every message of the sources that the catalog lacks or
# leaves untranslated (an empty translation counts as none).
LC_ALL=C.UTF-8 msgcmp po/en.po "$work/messages.pot"
echo "every message has its English translation"
