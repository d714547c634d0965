#!/usr/bin/env bash
# Runs every test of one test program in one process, in a shuffled order and
# twice over, so a test that leans on what ran before it shows up. Starting a
# sanitized program costs far more than most tests, so one process per test
# would spend the suite's time on start-ups.
#
#   aja_testit.sh PROGRAM [gtest options...]
#
# A crash or a hang inside a test names the test, and the rest are run again
# without it, so one crash does not hide other faults. Suites whose name ends
# in "OmaProsessi" run each test in a process of its own (tests of the whole
# program's start-up or exit that cannot share a process).
#
# There is no limit on a whole run: a loaded machine only makes it longer. A
# run is stopped when no test has started or ended for VANTRA_TEST_STALL
# seconds (default 600), and the test then running is reported as timed out,
# not as crashed. VANTRA_TEST_REPEAT (default 2) can be set too; gtest options
# given here come last and win (e.g. --gtest_random_seed=N to repeat an order).
set -u

ohjelma="$(realpath "$1")"
shift
nimi="$(basename "$ohjelma")"
toistot="${VANTRA_TEST_REPEAT:-2}"
jumiraja="${VANTRA_TEST_STALL:-600}"

tyo="$(mktemp -d "${TMPDIR:-/tmp}/vantra-ajo-XXXXXX")"
# A run still going when the runner itself is stopped is stopped with it.
trap '[ -n "${ajossa:-}" ] && kill -TERM "$ajossa" 2>/dev/null; rm -rf "$tyo"' EXIT
trap 'exit 143' TERM INT HUP
mkdir -m 700 "$tyo/xdg" "$tyo/kansio"
export XDG_RUNTIME_DIR="$tyo/xdg"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

omat='*OmaProsessi.*:*OmaProsessi/*'
epaonnistuneet=()
kaatuneet=()
jumittuneet=()
muut_virheet=()
ajossa=""
viimeksi_kesken=""

# Prints the runs of one test that failed or did not end, from the log.
nayta_testi() {
  awk -v t="$2" '
    $0 == "[ RUN      ] " t { mukana = 1; n = 0 }
    mukana { rivi[++n] = $0 }
    mukana && index($0, "[       OK ] " t " (") == 1 { mukana = 0 }
    mukana && index($0, "[  FAILED  ] " t) == 1 && / \([0-9]* ms\)$/ {
      mukana = 0; print "----"; for (i = 1; i <= n; i++) print rivi[i]
    }
    END { if (mukana) { print "----"; for (i = 1; i <= n; i++) print rivi[i] } }
  ' "$1"
}

# Lines that show a test starting or ending.
edistyminen() {
  grep -ac '^\[ RUN      \] \|^\[       OK \] \|^\[  FAILED  \] \|^\[  SKIPPED \] ' "$1"
}

# Waits for the run $1 writing log $2 to end. Stops it when no test has started
# or ended for the stall limit; returns 1 then.
valvo() {
  local pid="$1" loki="$2"
  local koko=0 uusi_koko rivit=0 uudet
  local viimeksi="${EPOCHREALTIME/./}"
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.2
    uusi_koko="$(stat -c %s "$loki" 2>/dev/null || echo 0)"
    if [ "$uusi_koko" != "$koko" ]; then
      koko="$uusi_koko"
      uudet="$(edistyminen "$loki")"
      if [ "$uudet" != "$rivit" ]; then
        rivit="$uudet"
        viimeksi="${EPOCHREALTIME/./}"
        continue
      fi
    fi
    if [ $(( ${EPOCHREALTIME/./} - viimeksi )) -ge $(( jumiraja * 1000000 )) ]; then
      # timeout passes this on to the program's whole process group, and
      # kills the group if it is still there 20 s later.
      kill -TERM "$pid" 2>/dev/null
      return 1
    fi
  done
  return 0
}

