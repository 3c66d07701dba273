#!/usr/bin/python3
"""What a screen reader is told of the month calendar, over AT-SPI.

    calendar_reader.py LEFT TOP

With the clock at LEFT, TOP (its date 21 December 2026, Russian), a click on
the month opens the calendar; the reader is told of its table, named after
the month shown. Then each key moves the focus to the cell of the new day,
which is selected, in a table named after its month and described by the
whole date: the reader can say which day the key marked."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# key, the day's cell, the month shown, the marked day in full
STEPS = [
    ('Right', '22', 'декабрь 2026', 'вторник, 22 декабря 2026 г.'),
    ('Next', '22', 'январь 2027', 'пятница, 22 января 2027 г.'),
    ('Down', '29', 'январь 2027', 'пятница, 29 января 2027 г.'),
    ('Prior', '29', 'декабрь 2026', 'вторник, 29 декабря 2026 г.'),
    ('Home', '21', 'декабрь 2026', 'понедельник, 21 декабря 2026 г.'),
]

heard = []


def on_focus(event):
    # What a reader reads when the focus lands: the object, and the table
    # around a cell. Read at once, as a reader does.
    if event.detail1 != 1:
        return
    try:
        source = event.source
        parent = source.parent
        heard.append({
            'role': source.getRoleName(),
            'name': source.name,
            'table': parent.name if parent else '',
            'description': parent.description if parent else '',
            'selected': source.getState().contains(pyatspi.STATE_SELECTED),
        })
    except Exception as error:  # the object may be gone already
        heard.append({'role': 'gone', 'name': str(error)})


def pump_until(seconds, done):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if done():
            return True
        if not context.iteration(False):
            time.sleep(0.01)
    return done()


def fail(message):
    print(f'FAIL: {message}; heard: {heard}', file=sys.stderr)
    sys.exit(1)


def clock_on_the_bus():
    # The clock reaches the accessibility bus some time after its window
    # shows: it has to start the bus first.
    desktop = pyatspi.Registry.getDesktop(0)
    return any(app is not None and app.name == 'krugo' for app in desktop)


def calendar_shown():
    found = subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', '^календарь krugo$'],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return found.returncode == 0


def main():
    left, top = int(sys.argv[1]), int(sys.argv[2])
    if not pump_until(30, clock_on_the_bus):
        fail('the clock never came on the accessibility bus')
    pyatspi.Registry.registerEventListener(on_focus, 'object:state-changed:focused')
    # The toolkit learns of the listener over the bus before it sends to it.
    pump_until(1.5, lambda: False)

    subprocess.run(['xdotool', 'mousemove', str(left + 86), str(top + 50)], check=True)
    time.sleep(0.3)
    subprocess.run(['xdotool', 'click', '1'], check=True)
    if not pump_until(15, calendar_shown):
        fail('a click on the month opened no calendar')
    if not pump_until(15, lambda: any(h['role'] == 'table' and h['name'] == 'декабрь 2026' for h in heard)):
        fail('the opened calendar was not announced as the table of December 2026')

    for key, day, month, date in STEPS:
        heard.clear()
        subprocess.run(['xdotool', 'key', key], check=True)
        told = lambda: any(h['role'] == 'table cell' and h['name'] == day and h['table'] == month
                           and h['description'] == date and h['selected'] for h in heard)
        if not pump_until(5, told):
            fail(f'{key}: the reader was not told of the selected cell {day} of "{month}", "{date}"')
    subprocess.run(['xdotool', 'key', 'Escape'], check=True)


if __name__ == '__main__':
    main()
