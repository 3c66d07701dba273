#!/usr/bin/env bash
# The Debian package and `cmake --install`: CPack builds the package from the
# build folder; lintian finds no error and no warning that the README's
# packaging section does not explain; the control fields name what the
# program needs; the package unpacked into a throw-away root holds the
# program, a valid launcher, the icons, valid AppStream metainfo, the manual
# page and the copyright; the installed program starts in Xvfb and shows its
# window. `cmake --install` lays out the same files.
#   package.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/../e2e/program-window.sh"
build=$1
source_dir=$2
work=$session_dir/package
mkdir -p "$work"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/krugo_*.deb)

version=$(sed -n 's/^project(krugo VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
expect_eq "$(dpkg-deb -f "$deb" Package)" krugo "the package's name"
expect_eq "$(dpkg-deb -f "$deb" Version)" "$version-1" "the package's version"
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6gui6 libqt6widgets6 fonts-liberation fonts-dejavu-core libc6; do
    [[ ", $depends," == *", $need"[,\ ]* ]] || fail "Depends has no $need: $depends"
done
expect_eq "$(dpkg-deb -f "$deb" Recommends)" qt6-translations-l10n "Recommends"
[[ $(dpkg-deb -f "$deb" Description) == *"clock and calendar"* ]] || fail "the description: $(dpkg-deb -f "$deb" Description)"

# Warnings the README's packaging section explains.
explained='initial-upload-closes-no-bugs'
if command -v lintian >/dev/null; then
    lintian "$deb" >"$work/lintian.log" 2>&1 || true
    ! grep '^E:' "$work/lintian.log" || fail "lintian errors"
    unexplained=$(grep '^W:' "$work/lintian.log" | grep -Ev " ($explained)( |$)" || true)
    [[ -z $unexplained ]] || fail "lintian warnings the README does not explain: $unexplained"
else
    echo "lintian is not installed (scripts/deps test installs it): not checked"
fi

check_tree() {
    local root=$1
    local files=(bin/krugo share/applications/krugo.desktop share/metainfo/io.github.krugo.krugo.metainfo.xml
                 share/man/man1/krugo.1.gz share/doc/krugo/copyright share/doc/krugo/changelog.Debian.gz)
    for size in 16 22 24 32 48 64 128 256; do
        files+=("share/icons/hicolor/${size}x$size/apps/krugo.png")
    done
    for file in "${files[@]}"; do
        [[ -s $root/$file ]] || fail "$root has no $file"
    done
    [[ -x $root/bin/krugo ]] || fail "$root/bin/krugo is not executable"
    for size in 16 22 24 32 48 64 128 256; do
        expect_eq "$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x$size/apps/krugo.png")" \
            "${size}x$size" "the $size px icon's size"
    done
    desktop-file-validate "$root/share/applications/krugo.desktop" || fail "the launcher is not valid"
    appstreamcli validate --no-net "$root/share/metainfo/io.github.krugo.krugo.metainfo.xml" >"$work/appstream.log" 2>&1 ||
        fail "the metainfo is not valid: $(cat "$work/appstream.log")"
    gzip -t "$root/share/man/man1/krugo.1.gz" "$root/share/doc/krugo/changelog.Debian.gz" || fail "a damaged gzip file"
    local page
    page=$(MANWIDTH=80 man --warnings -l "$root/share/man/man1/krugo.1.gz" 2>"$work/man.log") || fail "man: $(cat "$work/man.log")"
    [[ ! -s $work/man.log ]] || fail "man warns: $(cat "$work/man.log")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES NOTES; do
        grep -q "^$section" <<<"$page" || fail "the manual page has no $section"
    done
    grep -q 'Expat' "$root/share/doc/krugo/copyright" || fail "the copyright names no licence"
    # A new version is named in project(VERSION), the changelog and the
    # metainfo's releases alike.
    [[ $(zcat "$root/share/doc/krugo/changelog.Debian.gz" | head -n1) == "krugo ($version-1) "* ]] ||
        fail "the changelog's last entry is not $version-1"
    grep -q "<release version=\"$version\"" "$root/share/metainfo/io.github.krugo.krugo.metainfo.xml" ||
        fail "the metainfo has no release $version"
    grep -q "^krugo $version " <<<"$page" || fail "the manual page is not of version $version"
}

root=$work/root
dpkg-deb -x "$deb" "$root"
check_tree "$root/usr"
export XDG_CONFIG_HOME=$session_dir/config
start_x_session
start_program "$root/usr/bin/krugo"
id=$(wait_for_program_window "$program_pid")
read -r x y w h < <(window_geometry "$id")
wait_until_painted $((x + w / 2)) $((y + h / 2))
kill "$program_pid"
"$root/usr/bin/krugo" --version | grep -qx "krugo $version" || fail "the installed program's version"

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "cmake --install: $(cat "$work/install.log")"
check_tree "$work/prefix"
echo "package: ok ($(basename "$deb"))"