# Runs the program once with the filter; fills the lists from its log.
# Returns 0 when every selected test ran to its end.
aja() {
  local suodatin="$1" kertoja="$2" loki="$3"
  shift 3
  # timeout only for its process group: the run has no time limit of its own.
  (cd "$tyo/kansio" && exec timeout -k 20 0 "$ohjelma" --gtest_shuffle --gtest_repeat="$kertoja" \
    --gtest_filter="$suodatin" --gtest_color=no "$@") >"$loki" 2>&1 &
  ajossa=$!
  local jumissa=0
  valvo "$ajossa" "$loki" || jumissa=1
  wait "$ajossa"
  local tulos=$?
  ajossa=""
  # The last test that started and did not end crashed or hung.
  local kesken
  kesken="$(awk '
    /^\[ RUN      \] / { t = substr($0, 14); kesken = t; next }
    /^\[       OK \] / || /^\[  FAILED  \] / || /^\[  SKIPPED \] / { if (index($0, kesken) == 14) kesken = "" }
    END { print kesken }' "$loki")"
  local t
  while IFS= read -r t; do
    [ -n "$t" ] && epaonnistuneet+=("$t")
  done < <(grep -a '^\[  FAILED  \] .* ([0-9]* ms)$' "$loki" | sed -E 's/^\[  FAILED  \] ([^ ,]*).*/\1/')
  viimeksi_kesken="$kesken"
  if [ -n "$kesken" ] && [ "$jumissa" -eq 1 ]; then
    jumittuneet+=("$kesken")
    echo "$nimi: $kesken timed out after $jumiraja s (no test started or ended in that time):"
    nayta_testi "$loki" "$kesken" | tail -n 60
    return 1
  fi
  if [ -n "$kesken" ]; then
    kaatuneet+=("$kesken")
    echo "$nimi: $kesken did not end (exit code $tulos):"
    nayta_testi "$loki" "$kesken" | tail -n 60
    return 1
  fi
  if [ "$jumissa" -eq 1 ]; then
    # Stuck outside any test: in start-up, a suite's set-up or tear-down, or exit.
    muut_virheet+=("timed out after $jumiraja s with no test running")
    echo "$nimi: timed out after $jumiraja s with no test running:"
    tail -n 80 "$loki"
    return 0
  fi
  if [ "$tulos" -ne 0 ] && ! grep -aq '^\[  FAILED  \] ' "$loki"; then
    # Everything ran, yet the program failed: a leak report, an error at exit,
    # or no test matched.
    muut_virheet+=("exit code $tulos")
    echo "$nimi: the program ended with exit code $tulos after its tests:"
    tail -n 80 "$loki"
  fi
  return 0
}

suodatin="-$omat"
kierros=0
lokit=()
while :; do
  kierros=$((kierros + 1))
  # Each round keeps its log: failures before a crash are shown too.
  loki="$tyo/loki_kierros$kierros"
  lokit+=("$loki")
  if aja "$suodatin" "$toistot" "$loki" "$@"; then
    break
  fi
  if [ "$kierros" -ge 20 ]; then
    echo "$nimi: giving up after 20 crashed or timed-out runs"
    break
  fi
  # Run again without the test that crashed or timed out.
  suodatin="$suodatin:$viimeksi_kesken"
done
grep -a '^Note: Randomizing' "$loki" | head -n 1
grep -a '^\[==========\] .* ran\.' "$loki" | tail -n 1

# Tests that need a process each.
mapfile -t yksin < <(cd "$tyo/kansio" && "$ohjelma" --gtest_list_tests --gtest_filter="$omat" 2>/dev/null | awk '
  /^[^ ]/ { sarja = $1; next }
  /^  / { print sarja $1 }')
[ "${#yksin[@]}" -gt 0 ] && echo "${#yksin[@]} tests in processes of their own"
for i in "${!yksin[@]}"; do
  lokit+=("$tyo/loki_$i")
  aja "${yksin[$i]}" 1 "$tyo/loki_$i" "$@" || true
done

# The details of each failure, then one line per failed test for the reader.
if [ "${#epaonnistuneet[@]}" -gt 0 ]; then
  mapfile -t epaonnistuneet < <(printf '%s\n' "${epaonnistuneet[@]}" | sort -u)
  for t in "${epaonnistuneet[@]}"; do
    for l in "${lokit[@]}"; do
      nayta_testi "$l" "$t" | head -n 80
    done
  done
fi
if [ "${#epaonnistuneet[@]}" -eq 0 ] && [ "${#kaatuneet[@]}" -eq 0 ] && [ "${#jumittuneet[@]}" -eq 0 ] &&
  [ "${#muut_virheet[@]}" -eq 0 ]; then
  exit 0
fi
echo "==== $nimi: failed ===="
for t in "${epaonnistuneet[@]}"; do echo "FAILED   $t"; done
for t in "${kaatuneet[@]}"; do echo "CRASHED  $t"; done
for t in "${jumittuneet[@]}"; do echo "TIMEOUT  $t (timed out after $jumiraja s)"; done
for t in "${muut_virheet[@]}"; do echo "ERROR    $t"; done
exit 1
