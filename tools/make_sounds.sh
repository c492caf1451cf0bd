#!/usr/bin/env bash
# Makes the game's sound effects and its music bed into data/sounds/ with sox. Run by hand when
# a sound changes; the results are committed, so neither the build nor scripts/setup needs sox.
# Output: mono 22.05 kHz 16-bit WAV. `sox -R` keeps the noise and dither the same on every run,
# so regenerating an unchanged sound gives the same bytes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/data/sounds"

if ! command -v sox >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "make_sounds: installing sox"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends sox >/dev/null
fi

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

RATE=22050

# tone FILE SECONDS "GENERATORS" [EFFECTS...]: one or more generators mixed to mono.
tone() {
  local file="$1" seconds="$2" gens="$3"
  shift 3
  local n  # one channel per generator
  n=$(grep -oE '\b(sine|square|triangle|sawtooth|pinknoise|brownnoise|whitenoise|pluck)\b' <<<"$gens" | wc -l)
  # Effects run on each generator (where the length is still known), then they are mixed.
  # shellcheck disable=SC2086
  sox -R -n -r "$RATE" -c "$n" -p synth "$seconds" $gens gain -4 "$@" | sox -R - "$tmp/$file.wav" remix -
}

# silence FILE SECONDS
silence() { sox -R -n -r "$RATE" -c 1 "$tmp/$1.wav" trim 0 "$2"; }

# join FILE PARTS...: one after another.
join() {
  local file="$1"
  shift
  local parts=()
  for p in "$@"; do parts+=("$tmp/$p.wav"); done
  sox -R "${parts[@]}" "$tmp/$file.wav"
}

# mix FILE PARTS...: on top of each other.
mix() {
  local file="$1"
  shift
  local parts=()
  for p in "$@"; do parts+=("$tmp/$p.wav"); done
  sox -R -m "${parts[@]}" "$tmp/$file.wav"
}

# finish PART NAME PEAK_DB: the committed file, peak-normalised (quieter sounds sit lower).
finish() {
  sox -R "$tmp/$1.wav" -r "$RATE" -c 1 -b 16 -e signed-integer "$out/$2.wav" norm "$3"
}

# A soft click for buttons: a short, round blip rather than a hard tick.
tone click_a 0.045 "sine 1400 sine 700" fade h 0.002 -0 0.04 lowpass 3500
finish click_a click -9

# Coin pickup: two bright steps upward.
tone coin_a 0.07 "square 988 sine 1976" fade h 0.002 -0 0.01 lowpass 5000
tone coin_b 0.28 "square 1319 sine 2637" fade h 0.002 -0 0.25 lowpass 5000
join coin coin_a coin_b
finish coin coin -8

# Merge pop: a bubble that swells upward, with a little air on its start.
tone pop_a 0.13 "sine 220-880" fade q 0.004 -0 0.09
tone pop_b 0.03 "pinknoise" fade h 0 -0 0.028 highpass 1500
silence pop_pad 0.10
join pop_c pop_b pop_pad
mix merge pop_a pop_c
finish merge merge -6

# Unit spawn / egg hatch: a dry crack, then a quick rising chime.
tone hatch_crack 0.06 "brownnoise" fade h 0 -0 0.05 highpass 400
tone hatch_1 0.07 "triangle 1047" fade h 0.002 -0 0.02
tone hatch_2 0.07 "triangle 1319" fade h 0.002 -0 0.02
tone hatch_3 0.22 "triangle 1568 sine 3136" fade h 0.002 -0 0.19
join spawn hatch_crack hatch_1 hatch_2 hatch_3
finish spawn spawn -7

# Obstacle cleared: a crumble of noise over a low thud.
tone clear_noise 0.45 "pinknoise" fade q 0.005 -0 0.38 lowpass 2500
tone clear_thud 0.25 "sine 140-55" fade q 0.002 -0 0.2
silence clear_pad 0.2
join clear_thud_long clear_thud clear_pad
mix clear clear_noise clear_thud_long
finish clear obstacle_cleared -6

# Mine collect: one clear bell-like ding with its fifth.
tone collect_a 0.4 "sine 1760 sine 2637 sine 3520" fade q 0.002 -0 0.37
finish collect_a collect -8

