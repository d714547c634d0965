#!/usr/bin/env python3
"""Keeps includes pointing down the layers of ARCHITECTURE.md.

Lists every #include of a folder in a higher layer and fails when one is not
in scripts/kerrokset_poikkeukset.txt, or when a line of that list no longer
matches an include (the list only shrinks: remove the line).

  scripts/kerrokset.py            check
  scripts/kerrokset.py --listaa   print every upward include, one line each
  scripts/kerrokset.py --laske    print the counts
"""
import os
import re
import sys

KERROKSET = {
    'platform': 0,
    'racedata': 1,
    'timing': 2, 'splits': 2, 'classes': 2, 'competitors': 2, 'sports': 2, 'draws': 2, 'results': 2,
    'devices': 3, 'transponders': 3,
    'publish': 4, 'network': 4, 'federation': 4, 'boards': 4,
    'frame': 5, 'resources': 5,
}
INCLUDE = re.compile(r'\s*#\s*include\s+"([a-z_]+)/([^"]+)"')


def Ylospain(juuri):
    """(file, included header) of every upward include, and the number of includes that cross folders."""
    ylos, ristiin = [], 0
    for kansio in KERROKSET:
        for hakemisto, alikansiot, tiedostot in os.walk(os.path.join(juuri, kansio)):
            alikansiot.sort()
            for nimi in sorted(tiedostot):
                if not nimi.endswith(('.cpp', '.h')):
                    continue
                polku = os.path.join(hakemisto, nimi)
                with open(polku, encoding='utf-8', errors='replace') as f:
                    for rivi in f:
                        m = INCLUDE.match(rivi)
                        if not m or m.group(1) not in KERROKSET or m.group(1) == kansio:
                            continue
                        ristiin += 1
                        if KERROKSET[m.group(1)] > KERROKSET[kansio]:
                            ylos.append((os.path.relpath(polku, juuri), m.group(1) + '/' + m.group(2)))
    return ylos, ristiin


def Lue_Poikkeukset(polku):
    poikkeukset, virheet = {}, []
    with open(polku, encoding='utf-8') as f:
        for nro, rivi in enumerate(f, 1):
            rivi = rivi.rstrip('\n')
            if not rivi.strip() or rivi.startswith('#'):
                continue
            m = re.match(r'^(\S+) -> (\S+)\s+# (.+)$', rivi)
            if not m:
                virheet.append(f'{polku}:{nro}: not "file -> header  # reason": {rivi}')
                continue
            poikkeukset[(m.group(1), m.group(2))] = m.group(3)
    return poikkeukset, virheet


def main():
    juuri = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ylos, ristiin = Ylospain(juuri)
    if '--listaa' in sys.argv:
        for tiedosto, otsake in ylos:
            print(f'{tiedosto} -> {otsake}')
        return 0
    if '--laske' in sys.argv:
        print(f'{ristiin} includes cross a folder; {len(ylos)} of them point to a higher layer')
        return 0
    poikkeukset, virheet = Lue_Poikkeukset(os.path.join(juuri, 'scripts', 'kerrokset_poikkeukset.txt'))
    loydetyt = set(ylos)
    uudet = [y for y in ylos if y not in poikkeukset]
    vanhat = [p for p in poikkeukset if p not in loydetyt]
    for v in virheet:
        print(v)
    for tiedosto, otsake in uudet:
        print(f'layers: {tiedosto} includes {otsake}, a higher layer (ARCHITECTURE.md)')
    for tiedosto, otsake in vanhat:
        print(f'layers: {tiedosto} -> {otsake} is listed as a known exception but no longer there: remove the line')
    print(f'layers: {ristiin} includes cross a folder; {len(ylos)} point to a higher layer, '
          f'{len(poikkeukset)} listed as known exceptions')
    return 1 if virheet or uudet or vanhat else 0


if __name__ == '__main__':
    sys.exit(main())
