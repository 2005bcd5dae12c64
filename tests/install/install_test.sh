#!/usr/bin/env bash
# The installed program as a user gets it: the install tree (cmake --install
# with DESTDIR), `make uninstall` over it, the man page (mandoc's lint and
# man-db's formatter), and the Debian package CPack builds (its control
# fields, its files, and the unpacked binary run).
#   install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vordane-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# --- The install tree. The component's own manifest leaves the build's
# install_manifest.txt (that of a real `make install`) alone.
DESTDIR="$work/root" cmake --install "$build_dir" --prefix /usr --component Unspecified >/dev/null
expected=$( (printf '%s\n' usr/bin/vordane usr/lib/vordane/vordane-pdf.so \
   usr/lib/vordane/vordane-serve.so usr/share/bash-completion/completions/vordane \
   usr/share/doc/vordane/CDE.DAT usr/share/doc/vordane/README.md usr/share/man/man1/vordane.1
   # The pictures the README shows, where its links find them.
   for picture in "$source_dir"/docs/*.png; do
     echo "usr/share/doc/vordane/docs/$(basename "$picture")"
   done
   # The catalogues of po/*.po's languages go with the program.
   for po in "$source_dir"/po/*.po; do
     echo "usr/share/locale/$(basename "$po" .po)/LC_MESSAGES/vordane.mo"
   done) | sort)
installed=$(cd "$work/root" && find . -type f -printf '%P\n' | sort)
[[ "$installed" == "$expected" ]] || fail "installed files differ:"$'\n'"$installed"
[[ -x "$work/root/usr/bin/vordane" ]] || fail "the program is not executable"
"$work/root/usr/bin/vordane" --version | grep -qx 'vordane [0-9.]*' || fail "--version"
cmp -s "$source_dir/sample/CDE.DAT" "$work/root/usr/share/doc/vordane/CDE.DAT" || fail "sample site file"
bash -n "$work/root/usr/share/bash-completion/completions/vordane" || fail "completion syntax"

# --- `make uninstall` removes what the manifest names, below the same DESTDIR.
mkdir -p "$work/uninstall-build"
cp "$build_dir/install_manifest_Unspecified.txt" "$work/uninstall-build/install_manifest.txt"
rm -f "$build_dir/install_manifest_Unspecified.txt"
# The Debian package is built in the background from here (most of this
# test's time; after the manifest is taken, as CPack writes its own there)
# and checked at the end.
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 &
cpack_pid=$!
make -s -C "$source_dir" uninstall BUILD_DIR="$work/uninstall-build" DESTDIR="$work/root" >/dev/null
left=$(cd "$work/root" && find . -type f -printf '%P\n')
[[ -z "$left" ]] || fail "files left after uninstall: $left"
[[ ! -e "$work/root/usr/share/doc/vordane" ]] || fail "the doc folder is left after uninstall"

# --- The man page: no lint warning, and it formats with every section.
page="$build_dir/vordane.1"
lint=$(mandoc -Tlint -W warning "$page" 2>&1) || fail "mandoc -Tlint: $lint"
shown=$(MANWIDTH=80 man -l "$page" 2>&1)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS "PRINTER DESTINATIONS" ENVIRONMENT \
  FILES "EXIT STATUS" EXAMPLES; do
  grep -qx "$section" <<<"$shown" || fail "man page has no section $section"
done
# Every option the program's help names is in the manual.
vordane="$build_dir/vordane"
for help in "" make render tune; do
  for option in $($vordane $help --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$shown" || fail "man page does not name $help $option"
  done
done

# --- The Debian package.
wait "$cpack_pid" || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/package/vordane_*.deb)
[[ "$(basename "$deb")" =~ ^vordane_[0-9]+\.[0-9]+\.[0-9]+_amd64\.deb$ ]] || fail "package name $deb"
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == vordane ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$("$vordane" --version | cut -d' ' -f2)" ]] || fail "Version: $(field Version)"
[[ "$(field Architecture)" == amd64 ]] || fail "Architecture: $(field Architecture)"
[[ "$(field Section)" == education ]] || fail "Section: $(field Section)"
depends=$(field Depends)
# ncurses, the C++ runtime and the page font are built into the program;
# the PDF module brings cairo.
for runtime in libc6 libcairo2 libfreetype6; do
  grep -q "$runtime" <<<"$depends" || fail "Depends lacks $runtime: $depends"
done
if grep -q "fonts-" <<<"$depends"; then fail "Depends names a font: $depends"; fi
if grep -Eq -- '-dev\b|gtest|vterm|clang|poppler|sox|cmake' <<<"$depends"; then
  fail "Depends names a build or test package: $depends"
fi
# What is loaded only when used: recommended.
for recommended in libsdl2-2.0-0 libharfbuzz0b libharfbuzz-subset0 fonts-texgyre fonts-texgyre-math \
  fonts-dejavu-core; do
  grep -q "$recommended" <<<"$(field Recommends)" || fail "Recommends lacks $recommended"
done
[[ -n "$(field Description)" ]] || fail "no Description"
# The README says what the package depends on, recommends and suggests:
# exactly the package's fields, their versions aside.
for name in Depends Recommends Suggests; do
  said=$(sed -n "s/^    $name: *//p" "$source_dir/README.md")
  is=$(field "$name" | sed 's/ ([^)]*)//g')
  [[ "$said" == "$is" ]] || fail "the README's $name: $said; the package's: $is"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./||' | sort)
[[ "$files" == "$expected" ]] || fail "package files differ:"$'\n'"$files"
dpkg-deb -x "$deb" "$work/unpacked"
# Every picture the installed README links to is installed beside it.
for link in $(grep -o '(docs/[^)]*\.png)' "$source_dir/README.md" | tr -d '()' | sort -u); do
  [[ -f "$work/unpacked/usr/share/doc/vordane/$link" ]] || fail "the README links to $link"
done
unpacked="$work/unpacked/usr/bin/vordane"
"$unpacked" --version | grep -qx "vordane $(field Version)" || fail "unpacked --version"
file_type=$(od -An -c -N4 "$unpacked" | tr -d ' ')
[[ "$file_type" == '177ELF' ]] || fail "unpacked program is not ELF"
(cd "$work" && "$unpacked" make quadratic --roots integer --level 2 --count 10 --heading Test \
  -o x.pdf 2>"$work/summary") || fail "unpacked make"
grep -q '^wrote x.pdf: 1 sheet (#[0-9]*), 2 pages$' "$work/summary" || fail "summary: $(cat "$work/summary")"
pdfinfo "$work/x.pdf" | grep -q '^Pages: *2$' || fail "the unpacked program's PDF"
# It finds its catalogues: a sheet in each language of po/*.po.
for po in "$source_dir"/po/*.po; do
  lang=$(basename "$po" .po)
  (cd "$work" && "$unpacked" make linear --roots whole --level 1 --count 2 --heading Test \
    --language "$lang" --quiet -o "$lang.pdf") || fail "unpacked make --language $lang"
  pdfinfo "$work/$lang.pdf" | grep -q '^Pages: *2$' || fail "the unpacked program's $lang PDF"
done
# The unpacked program finds its server module too: it starts and says where.
serve_out="$work/serve.out"
"$unpacked" serve --port 0 --quiet >"$serve_out" 2>&1 &
serve_pid=$!
for _ in $(seq 50); do
  grep -q '^Vordane is serving http://127.0.0.1:' "$serve_out" && break
  sleep 0.1
done
grep -q '^Vordane is serving http://127.0.0.1:' "$serve_out" || fail "unpacked serve: $(cat "$serve_out")"
kill -TERM "$serve_pid" 2>/dev/null || true
wait "$serve_pid" || fail "unpacked serve did not end cleanly"

if ((failures > 0)); then
  echo "$failures failures" >&2
  exit 1
fi
echo "install tree, uninstall, man page and package: all good"
