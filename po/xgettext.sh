#!/bin/sh
# Writes the catalogue template: every message the sources mark, read by
# xgettext from the files of src/ that git knows (or all of them outside a
# checkout). Usage: po/xgettext.sh OUT.pot [SOURCE_DIR]
#
# The markers are those of services/language.h: N_(msgid), NC_(context,
# msgid) and NP_(msgid, plural). A comment that starts with TRANSLATORS:
# just above a message goes with it into the template.
set -eu
out=$1
root=${2:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -co --exclude-standard 'src/*.cc' 'src/*.h' | sort > "$out.files"
else
  find src -name '*.cc' -o -name '*.h' | sort > "$out.files"
fi
xgettext --language=C++ --from-code=UTF-8 -k --keyword=N_ --keyword=NC_:1c,2 \
  --keyword=NP_:1,2 --add-comments=TRANSLATORS: --package-name=vordane --sort-by-file \
  --no-location --files-from="$out.files" --output="$out.new"
rm -f "$out.files"
# The same sources give the same template: no creation date, our own title.
sed -e '/^"POT-Creation-Date: /d' \
  -e 's/^# SOME DESCRIPTIVE TITLE\.$/# The words of Vordane'"'"'s sheets, keys and quiz files (made by po\/xgettext.sh)./' \
  -e '/^# Copyright (C) YEAR/d' -e '/^# FIRST AUTHOR/d' \
  "$out.new" > "$out"
rm -f "$out.new"
