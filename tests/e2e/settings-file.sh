#!/usr/bin/env bash
# The settings file at start and at the close, on a desktop. A file larger
# than a write makes (a sparse gigabyte) reads as a missing one: the window
# shows at the defaults' place; its close is refused once, shown, and the
# second close request ends the program, the file untouched. A killed
# writer's temporary file is gone after a start, and a user's files beside it
# stay, by the file or by a linked file's target, also after a close that
# writes.
#   settings-file.sh PROGRAM
source "$(dirname "$0")/x11-session.sh"
program=$1
folder=$XDG_CONFIG_HOME/krugo

start_x_session

# Rows: the file's layout, where the file's name leads (the folder that its
# own files go to), the place the clock starts at, whether the close writes.
rows=("sparse krugo 0,0 refused" "linked kept 300,200 written")
for row in "${rows[@]}"; do
    read -r layout target place close <<<"$row"
    rm -rf "$XDG_CONFIG_HOME"
    mkdir -p "$folder" "$XDG_CONFIG_HOME/kept"
    name=krugo.ini
    if [[ $layout == linked ]]; then
        name=real.ini
        ln -s ../kept/real.ini "$folder/krugo.ini"
    fi
    file=$XDG_CONFIG_HOME/$target/$name
    ini=$file write_settings '[Position]' Left=300 Top=200
    [[ $layout == sparse ]] && truncate -s 1G "$file"
    # A writer killed before its rename left its temporary file and the lock
    # file; the user keeps a copy of the settings and notes beside them.
    own=("$XDG_CONFIG_HOME/$target/.$name.tmp-Ab12Cd")
    users=("$XDG_CONFIG_HOME/$target/.$name.backup" "$XDG_CONFIG_HOME/$target/.$name.a1b2c3" "$XDG_CONFIG_HOME/$target/$name.tmp-Ab12Cd")
    touch "${own[@]}" "${users[@]}" "$XDG_CONFIG_HOME/$target/.$name.lock"
    before=$(md5sum <"$file")

    launch_clock "$program"
    expect_eq "$left,$top" "$place" "the clock's place ($layout)"
    for stale in "${own[@]}"; do
        [[ ! -e $stale ]] || fail "$stale stayed after the start ($layout)"
    done

    wmctrl -i -c "$id"
    if [[ $close == refused ]]; then
        wait_for_message_box "the refused close ($layout)"
        kill -0 "$program_pid" || fail "the first refused close ended the program"
        close_message_box
        wmctrl -i -c "$id"
        wait_for_exit "the second close"
        expect_eq "$(md5sum <"$file")" "$before" "the file after the refused close ($layout)"
        expect_eq "$(stat -c %s "$file")" $((1 << 30)) "the file's size ($layout)"
    else
        wait_for_exit "the close"
        [[ -L $folder/krugo.ini ]] || fail "the link is no longer a link"
        grep -q "^Left=$left" "$file" || fail "the close did not write the position: $(cat "$file")"
    fi
    for kept in "${users[@]}"; do
        [[ -e $kept ]] || fail "the user's $kept is gone ($layout)"
    done
done
echo "settings file: ok"
