#!/usr/bin/env bash
# Builds the Debian package the way Debian does, `dpkg-buildpackage -us -uc
# -b`, in a copy of the source tree's files (those git tracks, and new ones
# it does not ignore), so that the tree itself is left as it was. Writes
# krugo_*.deb, krugo-dbgsym_*.deb, the .buildinfo and the .changes into
# OUT_DIR, and the build's output into OUT_DIR/build.log. JOBS compilers run
# at once (all the machine's cores by default).
#   build-deb.sh SOURCE_DIR OUT_DIR [JOBS]
set -euo pipefail
source_dir=$1
out=$2
jobs=${3:-auto}
copy=$out/krugo
mkdir -p "$copy"
(
    cd "$source_dir"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            if [[ -e $file ]]; then printf '%s\0' "$file"; fi
        done |
        xargs -0 cp --parents -t "$copy"
)
if ! (cd "$copy" && dpkg-buildpackage -us -uc -b -j"$jobs") >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    echo "dpkg-buildpackage failed: $out/build.log" >&2
    exit 1
fi
