#!/usr/bin/env bash
# The installed game: `cmake --install` into a fresh prefix, then run from another folder, it
# finds its content and font beside itself; its desktop entry, metainfo and man page are sound.
source "$(dirname "$0")/lib.bash"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BUILD_DIR="$(dirname "$GAME")"
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

P="$WORK/prefix with space"
cmake --install "$BUILD_DIR" --prefix "$P" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log" >&2; fail "cmake --install"; }
for f in bin/leverblade share/leverblade/content/build.json share/leverblade/content/fonts/DejaVuSans.ttf \
         share/leverblade/content/fonts/LICENSE-DejaVu.txt share/leverblade/content/icon.png \
         share/applications/org.leverblade.Leverblade.desktop share/metainfo/org.leverblade.Leverblade.metainfo.xml \
         share/icons/hicolor/16x16/apps/leverblade.png share/icons/hicolor/256x256/apps/leverblade.png \
         share/man/man6/leverblade.6 share/doc/leverblade/LICENSE share/doc/leverblade/LICENSE-art.txt; do
    [ -e "$P/$f" ] || fail "the install lacks $f"
done

# Run from elsewhere, with no hint where the content is: it is found beside the program.
mkdir -p "$WORK/elsewhere"
cd "$WORK/elsewhere"
unset LEVERBLADE_CONTENT
SDL_VIDEODRIVER=dummy "$P/bin/leverblade" --headless --frames 120 --screenshot installed.png 2>"$WORK/run.log" \
    || { cat "$WORK/run.log" >&2; fail "the installed game did not run"; }
grep -q "No text can be drawn" "$WORK/run.log" && fail "the installed game found no font"
[ -s installed.png ] || fail "no screenshot"
# The same title as the build's own program draws: content and font are the installed copies of the same files.
SDL_VIDEODRIVER=dummy "$GAME" --headless --frames 120 --screenshot built.png 2>/dev/null
cmp -s installed.png built.png || fail "the installed game's title differs from the build's"

# The content folder given by the environment still wins over the installed one.
status=0
LEVERBLADE_CONTENT="$WORK/nothing-here" "$P/bin/leverblade" --headless --frames 1 2>"$WORK/env.log" || status=$?
[ "$status" = 2 ] || fail "LEVERBLADE_CONTENT was not used (exit $status)"
grep -q "nothing-here" "$WORK/env.log" || fail "the error does not name the content folder asked for"

desktop-file-validate "$P/share/applications/org.leverblade.Leverblade.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$P/share/metainfo/org.leverblade.Leverblade.metainfo.xml" >"$WORK/as.log" 2>&1 \
    || { cat "$WORK/as.log" >&2; fail "appstreamcli validate"; }

# The man page covers every option, and the exit codes and environment, that --help lists.
man_text="$(sed 's/\\-/-/g' "$P/share/man/man6/leverblade.6")"
help_text="$("$GAME" --help)"
for option in $(echo "$help_text" | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$man_text" || fail "the man page lacks $option"
done
for word in LEVERBLADE_CONTENT XDG_DATA_HOME SDL_VIDEODRIVER SDL_AUDIODRIVER; do
    grep -q "$word" <<<"$help_text" || fail "--help lacks $word"
    grep -q "$word" <<<"$man_text" || fail "the man page lacks $word"
done
grep -q "EXIT STATUS" <<<"$man_text" || fail "the man page lacks its exit codes"
grep -q "exit codes" <<<"$help_text" || fail "--help lacks the exit codes"
echo "ok"
