#!/usr/bin/env bash
# Makes the locales that the language tests run in, from the C library's
# sources (Debian's locales package), in DIR: for LOCPATH=DIR.
#   make-locales.sh DIR
set -euo pipefail
dir=$1
mkdir -p "$dir"
for locale in C ru_RU en_US en_GB de_DE; do
    [[ -d $dir/$locale.UTF-8 ]] || localedef -i "$locale" -f UTF-8 "$dir/$locale.UTF-8"
done
LOCPATH=$dir LC_ALL=ru_RU.UTF-8 locale charmap | grep -qx UTF-8 || { echo "the locales in $dir do not work" >&2; exit 1; }
