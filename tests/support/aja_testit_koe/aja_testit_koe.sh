#!/usr/bin/env bash
# Checks the test runner on a program whose tests sleep, hang or crash on
# request: slow tests that keep ending pass however long the whole run takes, a
# test that stops is named as timed out (not crashed) and the others still run.
#
#   aja_testit_koe.sh RUNNER PROGRAM
set -u
ajuri="$1"
ohjelma="$2"
tyo="$(mktemp -d "${TMPDIR:-/tmp}/vantra-ajurikoe-XXXXXX")"
trap 'rm -rf "$tyo"' EXIT

# Runs the runner once in the background, with the environment given; its
# output goes to $tyo/NAME and its exit code to $tyo/NAME.koodi. The outer
# limit only keeps a broken runner from hanging this test.
kaynnista() {
  local nimi="$1"
  shift
  (env VANTRA_TEST_REPEAT=1 "$@" timeout -k 5 60 bash "$ajuri" "$ohjelma" >"$tyo/$nimi" 2>&1
    echo $? >"$tyo/$nimi.koodi") &
}

# Four tests of 2.5 s each: the run takes longer than the limit, no test does.
# The margins are wide so that a loaded machine's slow start-up is no stall.
kaynnista hitaat VANTRA_TEST_STALL=7 VANTRA_KOE_UNI_MS=2500
kaynnista jumi VANTRA_TEST_STALL=5 VANTRA_KOE_JUMI=1
kaynnista kaatuu VANTRA_TEST_STALL=5 VANTRA_KOE_KAATUU=1
kaynnista lopussa VANTRA_TEST_STALL=5 VANTRA_KOE_JUMI_LOPUSSA=1
wait

virheita=0
vaadi() {
  local tapaus="$1" kuvaus="$2"
  shift 2
  if ! "$@"; then
    echo "FAIL [$tapaus] $kuvaus"
    virheita=$((virheita + 1))
  fi
}
koodi() { cat "$tyo/$1.koodi"; }
on() { grep -qF -- "$2" "$tyo/$1"; }
ei() { ! grep -qF -- "$2" "$tyo/$1"; }
paattyi() { [ "$(koodi "$1")" = "$2" ]; }
ei_paattynyt() { [ "$(koodi "$1")" != "$2" ]; }

vaadi hitaat "passes" paattyi hitaat 0
vaadi hitaat "no time-out" ei hitaat "timed out"
vaadi hitaat "no crash" ei hitaat "CRASHED"
vaadi hitaat "all tests ran" on hitaat "[==========] 6 tests from 2 test suites ran."

vaadi jumi "fails" ei_paattynyt jumi 0
vaadi jumi "not stopped by the outer limit" ei_paattynyt jumi 124
vaadi jumi "names the test as timed out" on jumi "Koe.Jumittuu timed out after 5 s"
vaadi jumi "lists it as timed out" on jumi "TIMEOUT  Koe.Jumittuu (timed out after 5 s)"
vaadi jumi "not as a crash" ei jumi "CRASHED"
vaadi jumi "the others ran without it" on jumi "[==========] 5 tests from 2 test suites ran."
vaadi jumi "no other failure" ei jumi "FAILED   "

vaadi kaatuu "fails" ei_paattynyt kaatuu 0
vaadi kaatuu "names the crash" on kaatuu "CRASHED  Koe.Kaatuu"
vaadi kaatuu "not as a time-out" ei kaatuu "timed out"
vaadi kaatuu "the others ran without it" on kaatuu "[==========] 5 tests from 2 test suites ran."

vaadi lopussa "fails" ei_paattynyt lopussa 0
vaadi lopussa "not stopped by the outer limit" ei_paattynyt lopussa 124
vaadi lopussa "says it timed out outside the tests" on lopussa "timed out after 5 s with no test running"
vaadi lopussa "no test blamed" ei lopussa "CRASHED"

if [ "$virheita" -ne 0 ]; then
  for tapaus in hitaat jumi kaatuu lopussa; do
    echo "==== $tapaus (exit code $(koodi "$tapaus")) ===="
    cat "$tyo/$tapaus"
  done
  exit 1
fi
echo "the runner: slow tests pass, a hang is timed out and named, a crash is named"
