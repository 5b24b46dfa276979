#!/bin/sh
# check_run_page.sh SOURCE BUILD WORK SCRIPT: plays SCRIPT the way scripts/run does (its play
# stage, on the display of the test run) into WORK and checks the page it writes: a picture
# for every snap of the script, in the script's order, each one written and each beside a
# caption; and the log lines of the steps, read back from the page, put together, are the whole
# traffic log, which is the one committed beside the script. First, that each caption can be its
# own picture's: every step that ends in a snap has comments of its own (beyond those the script
# opens with), and they come before its actions. A comment after an action would describe what
# that action leads to, which the step's picture does not show: it belongs to a step of its own.
set -eu
source_dir=$1 build=$2 work=$3 script=$4
fail() { echo "check_run_page: $*" >&2; exit 1; }

awk '
  !started && /^[ \t]*#/ { next }
  { started = 1 }
  /^[ \t]*#/ {
    if (acted && !inComment) bad = bad "\n  line " NR ": a comment after an action of its step"
    commented = inComment = 1; next
  }
  { inComment = 0 }
  /^[ \t]*$/ { next }
  $1 == "snap" { if (!commented) bad = bad "\n  line " NR ": a picture whose step has no comment"; acted = 0; commented = 0; next }
  { acted = 1 }
  END { if (bad != "") { print "check_run_page: the captions of " FILENAME ":" bad; exit 1 } }' "$script" >&2 ||
  fail "each step that ends in a snap needs comments of its own, before its actions"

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
uncaptioned=$(awk '
  /^<section>/ { picture = ""; caption = 0 }
  /^<img src="/ { picture = $2 }
  /^<p>/ { caption = 1 }
  /<\/section>/ && picture != "" && !caption { print picture }' "$page")
[ -z "$uncaptioned" ] || fail "pictures without a caption on the page: $uncaptioned"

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
