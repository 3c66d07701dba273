#!/usr/bin/python3
"""What a screen reader learns of the clock, read through AT-SPI as Orca
reads it, and what it can do with the keyboard alone.

    screen_reader.py clock NAME    the clock's window is named NAME (within 90 s)
    screen_reader.py dialog        the settings dialog on both pages
    screen_reader.py about TEXT    the about box is a dialog that says TEXT

Every check prints what it found when it fails and exits 1."""
import re
import subprocess
import sys
import time

import pyatspi

CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_CANVAS, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TEXT,
    pyatspi.ROLE_PAGE_TAB_LIST,
}


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def describe(o):
    return '%s %r' % (o.getRoleName(), o.name)


def children(o):
    try:
        return [c for c in o if c is not None]
    except Exception:
        return []


def descendants(o):
    for c in children(o):
        yield c
        yield from descendants(c)


def has(o, state):
    return o.getState().contains(state)


def application():
    for _ in range(200):
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.name == 'krugo':
                return app
        time.sleep(0.05)
    fail('no application krugo on the accessibility bus')


def window(role, name=None, within=10.0):
    """The showing top-level of the program with this role (and name)."""
    end = time.time() + within
    found = []
    while time.time() < end:
        found = [w for w in children(application())]
        for w in found:
            if w.getRole() == role and has(w, pyatspi.STATE_SHOWING) and (name is None or w.name == name):
                return w
        time.sleep(0.1)
    fail('no showing %s %r among %s' % (pyatspi.roleToString(role), name, [describe(w) for w in found]))


def key(*keys):
    subprocess.run(['xdotool', 'key', '--delay', '60'] + list(keys), check=True)
    time.sleep(0.25)


def focused(top):
    """The deepest focused object under top. Qt leaves the chosen page tab
    focused while the tab bar has not the focus: it counts only alone."""
    found = [o for o in descendants(top) if has(o, pyatspi.STATE_FOCUSED)]
    others = [o for o in found if o.getRole() != pyatspi.ROLE_PAGE_TAB]
    return (others or found or [None])[-1]


def controls(top):
    """What Tab should reach: the focusable leaves that show and are enabled;
    of the page tabs only the chosen one, where Tab reaches the tab bar."""
    result = []
    for o in descendants(top):
        if not (has(o, pyatspi.STATE_FOCUSABLE) and has(o, pyatspi.STATE_SHOWING) and has(o, pyatspi.STATE_ENABLED)):
            continue
        if any(has(c, pyatspi.STATE_FOCUSABLE) for c in children(o)):
            continue
        # The tab list, named after its chosen tab, has the focus for it.
        if o.getRole() == pyatspi.ROLE_PAGE_TAB:
            if o.name == o.parent.name:
                result.append(o.parent)
            continue
        result.append(o)
    return result


def place(o):
    e = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def reading_order(objects):
    """Top to bottom by rows (controls whose heights overlap share one), each
    row left to right."""
    rows = []
    for o in sorted(objects, key=lambda o: place(o)[1]):
        x, y, w, h = place(o)
        if rows and y < rows[-1][1]:
            rows[-1][0].append(o)
            rows[-1][1] = max(rows[-1][1], y + h)
        else:
            rows.append([[o], y + h])
    return [o for row, _ in rows for o in sorted(row, key=lambda o: place(o)[0])]


def check_names_and_roles(dialog, page):
    names = {}
    for o in controls(dialog):
        if o.getRole() not in CONTROL_ROLES:
            fail('%s on %s: %s is not a control a screen reader knows' % (describe(o), page, o.getRoleName()))
        if not o.name.strip():
            fail('a %s on %s at %s has no name' % (o.getRoleName(), page, place(o)))
        if o.name in names:
            fail('two controls on %s are named %r' % (page, o.name))
        names[o.name] = o
    return names


def check_toggles(dialog, name):
    box = focus_on(dialog, name)
    before = has(box, pyatspi.STATE_CHECKED)
    for turn in (not before, before):
        key('space')
        if has(box, pyatspi.STATE_CHECKED) != turn:
            fail('Space leaves %r %s' % (name, 'unchecked' if turn else 'checked'))


