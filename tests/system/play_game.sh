#!/usr/bin/env bash
# Plays one scripted game of Moventa with real input events on the X display $DISPLAY, which has
# no window manager (fresh_session.sh gives it one), and ends it by "Spill" > "Verloossen".
#
# Usage: play_game.sh PICTURE_DIR COMMAND [ARGUMENT...]
# COMMAND starts moventa, directly or under a tool (valgrind, strace). The script exits with
# COMMAND's exit status once it has ended, or with 1 when the game does not go as scripted.
# Pictures of the notice, the verdict and the final board are left in PICTURE_DIR when ImageMagick's
# `import` is there.
#
# The game is chosen so that every step is known without reading the drawn numbers: the captions
# are distinct whole numbers from 1 up in ascending order, so with buttons 5 > 4 > 3 > 2 > 1 the
# chain 5 x 4, x 3, x 2, + 1 grows at every step beyond every drawn number and is always accepted,
# and a number pressed where an operator is due is always refused.
set -euo pipefail

picture_dir=$1
shift
# shellcheck source-path=SCRIPTDIR source=game_window.sh
. "$(dirname "$0")/game_window.sh"

start_program "$@"
find_main_window

# A puzzle: one accepted step, a number where an operator is due, an operator taken back, all
# cleared, a half-entered step, and the player gives up.
question
number 5
times
number 4
number 3
answer_box "Fehler" Return refused-number
plus
clear_entry
clear_all
number 1
minus
give_up

notice=$(open_about_notice)
picture about-notice
click_row "$notice" 1 1
wait_until "the About notice to hide" no_popup

# A second puzzle played to its end: the verdict's box is closed with Space.
question
number 5
times
number 4
times
number 3
times
number 2
plus
number 1
answer_box "Resultat" space verdict
picture final-board

# "Spill" > "Verloossen", the second of the menu's two items.
game_menu=$(open_game_menu)
click_row "$game_menu" 2 2

wait_for_end '"Verloossen"'
echo "the program ended after \"Verloossen\" with status $program_status"
exit "$program_status"
