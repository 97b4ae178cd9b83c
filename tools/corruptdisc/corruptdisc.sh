#!/usr/bin/env bash
# Plays a short computer game on the sample disc corrupted COUNT ways, one way at a time: bytes
# flipped anywhere in, bytes flipped in the first 64 bytes of, or the tail zeroed from a point
# of, one animation, model, texture or stadium file (a member of the disc's archives). The ways
# come from SEED alone, so a run repeats exactly. One row per disc:
#   N  WAY  FILE  EXIT  VERDICT
# with the verdicts
#   same      exit 0 and the same play as on the clean disc (the file did not change the game)
#   refused   a non-zero exit with its reason on one line of standard error
#   HANG      still running after the time limit
#   CRASH     killed by a signal, or a sanitizer report
#   SILENT    exit 0 but another play than on the clean disc
#   NOISY     a non-zero exit with no line, or more than one, on standard error
# and exits 1 when any row is in capitals. The image is corrupted in place and put back after
# each run (a copy in the work folder; the given image is never written). By default the copy
# goes without the image's sector check file, so the game's own checks of its files are what is
# tried; --checked copies it too, as a damaged pressed disc would be read (a read error).
#
# usage: tools/corruptdisc/corruptdisc.sh [--seed N] [--count N] [--halves N] [--timeout S]
#                                         [--bin DIR] [--disc IMAGE] [--work DIR] [--checked]
set -euo pipefail
seed=1
count=100
halves=2
limit=600
bin=build/bin
disc=build/disc/sample.iso
work=build/corruptdisc
checked=0
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed="$2"; shift 2 ;;
    --count) count="$2"; shift 2 ;;
    --halves) halves="$2"; shift 2 ;;
    --timeout) limit="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    --disc) disc="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --checked) checked=1; shift ;;
    *) echo "usage: $0 [--seed N] [--count N] [--halves N] [--timeout S] [--bin DIR] [--disc IMAGE] [--work DIR] [--checked]" >&2; exit 2 ;;
  esac
done
mkdir -p "$work"
image="$work/corrupt.iso"
cp "$disc" "$image"
rm -f "$image.edc"
if [ "$checked" -eq 1 ]; then
  [ -f "$disc.edc" ] || { echo "corruptdisc: $disc has no check file $disc.edc" >&2; exit 2; }
  cp "$disc.edc" "$image.edc"
fi

# The program's own generator (64-bit state, bits 32 to 62 of each step), seeded with SEED.
state=$seed
next() { state=$(( state * 0x5851F42D4C957F2D + 1 )); r=$(( (state >> 32) & 0x7FFFFFFF )); }

# Every member of the archives that hold the game's animations, models, textures and parks,
# as "OFFSET SIZE NAME" (byte offset in the image).
# discls names disc files as "\DIR\FILE;1"; compared here as "DIR/FILE".
lsn_of() {
  "$bin/discls" "$image" |
    awk -v f="$1" '{ n = $3; sub(/^\\/, "", n); sub(/;1$/, "", n); gsub(/\\/, "/", n) } n == f { print $1 }'
}
members() {  # ARCHIVE-PATH ARCHIVE-BYTE-OFFSET
  "$bin/discls" "$image" "$1" | awk -v base="$2" -v a="$1" 'NF == 3 { print base + $1 * 2048, $2, a "/" $3 }'
}
table="$work/members.txt"
: > "$table"
for a in ANIMDATA/ANIMDATA.DIR ANIMDATA/ANIMLOAD.DIR ANIMDATA/CADATA.DIR GAME.DIR SYSTEM.DIR STADIUMS.DIR; do
  lsn=$(lsn_of "$a")
  [ -n "$lsn" ] || { echo "corruptdisc: $a is not on $disc" >&2; exit 2; }
  members "$a" $(( lsn * 2048 )) >> "$table"