def tab_cycle(dialog, page):
    """Tab from the focused control until the focus comes back: each control
    once, in reading order from wherever the cycle starts."""
    start = focused(dialog)
    if start is None:
        fail('nothing has the focus on %s' % page)
    visited = [start]
    for _ in range(80):
        key('Tab')
        now = focused(dialog)
        if now is None:
            fail('the focus left the dialog after %s' % describe(visited[-1]))
        if now == visited[0]:
            break
        visited.append(now)
    else:
        fail('Tab never came back to %s: %s' % (describe(start), [describe(o) for o in visited]))
    expected = reading_order(controls(dialog))
    if sorted(map(describe, visited)) != sorted(map(describe, expected)):
        fail('Tab on %s reaches %s; the controls are %s'
             % (page, [describe(o) for o in visited], [describe(o) for o in expected]))
    first = expected.index(visited[0])
    expected = expected[first:] + expected[:first]
    if list(map(describe, visited)) != list(map(describe, expected)):
        fail('Tab on %s goes %s, not in reading order %s'
             % (page, [describe(o) for o in visited], [describe(o) for o in expected]))
    return visited


def focus_on(dialog, name):
    for _ in range(80):
        now = focused(dialog)
        if now is not None and now.name == name:
            return now
        key('Tab')
    fail('Tab never reaches %r' % name)


def check_slider(dialog, names):
    slider = names['Прозрачность']
    group = slider.parent
    shown = re.search(r'\( (\d+) % \)', group.name)
    if not shown:
        fail('the slider stands in %r, which shows no percentage' % group.name)
    value = slider.queryValue()
    if value.currentValue != int(shown.group(1)):
        fail('the slider says %s where its screen shows %s %%' % (value.currentValue, shown.group(1)))
    focus_on(dialog, 'Прозрачность')
    key('Right')
    shown = re.search(r'\( (\d+) % \)', slider.parent.name).group(1)
    if value.currentValue != int(shown):
        fail('moved, the slider says %s where its screen shows %s %%' % (value.currentValue, shown))
    if value.maximumValue != 90:
        fail('the slider goes to %s, the screen to 90 %%' % value.maximumValue)


def check_editor(dialog):
    editor = focus_on(dialog, 'Малая точка')
    before = editor.description
    if not re.match(r'^клетка 1, 1: ', before):
        fail('the small editor starts at %r' % before)
    key('Right', 'Down')
    if not editor.description.startswith('клетка 2, 2: '):
        fail('after Right and Down the small editor says %r' % editor.description)
    colour = dialog_picker_colour(dialog)
    key('space')
    if editor.description != 'клетка 2, 2: ' + colour:
        fail('Space painted cell 2, 2 %r, not the picker\'s %r' % (editor.description, colour))
    key('Left', 'Left', 'Up', 'Up')
    if not editor.description.startswith('клетка 1, 1: '):
        fail('the editor\'s cell leaves the grid: %r' % editor.description)


def dialog_picker_colour(dialog):
    for o in descendants(dialog):
        if o.name == 'Цвет точек' and o.getRole() == pyatspi.ROLE_COMBO_BOX:
            return o.description
    fail('no picker "Цвет точек"')


def focus_events(*keys):
    """The objects that gain the focus while the keys are pressed, as a screen
    reader hears of them: Qt leaves a drop-down out of the window tree, so
    its cells are known only through their events."""
    from gi.repository import GLib
    gained = []

    def heard(event):
        if event.detail1:
            gained.append(event.source)

    def press():
        key(*keys)
        GLib.timeout_add(1000, stop)
        return False

    def stop():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(heard, 'object:state-changed:focused')
    GLib.timeout_add(300, press)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, 'object:state-changed:focused')
    return gained


