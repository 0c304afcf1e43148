#!/usr/bin/env bash
# install.sh BUILD_DIR: installs the suite from BUILD_DIR into a temporary
# DESTDIR under /usr, validates the desktop entries and the metainfo, checks
# that every installed binary finds its libraries in the installed tree and
# has a manual page, builds the Debian package and has lintian check it, and
# starts the installed vestra, whose browser must come from the installed
# library folder.
source "$(dirname "$0")/../e2e/lib.sh"
build=$1
root=$E2E_LOG/root
unset LD_LIBRARY_PATH

DESTDIR=$root cmake --install "$build" --prefix /usr >"$E2E_LOG/install.log" 2>&1 ||
  { cat "$E2E_LOG/install.log" >&2; fail "cmake --install failed"; }
bin=$root/usr/bin
runtime=$(find "$root/usr/lib" -name liborlin_runtime.so)
[ "$(wc -l <<<"$runtime")" -eq 1 ] && [ -n "$runtime" ] || fail "the runtime library is not installed once: $runtime"
lib=$(dirname "$runtime")
[ "$(basename "$lib")" = orlin ] || fail "the runtime library is not in a folder of the suite's own: $lib"
apps=$root/usr/share/applications
icons=$root/usr/share/icons/hicolor/scalable/apps

programs=(vestra corvale settara rigview diskwright)
for program in "${programs[@]}"; do
  entry=$apps/org.orlin.$program.desktop
  [ -x "$bin/$program" ] || fail "$program is not installed in bin"
  [ -f "$root/usr/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
  # The installed program answers without a display.
  version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin/$program" --version) ||
    fail "the installed $program --version failed"
  [[ "$version" == "$program "* ]] || fail "the installed $program --version says: $version"
  [ -f "$entry" ] || fail "no desktop entry for $program"
  desktop-file-validate "$entry" || fail "$(basename "$entry") does not validate"
  grep -qx "Exec=$program" "$entry" || fail "$(basename "$entry") does not start $program"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$icons/$icon.svg" ] || fail "$(basename "$entry") names the icon $icon, which is not installed"
done
[ "$(find "$apps" -name '*.desktop' | wc -l)" -eq ${#programs[@]} ] || fail "unexpected desktop entries in $apps"

metainfo=$root/usr/share/metainfo/org.orlin.vestra.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$E2E_LOG/appstream.log" 2>&1 ||
  { cat "$E2E_LOG/appstream.log" >&2; fail "the metainfo does not validate"; }
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$apps/$launchable" ] || fail "the metainfo launches $launchable, which is not installed"

# Each binary resolves every library, and the suite's own from the installed
# library folder, not from the build tree.
for file in "$bin"/* "$lib"/*; do
  deps=$(ldd "$file") || fail "ldd failed on $file"
  if grep -q 'not found' <<<"$deps"; then
    echo "$deps" >&2
    fail "$(basename "$file") misses libraries"
  fi
  while read -r path; do
    [ "$(realpath "$path")" = "$(realpath "$runtime")" ] || fail "$(basename "$file") takes its runtime from $path"
  done < <(awk '/liborlin_runtime/ {print $3}' <<<"$deps")
done

# The Debian package holds the same files as the tree under /usr, takes its library
# dependencies from the binaries and has no maintainer scripts, so that
# removing it leaves nothing behind.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_LOG/package" >"$E2E_LOG/cpack.log" 2>&1 ||
  { cat "$E2E_LOG/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(find "$E2E_LOG/package" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || fail "cpack made no .deb"
diff <(cd "$root" && find . -type f | sort) <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort) ||
  fail "the package's files differ from the installed tree"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6webenginewidgets6 libqt6printsupport6 libqt6svg6 qt6-qpa-plugins; do
  grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'inst$|rm$' || true)
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"
changed=$(zcat "$root/usr/share/doc/orlin/changelog.gz" | dpkg-parsechangelog -l - -S Version) ||
  fail "the changelog does not parse"
[ "$changed" = "$(dpkg-deb -f "$deb" Version)" ] ||
  fail "the changelog's latest entry is $changed, the package is $(dpkg-deb -f "$deb" Version)"
# Debian's own check: no errors and no warnings (notes may stay).
lintian --fail-on error,warning "$deb" >"$E2E_LOG/lintian.log" 2>&1 ||
  { cat "$E2E_LOG/lintian.log" >&2; fail "lintian finds fault with the package"; }

start_display
start_program "$bin/vestra"
wait_window "Orlin System 11" 10 >/dev/null
desktop=$(wait_window "Orlin Vestra" 15)

wm_class=$(xprop -id "$desktop" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
startup_class=$(sed -n 's/^StartupWMClass=//p' "$apps/org.orlin.vestra.desktop")
[ "$wm_class" = "$startup_class" ] || fail "the desktop's WM_CLASS is $wm_class, the entry says $startup_class"

# "&Orlin Browser" sits 132 pixels above the desktop's bottom edge.
height=$(xdotool getwindowgeometry "$desktop" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\)/\1/p')
click "$desktop" 556 $((height - 132))
# The engine starts slowly on a busy machine; give it time.
deadline=$((SECONDS + 60))
until grep -q 'orlin_browser' "/proc/$E2E_PID/maps" 2>/dev/null; do
  expect_running
  [ "$SECONDS" -lt "$deadline" ] || fail "the browser module was not loaded"
  sleep 0.1
done
modules=$(awk '/orlin_browser/ {print $6}' "/proc/$E2E_PID/maps" | sort -u)
[ "$modules" = "$lib/orlin_browser.so" ] || fail "the browser module came from: $modules"
until [ "$(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l)" -ge 2 ]; do
  expect_running
  [ "$SECONDS" -lt "$deadline" ] || fail "no browser window"
  sleep 0.1
done
expect_running
echo "PASS: installed ${#programs[@]} programs, entries and metainfo valid, libraries resolved, the package passes lintian, installed vestra opened its installed browser"