done
# The parks' own archives inside the stadium archive, member by member.
for nested in $(awk 'toupper($3) ~ /^STADIUMS\.DIR\/.*\.DIR$/ { print $1 "," $3 }' "$table"); do
  members "${nested#*,}" "${nested%%,*}" >> "$table"
done
awk '$2 > 0 && toupper($3) !~ /\.DIR$/' "$table" > "$table.files"
mapfile -t files < "$table.files"
[ ${#files[@]} -gt 0 ] || { echo "corruptdisc: no members found" >&2; exit 2; }

play() {  # OUT-PREFIX: the run's exit code in $rc, its output in OUT-PREFIX.out and .err
  set +e
  timeout -k 10 "$limit" "$bin/game" --headless --seed 7 --cpu-game 3:17 --halves "$halves" \
    --disc "$image" --card "$work/card" --out "$work/out" > "$1.out" 2> "$1.err"
  rc=$?
  set -e
}
lines() { grep '^cpu-game: ' "$1" || true; }

rm -rf "$work/card"
play "$work/clean"
if [ "$rc" -ne 0 ]; then
  echo "corruptdisc: the clean disc's run failed ($rc); see $work/clean.err" >&2
  exit 2
fi
lines "$work/clean.out" > "$work/clean.lines"

bad=0
for i in $(seq 1 "$count"); do
  next; row=${files[$(( r % ${#files[@]} ))]}
  read -r off size name <<< "$row"
  next; way=$(( r % 3 ))
  saved="$work/saved.bin"
  case $way in
    0|1)  # flip 8 bytes anywhere, or 4 in the header
      span=$size; n=8; what=flip
      if [ $way -eq 1 ]; then span=$(( size < 64 ? size : 64 )); n=4; what=header; fi
      dd if="$image" of="$saved" bs=64K iflag=skip_bytes,count_bytes skip="$off" count="$size" status=none
      for _ in $(seq 1 $n); do
        next; at=$(( off + r % span ))
        next; byte=$(( (r % 255) + 1 ))
        old=$(od -An -tu1 -j "$at" -N1 "$image" | tr -d ' ')
        printf "$(printf '\\%03o' $(( old ^ byte )))" |
          dd of="$image" bs=1 seek="$at" conv=notrunc status=none
      done ;;
    2)  # zero the tail from a point in the file's first three quarters
      what=cut
      dd if="$image" of="$saved" bs=64K iflag=skip_bytes,count_bytes skip="$off" count="$size" status=none
      next; from=$(( r % (size * 3 / 4 + 1) ))
      head -c $(( size - from )) /dev/zero |
        dd of="$image" bs=64K iflag=fullblock oflag=seek_bytes seek=$(( off + from )) conv=notrunc status=none ;;
  esac
  rm -rf "$work/card"
  play "$work/run"
  dd if="$saved" of="$image" bs=64K oflag=seek_bytes seek="$off" conv=notrunc status=none
  errs=$(grep -c . "$work/run.err" || true)
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    verdict=HANG
  elif [ "$rc" -gt 128 ] || grep -qE 'Sanitizer|runtime error:' "$work/run.err" "$work/run.out"; then
    verdict=CRASH
  elif [ "$rc" -eq 0 ]; then
    if lines "$work/run.out" | cmp -s - "$work/clean.lines"; then verdict=same; else verdict=SILENT; fi
  elif [ "$errs" -eq 1 ]; then
    verdict=refused
  else
    verdict=NOISY
  fi
  reason=$(head -1 "$work/run.err")
  printf '%3d  %-6s  %-40s  %3d  %-7s  %s\n' "$i" "$what" "$name" "$rc" "$verdict" "$reason"
  case $verdict in [A-Z]*) bad=$(( bad + 1 )); cp "$work/run.out" "$work/fault-$i.out"; cp "$work/run.err" "$work/fault-$i.err" ;; esac
done
echo "corruptdisc: $count discs, $bad faults (seed $seed)"
[ "$bad" -eq 0 ]