def check_drop_down(dialog):
    picker = focus_on(dialog, 'Цвет точек')
    heard = [o for o in focus_events('F4') if o.getRole() == pyatspi.ROLE_LIST_ITEM]
    if not heard:
        fail('the opened drop-down says nothing')
    cell = heard[-1]
    if cell.name != picker.description or not has(cell, pyatspi.STATE_SELECTED):
        fail('the drop-down opens on %r, selected %s; the picker holds %r'
             % (cell.name, has(cell, pyatspi.STATE_SELECTED), picker.description))
    grid = cell.parent
    cells = children(grid)
    if grid.getRole() != pyatspi.ROLE_LIST or len(cells) != 40 or len({c.name for c in cells}) != 40:
        fail('the drop-down\'s colours are %s %s' % (grid.getRoleName(), [c.name for c in cells]))
    heard = [o for o in focus_events('Left') if o.getRole() == pyatspi.ROLE_LIST_ITEM]
    if not heard or heard[-1].name == cell.name or has(heard[-1], pyatspi.STATE_SELECTED):
        fail('Left in the drop-down says %s' % [describe(o) for o in heard])
    key('Escape')


def dialog_step():
    dialog = window(pyatspi.ROLE_DIALOG, 'Настройки')
    names = check_names_and_roles(dialog, '"Общие"')
    for needed in ('ОК', 'Отмена', 'Малая точка', 'Большая точка', 'Прозрачность', 'Цвет точек'):
        if needed not in names:
            fail('no control named %r among %s' % (needed, sorted(names)))
    visited = tab_cycle(dialog, '"Общие"')
    ok = [describe(o) for o in visited].index("push button 'ОК'")
    if describe(visited[(ok + 1) % len(visited)]) != "push button 'Отмена'":
        fail('"Отмена" does not follow "ОК": %s' % [describe(o) for o in visited])
    check_slider(dialog, names)
    check_toggles(dialog, 'Месяц: курсив')
    check_editor(dialog)
    check_drop_down(dialog)

    # The tab bar moves to the other page; there the built-in picture's
    # number and, for the user's picture, "…" are reached too.
    focus_on(dialog, 'Общие')
    key('Right')
    names = check_names_and_roles(dialog, '" Фон "')
    number = names.get('Номер фонового рисунка')
    if number is None or number.getRole() != pyatspi.ROLE_SPIN_BUTTON:
        fail('the picture number is no spin button: %s' % sorted(names))
    tab_cycle(dialog, '" Фон "')
    focus_on(dialog, 'Номер фонового рисунка')
    start = number.queryValue().currentValue
    key('Up')
    if number.queryValue().currentValue != start + 1:
        fail('Up on the picture number moves it from %s to %s' % (start, number.queryValue().currentValue))
    if 'Выбрать файл рисунка' in names:
        fail('"…" is reached while the built-in picture is chosen')
    radio = focus_on(dialog, 'Пользовательский рисунок')
    key('space')
    if not has(radio, pyatspi.STATE_CHECKED):
        fail('Space does not choose the user\'s picture')
    names = check_names_and_roles(dialog, '" Фон " with the user\'s picture')
    if 'Выбрать файл рисунка' not in names:
        fail('"…" is not reached with the user\'s picture: %s' % sorted(names))
    tab_cycle(dialog, '" Фон " with the user\'s picture')
    # Space on "…" opens the file chooser, Escape closes it.
    focus_on(dialog, 'Выбрать файл рисунка')
    key('space')
    chooser = window(pyatspi.ROLE_DIALOG, 'Открыть')
    key('Escape')
    for _ in range(50):
        try:
            if not has(chooser, pyatspi.STATE_SHOWING):
                break
        except Exception:  # the window is gone
            break
        time.sleep(0.1)
    else:
        fail('Escape leaves the file chooser open')


def main():
    step = sys.argv[1]
    if step == 'clock':
        frame = None
        end = time.time() + 90
        while time.time() < end:
            frame = window(pyatspi.ROLE_FRAME)
            if frame.name == sys.argv[2]:
                return
            time.sleep(0.2)
        fail('the clock is named %r, not %r' % (frame.name if frame else None, sys.argv[2]))
    elif step == 'dialog':
        dialog_step()
    elif step == 'about':
        about = window(pyatspi.ROLE_DIALOG)
        if about.name.split() != sys.argv[2].split():
            fail('the about box says %r' % about.name)
    else:
        fail('no step ' + step)


main()
