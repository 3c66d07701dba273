#!/usr/bin/env python3
"""The translations are whole and match the code.

    check-translations.py LUPDATE TS_FILE... -- LUPDATE_OPTION...

lupdate run over the code into copies of the .ts files must change nothing
(no text of the code missing from a file, none kept that the code lost), and
every entry must be finished, with the source's place markers (%1, %2), its
leading and trailing blanks and its line breaks. English has no Cyrillic
letter left; every Russian text has some."""
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CYRILLIC = re.compile('[\u0400-\u04ff]')


def text(element):
    # Qt writes a carriage return as <byte value="xd"/>, which a parser would
    # otherwise turn into a line feed or drop.
    if element is None:
        return None
    parts = [element.text or '']
    for child in element:
        if child.tag == 'byte':
            parts.append(chr(int(child.get('value').lstrip('x'), 16)))
        parts.append(child.tail or '')
    return ''.join(parts)


def shape(s):
    edges = re.match(r'^(\s*).*?(\s*)$', s, re.S).groups()
    return sorted(re.findall(r'%\d+', s)), edges, s.count('\r'), s.count('\n')


def check_entries(path):
    faults = []
    language = ET.parse(path).getroot().get('language')
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            source = text(message.find('source'))
            element = message.find('translation')
            translation = text(element)
            where = f'{os.path.basename(path)}: {name}: {source!r}'
            kind = element.get('type') if element is not None else 'missing'
            if kind or not translation:
                faults.append(f'{where}: {kind or "empty"}')
                continue
            if shape(source) != shape(translation):
                faults.append(f'{where}: {translation!r} has other place markers, blanks or line breaks')
            if language == 'en' and CYRILLIC.search(translation):
                faults.append(f'{where}: {translation!r} is not English')
            if language == 'ru' and not CYRILLIC.search(translation):
                faults.append(f'{where}: {translation!r} is not Russian')
    return faults


def check_matches_code(lupdate, ts_files, options):
    faults = []
    with tempfile.TemporaryDirectory() as folder:
        copies = []
        for path in ts_files:
            copy = os.path.join(folder, os.path.basename(path))
            shutil.copyfile(path, copy)
            copies.append(copy)
        subprocess.run([lupdate, *options, '-ts', *copies], check=True, stdout=subprocess.DEVNULL)
        for path, copy in zip(ts_files, copies):
            with open(path, encoding='utf-8') as a, open(copy, encoding='utf-8') as b:
                diff = list(difflib.unified_diff(a.readlines(), b.readlines(), path, 'lupdate', n=1))
            if diff:
                faults.append(f'{path} does not match the code (cmake --build build --target update_translations):\n'
                              + ''.join(diff))
    return faults


def main():
    split = sys.argv.index('--')
    lupdate, ts_files, options = sys.argv[1], sys.argv[2:split], sys.argv[split + 1:]
    faults = check_matches_code(lupdate, ts_files, options)
    for path in ts_files:
        faults += check_entries(path)
    for fault in faults:
        print('FAIL:', fault)
    print(f'{len(ts_files)} translation files, {len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
