#!/usr/bin/env bash
# Checks that the manual page of sifry-cli tells the truth about the program:
# the same commands (with the same COUNT argument and Czech caption), the same
# options, the same version and exit statuses, and examples whose shown
# output is what the program prints.
# Usage: check_manpage.sh SIFRY_CLI MAN_PAGE PROJECT_VERSION
set -uo pipefail
cli=$1 page=$2 version=$3
export LC_ALL=C.UTF-8
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

help=$("$cli" --help) || fail "sifry-cli --help failed"

# --- what --help lists -----------------------------------------------------
# Commands: "  name [COUNT]   caption or description"; options start with "-".
help_commands=$(sed -nE 's/^  ([a-z][a-z-]*( COUNT)?)( {2,}.*)?$/\1/p' <<<"$help" | sort)
help_options=$(sed -nE 's/^ {2,6}((-[a-zA-Z], )?--[a-z][a-z-]*( [A-Z]+)?)( {2,}.*)?$/\1/p' <<<"$help" | sort)
# A command's caption: what follows its name, up to a "  [dialog label]";
# for a panel tool, the button's hint in quotes at the end of the line.
help_caption() {
  local line
  line=$(grep -E "^  $1( COUNT)? {2,}" <<<"$help" | head -n1)
  if [[ $line =~ \"([^\"]+)\"$ ]]; then
    echo "${BASH_REMATCH[1]}"
  else
    sed -E 's/^  [a-z-]+( COUNT)? +//; s/  \[.*\]$//' <<<"$line"
  fi
}

# --- what the manual page lists --------------------------------------------
# The manual page as plain lines: each line with its section, "TAG" for the
# tag line after .TP, "ITEM" for an item's body and "TEXT" for other text.
# Font macros (.B, .BR, ...) are resolved as roff does: .B and .I join their
# arguments with spaces, the alternating ones (.BR, .BI, ...) run them
# together; escapes become the characters they stand for.
man_lines() {
  awk '
    function plain(s) {
      gsub(/\\f[BIRP]/, "", s); gsub(/\\-/, "-", s); gsub(/\\\(lq|\\\(rq/, "\"", s)
      gsub(/\\&/, "", s); gsub(/\\e/, "\\", s)
      return s
    }
    function macro_text(line,    name, rest, out, arg, n, sep) {
      name = line; sub(/ .*/, "", name); rest = line; sub(/^[^ ]* */, "", rest)
      sep = (name == ".B" || name == ".I") ? " " : ""
      out = ""; n = 0
      while (rest != "") {
        if (substr(rest, 1, 1) == "\"") {
          arg = substr(rest, 2); match(arg, /"/)
          if (RSTART) { rest = substr(arg, RSTART + 1); arg = substr(arg, 1, RSTART - 1) } else { rest = "" }
        } else {
          arg = rest; sub(/ .*/, "", arg); rest = substr(rest, length(arg) + 1)
        }
        sub(/^ +/, "", rest)
        out = out (n++ ? sep : "") arg
      }
      return plain(out)
    }
    /^\.\\"/ { next }
    /^\.SH / { section = $0; sub(/^\.SH +/, "", section); gsub(/"/, "", section); kind = "TEXT"; next }
    /^\.TP/ { kind = "TAG"; next }
    /^\.(PP|RS|RE|EX|EE|br|nh|TH)/ { kind = "TEXT"; next }
    {
      text = /^\.(B|I|BI|IB|BR|RB|IR|RI)( |$)/ ? macro_text($0) : plain($0)
      print section "\t" kind "\t" text
      if (kind == "TAG") kind = "ITEM"
    }' "$page"
}
# The tags of the .TP items of one section, one per line.
section_tags() {
  man_lines | awk -F'\t' -v want="$1" '$1 == want && $2 == "TAG" { print $3 }'
}
# The body of the item whose tag starts with the word NAME, as one line.
section_item() {
  man_lines | awk -F'\t' -v want="$1" -v name="$2" '
    $1 != want { next }
    $2 == "TAG" { split($3, w, / /); inside = (w[1] == name); next }
    $2 == "TEXT" { inside = 0 }
    inside { printf "%s ", $3 }'
}
man_commands=$(section_tags COMMANDS | sort)
man_options=$(section_tags OPTIONS | sort)

# --- commands ---------------------------------------------------------------
[[ -n $help_commands ]] || fail "found no commands in --help"
if [[ $help_commands != "$man_commands" ]]; then
  fail "commands differ between --help (<) and the manual page (>):"$'\n'"$(diff <(echo "$help_commands") <(echo "$man_commands"))"
fi
while read -r name _; do
  [[ -n $name ]] || continue
  caption=$(help_caption "$name")
  body=$(section_item COMMANDS "$name")
  [[ $body == *"\"$caption\""* ]] || fail "the manual page does not give '$name' its caption \"$caption\""
done <<<"$help_commands"

# --- decoders ---------------------------------------------------------------
# "  decode NAME [COUNT]   caption" in --help; a .TP item with that tag in the
# section DECODERS, its caption quoted in the body.
help_decoders=$(sed -nE 's/^  (decode [a-z][a-z-]*( COUNT)?) {2,}.*$/\1/p' <<<"$help" | sort)
man_decoders=$(section_tags DECODERS | sort)
[[ -n $help_decoders ]] || fail "found no decoders in --help"
if [[ $help_decoders != "$man_decoders" ]]; then
  fail "decoders differ between --help (<) and the manual page (>):"$'\n'"$(diff <(echo "$help_decoders") <(echo "$man_decoders"))"
fi
while read -r tag; do
  [[ -n $tag ]] || continue
  caption=$(grep -E "^  $tag {2,}" <<<"$help" | head -n1 | sed -E 's/^  decode [a-z-]+( COUNT)? +//')
  body=$(man_lines | awk -F'\t' -v tag="$tag" '
    $1 != "DECODERS" { next }
    $2 == "TAG" { inside = ($3 == tag); next }
    $2 == "TEXT" { inside = 0 }
    inside { printf "%s ", $3 }')
  [[ $body == *"\"$caption\""* ]] || fail "the manual page does not give '$tag' its caption \"$caption\""
done <<<"$help_decoders"
status=0
"$cli" decode sets </dev/null >/dev/null 2>&1 || status=$?
((status == 2)) || fail "decode sets exits with $status, the manual page says 2"

# --- options ----------------------------------------------------------------
[[ -n $help_options ]] || fail "found no options in --help"
if [[ $help_options != "$man_options" ]]; then
  fail "options differ between --help (<) and the manual page (>):"$'\n'"$(diff <(echo "$help_options") <(echo "$man_options"))"
fi

# --- version ----------------------------------------------------------------
shown=$("$cli" --version)
[[ $shown == "sifry-cli $version" ]] || fail "--version prints '$shown', the project is $version"
[[ $(section_item OPTIONS --version) == *"\"sifry-cli $version\""* ]] ||
  fail "the manual page does not show the version as \"sifry-cli $version\""
grep -q "^\.TH SIFRY-CLI 1 .* \"sifry $version\"" "$page" || fail "the page header does not carry version $version"

# --- exit statuses -----------------------------------------------------------
help_statuses=$(grep '^Exit status:' <<<"$help" | grep -oE '\b[0-9]+ [a-z]' | cut -d' ' -f1 | sort | tr '\n' ' ')
man_statuses=$(section_tags "EXIT STATUS" | sort | tr '\n' ' ')
[[ $help_statuses == "$man_statuses" ]] || fail "exit statuses: --help lists '$help_statuses', the manual page '$man_statuses'"
"$cli" no-such-command </dev/null >/dev/null 2>&1
status=$?
((status == 2)) || fail "an unknown command exits with $status, the manual page says 2"
"$cli" shift </dev/null >/dev/null 2>&1
status=$?
((status == 2)) || fail "a missing COUNT exits with $status, the manual page says 2"
"$cli" -i "$page/not-a-directory/input.txt" reverse >/dev/null 2>&1
status=$?
((status == 1)) || fail "an unreadable input file exits with $status, the manual page says 1"

# unmorse reports a group it cannot decode on standard error and succeeds.
message=$(section_item COMMANDS unmorse | grep -o '"Nenalezen[^"]*"' | tr -d '"')
errors=$(printf '........../' | "$cli" unmorse 2>&1 >/dev/null)
status=$?
[[ -n $message && $errors == "$message" ]] ||
  fail "unmorse reports '$errors' for an unknown group, the manual page says '$message'"
((status == 0)) || fail "unmorse with an unknown group exits with $status, the manual page says 0"

# --- examples ----------------------------------------------------------------
# Each "$ command" line of an example followed by an output line is run with
# this sifry-cli first on PATH and must print exactly that output.
examples=0
while IFS=$'\t' read -r command expected; do
  examples=$((examples + 1))
  got=$(PATH="$(dirname "$cli"):$PATH" bash -c "set -o pipefail; $command" 2>&1)
  [[ $got == "$expected" ]] || fail "example '$command' prints '$got', the manual page shows '$expected'"
done < <(awk '/^\.EX/ { ex = 1; next } /^\.EE/ { ex = 0; cmd = ""; next }
              ex && /^\$ / { cmd = substr($0, 3); next }
              ex && cmd != "" { print cmd "\t" $0; cmd = "" }' "$page" | sed -e 's/\\-/-/g' -e 's/\\e/\\/g')
((examples > 0)) || fail "found no example with output in the manual page"

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "manual page matches sifry-cli: $(wc -l <<<"$help_commands") commands, $(wc -l <<<"$help_options") options, $examples examples"