# Level complete: a rising arpeggio into a held major chord.
tone fan_1 0.12 "square 523 triangle 523" fade h 0.003 -0 0.03 lowpass 4000
tone fan_2 0.12 "square 659 triangle 659" fade h 0.003 -0 0.03 lowpass 4000
tone fan_3 0.12 "square 784 triangle 784" fade h 0.003 -0 0.03 lowpass 4000
tone fan_4 0.75 "square 1047 triangle 523 triangle 659 triangle 784" fade h 0.005 -0 0.6 lowpass 4000 tremolo 6 20
join fanfare fan_1 fan_2 fan_3 fan_4
finish fanfare level_complete -5

# Error: a low, short, two-note buzz; unpleasant but not loud.
tone err_1 0.12 "square 155 square 160" fade h 0.003 -0 0.02 lowpass 1800
silence err_gap 0.04
tone err_2 0.18 "square 116 square 120" fade h 0.003 -0 0.08 lowpass 1800
join error err_1 err_gap err_2
finish error error -10

# Card reveal: a shimmering sweep up that lands on a sparkle.
tone card_sweep 0.3 "sine 500-1600 sine 750-2400" fade q 0.01 -0 0.05 tremolo 18 40
tone card_spark 0.3 "sine 2093 sine 3136" fade h 0.002 -0 0.27
join card card_sweep card_spark
finish card card_reveal -7

# Card upgrade: two crisp clicks upward.
tone up_1 0.05 "triangle 880 sine 1760" fade h 0.002 -0 0.02
tone up_2 0.12 "triangle 1320 sine 2640" fade h 0.002 -0 0.1
join upgrade up_1 up_2
finish upgrade upgrade_click -8

# Slot machine spin: reel ticks that slow down towards the stop.
tone tick 0.018 "square 2200" fade h 0 -0 0.016 lowpass 4000
spin_parts=()
i=0
for gap in 0.045 0.045 0.045 0.05 0.05 0.055 0.06 0.07 0.08 0.095 0.11 0.13; do
  silence "spin_gap_$i" "$gap"
  spin_parts+=(tick "spin_gap_$i")
  i=$((i + 1))
done
join spin "${spin_parts[@]}"
finish spin slot_spin -10

# Slot machine win: a bright run repeated and capped with a chord.
win_parts=()
for f in 784 988 1175 1568 988 1175 1568 2093; do
  part="win_${#win_parts[@]}"
  tone "$part" 0.07 "square $f sine $((f * 2))" fade h 0.002 -0 0.02 lowpass 5000
  win_parts+=("$part")
done
tone win_end 0.5 "triangle 1047 triangle 1319 triangle 1568 sine 2093" fade h 0.003 -0 0.45 tremolo 8 25
join slot_win "${win_parts[@]}" win_end
finish slot_win slot_win -6

# Mining tick: a gentle pick on stone, played every few seconds, so it stays in the background.
tone mine_knock 0.09 "sine 1900 sine 950" fade h 0.001 -0 0.085 lowpass 3000
tone mine_grit 0.03 "pinknoise" fade h 0 -0 0.028 bandpass 2500 1.5q
silence mine_pad 0.06
join mine_grit_long mine_grit mine_pad
mix mine mine_knock mine_grit_long
finish mine mining_tick -16

# Music bed: 8 s, four calm chords (C, Am, F, G) of soft pads with a plucked arpeggio. Every bar
# fades in and out the same way, so the loop's seam sounds like any other bar line.
bar() {  # bar NAME ROOT THIRD FIFTH
  local name="$1" r="$2" t="$3" f="$4"
  tone "${name}_pad" 2 "sine $r sine $t sine $f sine $((r / 2))" fade q 0.25 -0 0.4 tremolo 0.5 15 lowpass 1500
  local notes=()
  local k=0
  for n in "$r" "$t" "$f" "$t"; do
    tone "${name}_p$k" 0.5 "pluck $((n * 2))" fade q 0.005 -0 0.45 lowpass 2500
    notes+=("${name}_p$k")
    k=$((k + 1))
  done
  join "${name}_arp" "${notes[@]}"
  sox -R -m -v 1.0 "$tmp/${name}_pad.wav" -v 0.35 "$tmp/${name}_arp.wav" "$tmp/${name}.wav"
}
bar bar_c 262 330 392
bar bar_am 220 262 330
bar bar_f 175 220 262
bar bar_g 196 247 294
join music bar_c bar_am bar_f bar_g
finish music music_bed -9

ls -l "$out"
du -ch "$out"/*.wav | tail -1
