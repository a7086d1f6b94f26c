#!/bin/sh
# What a player hears, recorded: windowed runs under a virtual display with SDL's disk audio
# driver, which writes the mixed output to a file, measured second by second (RMS).
#   1. the playground's fight with sound on: shots are heard;
#   2. the same fight with the sound switch off: silence, to the last sample;
#   3. the game scene with sound off and music on: the level's music in every second.
# The switches are set in the preference store before each run, as the settings panel does.
# Skips (77) when no virtual display or GL context can be had.
#   disk_audio_test.sh ROADSQUAD OUTPUT_DIR
set -u
game="$1"
out="$2"
here=$(dirname "$0")
mkdir -p "$out"
command -v xvfb-run >/dev/null 2>&1 || { echo "no xvfb-run: skipped"; exit 77; }
command -v sqlite3 >/dev/null 2>&1 || { echo "no sqlite3: skipped"; exit 77; }

# run NAME SCENE SECONDS MUSIC SOUND: records $out/NAME.raw and its levels in $out/NAME.txt
run() {
  name="$1"; scene="$2"; seconds="$3"; music="$4"; sound="$5"
  data=$(mktemp -d)
  sqlite3 "$data/prefs.sqlite3" "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value);
    INSERT INTO prefs VALUES ('is_music_enabled', 'int', $music), ('is_sound_enabled', 'int', $sound);"
  rm -f "$out/$name.raw"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$name.raw" \
    xvfb-run -a -s '-screen 0 540x960x24' "$game" --scene "$scene" --seconds "$seconds" \
    --data-dir "$data" >"$out/$name.log" 2>&1
  status=$?
  rm -rf "$data"
  if [ $status -ne 0 ]; then
    if grep -q -e "needs an OpenGL context" -e "cannot open the game window" -e "Xvfb failed" "$out/$name.log"; then
      echo "no window could be opened: skipped"; exit 77
    fi
    echo "$name: the run failed ($status)"; cat "$out/$name.log"; exit 1
  fi
  python3 "$here/audio_levels.py" "$out/$name.raw" >"$out/$name.txt" || exit 1
  echo "== $name"; cat "$out/$name.txt"
}

# The loudest second of a recording, and its quietest one once the music has begun: the music
# starts about a second into the scene, later when the machine is busy, so the first heard
# second (at or above the floor) must come within the first three and none after it may drop.
loudest() { awk '/^second/ { if ($4 > m) m = $4 } END { print int(m) }' "$out/$1.txt"; }
quietest_once_begun() {
  awk -v floor=150 '/^second/ {
      if (!begun && $4 >= floor && $2 <= 2) begun = 1
      if (begun && (!seen || $4 < m)) { m = $4; seen = 1 }
    } END { print int(m) }' "$out/$1.txt"
}
peak() { awk '/^peak/ { print $2 }' "$out/$1.txt"; }
seconds_heard() { grep -c "^second" "$out/$1.txt"; }

run fight_sound_on playground 6 0 1
run fight_sound_off playground 6 0 0
run music_on SampleScene 4 1 0

fail=0
[ "$(seconds_heard fight_sound_on)" -ge 3 ] || { echo "the recording is too short"; fail=1; }
[ "$(loudest fight_sound_on)" -ge 400 ] || { echo "no shots heard in the fight"; fail=1; }
[ "$(peak fight_sound_off)" -eq 0 ] || { echo "sound switched off, yet something was heard"; fail=1; }
[ "$(quietest_once_begun music_on)" -ge 150 ] || { echo "music on, yet a second without it"; fail=1; }
if [ $fail -ne 0 ]; then
  for name in fight_sound_on fight_sound_off music_on; do
    echo "== $name.log (audio lines)"; grep -i "audio" "$out/$name.log" | head -20
  done
else
  echo "ok"
fi
exit $fail
