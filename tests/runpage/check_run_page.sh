#!/bin/sh
# check_run_page.sh SOURCE BUILD WORK SCRIPT: plays SCRIPT the way scripts/run does (its play
# stage, on the display of the test run) into WORK and checks the page it writes: a picture
# for every snap of the script, in the script's order, each one written; and the log lines of
# the steps, read back from the page, put together, are the whole traffic log, which is the
# one committed beside the script.
set -eu
source_dir=$1 build=$2 work=$3 script=$4
fail() { echo "check_run_page: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
ZOR_RUN_STAGE=play BUILD_DIR="$build" SNAPSHOTS="$work" "$source_dir/scripts/run" "$script" >"$work/run.out" 2>&1 ||
  { cat "$work/run.out"; fail "scripts/run failed"; }
page=$work/index.html
[ -s "$page" ] || fail "no index.html"

awk '$1 == "snap" { name = $2; gsub(/"/, "", name); print name }' "$script" >"$work/snaps.expected"
sed -n 's/^<img src="\([^"]*\)".*/\1/p' "$page" >"$work/snaps.page"
cmp -s "$work/snaps.expected" "$work/snaps.page" || { diff "$work/snaps.expected" "$work/snaps.page"; fail "the page's pictures are not the script's snaps in order"; }
while read -r picture; do [ -s "$work/$picture" ] || fail "$picture is on the page but was not written"; done <"$work/snaps.page"

# The log blocks: from <pre class="log"> to </pre>, the text unescaped.
awk '
  /<pre class="log">/ { inlog = 1; sub(/.*<pre class="log">/, "") }
  inlog {
    done = sub(/<\/pre>.*/, "")
    if ($0 != "(nothing logged)" && !(done && $0 == "")) {
      gsub(/&lt;/, "<"); gsub(/&gt;/, ">"); gsub(/&quot;/, "\""); gsub(/&amp;/, "\\&"); print
    }
    if (done) inlog = 0
  }' "$page" >"$work/steps.log"
cmp -s "$work/steps.log" "$work/traffic.log" || { diff "$work/traffic.log" "$work/steps.log"; fail "the steps' log lines are not the whole log"; }
expected=${script%.zor}.log
cmp -s "$work/traffic.log" "$expected" || fail "the run's log differs from $expected"
echo "check_run_page: $(wc -l <"$work/snaps.page") pictures and $(wc -l <"$work/steps.log") log lines on the page"
