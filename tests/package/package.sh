#!/usr/bin/env bash
# The Debian package and `cmake --install --strip`. The package is built as
# Debian builds it (build-deb.sh: dpkg-buildpackage in a copy of the tree);
# lintian finds no tag but the warning that the README's packaging section
# explains, on the binary packages or the source package; the control fields name what the
# program needs, each package once; the binary is stripped and its debug
# symbols are in the dbgsym package; the package unpacked into a throw-away
# root holds the program, a valid launcher, the icons (the SVG one drawn as
# the PNG ones), valid AppStream metainfo, the manual page, the README, NEWS
# and copyright; the installed program starts in Xvfb and shows its window.
# `cmake --install --strip` from the build folder lays out the same files.
#   package.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/../e2e/program-window.sh"
build=$1
source_dir=$2
work=$session_dir/package
mkdir -p "$work"

# With as many compilers as the test's PROCESSORS in tests/package/CMakeLists.txt.
bash "$(dirname "$0")/build-deb.sh" "$source_dir" "$work" 4 || fail "the package did not build"
deb=$(ls "$work"/krugo_*.deb)
dbgsym=$(ls "$work"/krugo-dbgsym_*.deb)
changes=$(ls "$work"/krugo_*.changes)

version=$(sed -n 's/^project(krugo VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
expect_eq "$(dpkg-deb -f "$deb" Package)" krugo "the package's name"
expect_eq "$(dpkg-deb -f "$deb" Version)" "$version-1" "the package's version"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6gui6 libqt6widgets6 fonts-liberation fonts-dejavu-core libc6; do
    [[ ", $depends," == *", $need"[,\ ]* ]] || fail "Depends has no $need: $depends"
done
twice=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends" | sort | uniq -d)
[[ -z $twice ]] || fail "Depends names $twice twice: $depends"
expect_eq "$(dpkg-deb -f "$deb" Recommends)" qt6-translations-l10n "Recommends"
[[ $(dpkg-deb -f "$deb" Description) == *"clock and calendar"* ]] || fail "the description: $(dpkg-deb -f "$deb" Description)"
[[ $(ar t "$deb") == *data.tar.xz* ]] || fail "the package's data is not xz: $(ar t "$deb")"

# Warnings the README's packaging section explains.
explained='initial-upload-closes-no-bugs'
# Every tag counts, down to the informational and pedantic ones.
lintian -I --pedantic "$changes" >"$work/lintian.log" 2>&1 || true
! grep 'hardening' "$work/lintian.log" || fail "the program lacks a hardening feature"
unexplained=$(grep -E '^[EWIPX]:' "$work/lintian.log" | grep -Ev "^W: .* ($explained)( |$)" || true)
[[ -z $unexplained ]] || fail "lintian tags the README does not explain: $unexplained"

# The source package, from the same copy of the tree with the upstream
# tarball as the README makes it (the tree without debian/): no lintian tag.
(cd "$work/krugo" && debian/rules clean) >"$work/clean.log" 2>&1 || fail "debian/rules clean: $(cat "$work/clean.log")"
tar -C "$work" --exclude=krugo/debian -czf "$work/krugo_$version.orig.tar.gz" krugo
(cd "$work/krugo" && dpkg-buildpackage -us -uc -S -d) >"$work/source.log" 2>&1 ||
    fail "the source package did not build: $(tail -n 20 "$work/source.log")"
lintian -I --pedantic "$work"/krugo_*.dsc >"$work/lintian-source.log" 2>&1 || true
! grep -E '^[EWIPX]:' "$work/lintian-source.log" || fail "lintian tags on the source package"

# The program as the user runs it is stripped; its debug symbols are in the
# dbgsym package, under the build id of the stripped program.
root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
file "$root/usr/bin/krugo" | grep -q ', stripped' || fail "the packaged program is not stripped: $(file "$root/usr/bin/krugo")"
build_id=$(file "$root/usr/bin/krugo" | sed -n 's/.*BuildID\[sha1\]=\([0-9a-f]*\).*/\1/p')
[[ -s $work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug ]] ||
    fail "the dbgsym package has no symbols for build id $build_id"

# ROOT holds every installed file; DOC... are the files of its share/doc/krugo.
check_tree() {
    local root=$1
    shift
    local files=(bin/krugo share/applications/krugo.desktop share/metainfo/io.github.krugo.krugo.metainfo.xml
                 share/man/man1/krugo.1.gz share/icons/hicolor/scalable/apps/krugo.svg)
    for size in 16 22 24 32 48 64 128 256; do
        files+=("share/icons/hicolor/${size}x$size/apps/krugo.png")
    done
    for doc in "$@"; do
        files+=(share/doc/krugo/"$doc")
    done
    for file in "${files[@]}"; do
        [[ -s $root/$file ]] || fail "$root has no $file"
    done
    [[ -x $root/bin/krugo ]] || fail "$root/bin/krugo is not executable"
    for size in 16 22 24 32 48 64 128 256; do
        expect_eq "$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x$size/apps/krugo.png")" \
            "${size}x$size" "the $size px icon's size"
    done
    # The scalable icon, drawn at 256 pixels, is the 256 pixel icon within
    # what shapes and gradients can match of its shading.
    local svg=$root/share/icons/hicolor/scalable/apps/krugo.svg png=$root/share/icons/hicolor/256x256/apps/krugo.png
    rsvg-convert -w 256 -h 256 "$svg" -o "$work/svg-256.png" || fail "rsvg-convert cannot draw $svg"
    local error
    error=$(compare -metric RMSE "$work/svg-256.png" "$png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p') || true
    if [[ -z $error ]] || ! awk -v e="$error" 'BEGIN { exit !(e < 0.1) }'; then
        fail "the SVG icon drawn at 256 px differs from the PNG icon (RMSE ${error:-unknown})"
    fi
    desktop-file-validate "$root/share/applications/krugo.desktop" || fail "the launcher is not valid"
    appstreamcli validate --no-net "$root/share/metainfo/io.github.krugo.krugo.metainfo.xml" >"$work/appstream.log" 2>&1 ||
        fail "the metainfo is not valid: $(cat "$work/appstream.log")"
    gzip -t "$root/share/man/man1/krugo.1.gz" || fail "a damaged manual page"
    local page
    page=$(MANWIDTH=80 man --warnings -l "$root/share/man/man1/krugo.1.gz" 2>"$work/man.log") || fail "man: $(cat "$work/man.log")"
    [[ ! -s $work/man.log ]] || fail "man warns: $(cat "$work/man.log")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES NOTES; do
        grep -q "^$section" <<<"$page" || fail "the manual page has no $section"
    done
    grep -q "<release version=\"$version\"" "$root/share/metainfo/io.github.krugo.krugo.metainfo.xml" ||
        fail "the metainfo has no release $version"
    grep -q "^krugo $version " <<<"$page" || fail "the manual page is not of version $version"
}

# A file that may be kept compressed (dh_compress compresses the larger docs).
text_of() {
    if [[ -e $1.gz ]]; then zcat "$1.gz"; else cat "$1"; fi
}

# A new version is named in project(VERSION), NEWS, debian/changelog and the
# metainfo's releases alike.
check_tree "$root/usr" copyright changelog.Debian.gz README.md.gz NEWS.gz
grep -q 'Expat' "$root/usr/share/doc/krugo/copyright" || fail "the copyright names no licence"
[[ $(zcat "$root/usr/share/doc/krugo/changelog.Debian.gz" | head -n1) == "krugo ($version-1) "* ]] ||
    fail "debian/changelog's last entry is not $version-1"
[[ $(text_of "$root/usr/share/doc/krugo/NEWS" | head -n1) == "krugo $version "* ]] ||
    fail "NEWS does not begin with version $version"

export XDG_CONFIG_HOME=$session_dir/config
start_x_session
start_program "$root/usr/bin/krugo"
id=$(wait_for_program_window "$program_pid")
read -r x y w h < <(window_geometry "$id")
wait_until_painted $((x + w / 2)) $((y + h / 2))
kill "$program_pid"
"$root/usr/bin/krugo" --version | grep -qx "krugo $version" || fail "the installed program's version"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"
check_tree "$prefix" README.md NEWS LICENSE
file "$prefix/bin/krugo" | grep -q ', stripped' || fail "cmake --install --strip left the program unstripped"
debian_named=$(find "$prefix" -name 'changelog.Debian*' -o -name copyright)
[[ -z $debian_named ]] || fail "cmake --install installs Debian's files: $debian_named"
echo "package: ok ($(basename "$deb"), $(basename "$dbgsym"))"
