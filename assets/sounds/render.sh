#!/bin/sh
# Turns a score into a looping track (.ogg) or an effect (.wav). docs/package.md explains the
# settings that a score gives in its "%:" lines.
# usage: render.sh SCORE.abc SOUNDFONT OUTPUT
set -euf
export LC_ALL=C

score=$1 soundfont=$2 output=$3
rate=44100
ring=4     # seconds allowed for the last notes and the room to die away
ceiling=-4 # dB; the mixer adds sounds together, so each leaves room for others
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "$score: $1" >&2
    exit 1
}

setting() {
    sed -n "s/^%: $1  *//p" "$score" | grep . || fail "the setting '$1' is missing"
}

calculate() {
    awk "BEGIN { printf \"%.10g\", $1 }"
}

# -R makes noise, dither and the Ogg stream's serial number the same in every run.
process() {
    sox -R "$@"
}

# measure FILE ROW [EFFECT...]: one figure of sox's statistics.
measure() {
    file=$1 row=$2
    shift 2
    process "$file" -n "$@" stats -w 0.1 2>&1 | awk -v row="$row" 'index($0, row) == 1 { print $4 }'
}

# compile BEATS: makes the MIDI file with one more voice, a silent one of that length, and prints
# the compiler's complaints.
compile() {
    {
        cat "$score"
        echo "V:$(($(grep -c '^V:' "$score") + 1))"
        printf 'L:1/4\n%%%%MIDI channel 16\n%%%%MIDI program 8\n%%%%MIDI control 7 0\nz%d C\n' $(($1 - 1))
    } >"$work/score.abc"
    abc2midi "$work/score.abc" -o "$work/score.mid" | grep -E '^(Error|Warning)'
}

# perform BEATS: the synthesiser would stop at the last note, but the silent voice keeps it going.
perform() {
    if compile $(($1 + ring * tempo / 60)) | grep -v 'quarter notes long' >&2; then
        fail "the score has faults"
    fi
    # Loaded this way, only the instruments that the score names are unpacked: ten times faster.
    echo "load \"$soundfont\" 0" >"$work/commands"
    fluidsynth -n -i -q -f "$work/commands" -o synth.dynamic-sample-loading=1 \
        -o synth.default-soundfont= -o player.reset-synth=0 -R 0 -C 0 -g 0.3 -r $rate -O s32 \
        -F "$work/played.wav" "$work/score.mid" >/dev/null
    # A soundfont that cannot be read is no failure to the synthesiser.
    [ "$(measure "$work/played.wav" 'Pk lev dB')" != -inf ] || fail "nothing was heard"
}

# add_layers FILE: mixes in the synthesised layers, each with its peak set against the score's.
add_layers() {
    sed -n 's/^%: layer  *//p' "$score" | while read -r level effects; do
        process -r $rate -c 2 -n "$work/layer.wav" $effects gain -n $((level - 24))
        process -m -v 1 "$1" -v 1 "$work/layer.wav" "$work/mixed.wav"
        mv "$work/mixed.wav" "$1"
    done
}

# gain_for FILE LOUDNESS: the gain that brings it to the score's level, or as near as peaks allow.
gain_for() {
    level=$(setting level)
    wanted=$(calculate "$level - ($2)")
    allowed=$(calculate "$ceiling - ($(measure "$1" 'Pk lev dB'))")
    calculate "($wanted < $allowed ? $wanted : $allowed)"
}

# What rings on past the end is laid over the start, where it is heard when the track comes round.
make_track() {
    beats=$(setting beats)
    length=$(calculate "int($beats * 60 / $tempo * $rate + 0.5)")s
    if compile "$beats" >&2; then
        fail "every voice must be free of faults and $beats beats long"
    fi
    perform "$beats"
    process "$work/played.wav" "$work/wet.wav" highpass 35 reverb $room
    process "$work/wet.wav" "$work/tail.wav" trim "$length"
    process -m -v 1 "$work/wet.wav" -v 1 "$work/tail.wav" "$work/loop.wav" trim 0 "$length"
    gain=$(gain_for "$work/loop.wav" "$(measure "$work/loop.wav" 'RMS lev dB')")
    process "$work/loop.wav" -C 4 "$output" gain "$gain"
}

# An effect is as loud as its loudest moment, less the low notes that the ear makes little of.
make_effect() {
    seconds=$(setting seconds)
    perform 0
    process "$work/played.wav" "$work/dry.wav" trim 0 "$seconds" gain -n -24
    add_layers "$work/dry.wav"
    process "$work/dry.wav" "$work/wet.wav" highpass 45 reverb $room remix - \
        fade h 0.001 "$seconds" "$(calculate "$seconds * 0.4")"
    loudness=$(measure "$work/wet.wav" 'RMS Pk dB' highpass 120 pad 1 1)
    gain=$(gain_for "$work/wet.wav" "$loudness")
    process "$work/wet.wav" -b 16 "$output" gain "$gain"
}

tempo=$(sed -n 's|^Q:1/4=||p' "$score" | grep .) || fail "the tempo must be given as Q:1/4=N"
room=$(setting room)
case $output in
*.ogg) make_track ;;
*) make_effect ;;
esac
