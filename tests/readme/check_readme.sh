#!/usr/bin/env bash
# Runs every example of the README against the built sifry-cli, so that the
# README shows what the program really does.
#
# Console examples: fenced blocks opened by ```console. A line that starts
# with "$ " is a command; the lines after it, up to the next "$ " or the end
# of the block, are its standard output. Each command runs with
# `bash -o pipefail -c` in a scratch directory shared by the commands of its
# block (so one command can write a file that the next reads), with the
# directory of sifry-cli first on PATH. It must exit 0; its standard error
# is not compared. Trailing empty lines are not compared, as a terminal
# shows none.
#
# Example tables: every table whose header has the columns "sifry-cli",
# "Input" and "Output". A row whose sifry-cli cell is a code span runs
#   printf '%s' INPUT | sifry-cli ARGS
# and compares with OUTPUT. Input and output cells are code spans; an output
# of several lines is several code spans joined by <br>. The row's first
# cell must stand on the command's line of `sifry-cli --help` (the menu
# caption or the button's hint), and every command that --help lists must
# have a row; a decoder ("decode shift 3") counts as the command "decode
# shift".
#
# Usage: check_readme.sh README.md PATH/TO/sifry-cli
set -uo pipefail
readme=$1 cli=$2
export LC_ALL=C.UTF-8
bindir=$(cd "$(dirname "$cli")" && pwd)
failures=0
checked=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/sifry-readme.XXXXXX")
trap 'rm -rf "$work"' EXIT

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  s=${s%"${s##*[![:space:]]}"}
  printf '%s' "$s"
}

strip_trailing_newlines() {
  local s=$1
  while [[ $s == *$'\n' ]]; do s=${s%$'\n'}; done
  printf '%s' "$s"
}

# Runs one command in directory $1; leaves its output in $work/actual and
# its standard error in $work/stderr, and returns its exit status.
run_in() {
  local dir=$1 command=$2 input=${3-}
  (cd "$dir" && printf '%s' "$input" |
     PATH="$bindir:$PATH" timeout 60 bash -o pipefail -c "$command") \
    >"$work/actual" 2>"$work/stderr"
}

# Compares $work/actual with the text $2 for the example named $1.
compare_output() {
  local name=$1 expected actual
  expected=$(strip_trailing_newlines "$2")
  actual=$(cat "$work/actual")
  checked=$((checked + 1))
  if [[ $actual != "$expected" ]]; then
    fail "$name: output differs from the README"
    diff -u --label README <(printf '%s\n' "$expected") --label actual <(printf '%s\n' "$actual")
    [[ -s $work/stderr ]] && { echo "standard error:"; cat "$work/stderr"; }
  fi
}

# --- console blocks ------------------------------------------------------------
console_examples() {
  local in_block=0 line_no=0 block_dir="" command="" command_line=0 expected="" line
  flush() {
    [[ -n $command ]] || return 0
    local status=0
    run_in "$block_dir" "$command" || status=$?
    if ((status != 0)); then
      fail "README line $command_line: '$command' exited with status $status"
      cat "$work/stderr"
    fi
    compare_output "README line $command_line: $command" "$expected"
    command="" expected=""
  }
  while IFS= read -r line || [[ -n $line ]]; do
    line_no=$((line_no + 1))
    if ((in_block)); then
      if [[ $line == '```'* ]]; then
        flush
        in_block=0
      elif [[ $line == '$ '* ]]; then
        flush
        command=${line#'$ '} command_line=$line_no
      elif [[ -n $command ]]; then
        expected+=$line$'\n'
      elif [[ -n $(trim "$line") ]]; then
        fail "README line $line_no: output before any command in a console block"
      fi
    elif [[ $line == '```console' ]]; then
      in_block=1
      block_dir=$(mktemp -d "$work/block.XXXXXX")
    fi
  done <"$readme"
  ((in_block)) && fail "README ends inside a console block"
}

# --- example tables ------------------------------------------------------------
# Splits a table row into the array `cells` (the cells between the outer pipes).
split_row() {
  local row
  row=$(trim "$1")
  row=${row#|}
  row=${row%|}
  IFS='|' read -r -a cells <<<"$row"
  local i
  for i in "${!cells[@]}"; do cells[i]=$(trim "${cells[i]}"); done
}

# Prints the text of a cell made of code spans joined by <br>; fails when the
# cell holds anything else.
cell_text() {
  local cell=$1 part text="" first=1
  while :; do
    part=${cell%%<br>*}
    part=$(trim "$part")
    [[ $part == '`'*'`' && ${#part} -ge 2 ]] || return 1
    part=${part#'`'}
    part=${part%'`'}
    ((first)) || text+=$'\n'
    text+=$part first=0
    [[ $cell == *'<br>'* ]] || break
    cell=${cell#*<br>}
  done
  printf '%s' "$text"
}

# The command name among the words of a sifry-cli cell: the first word that
# is neither an option nor the value of --seed, --top or --key; a decoder is named
# with its cipher ("decode shift").
command_name() {
  local words word skip=0 name=""
  read -r -a words <<<"$1"
  for word in "${words[@]}"; do
    if ((skip)); then skip=0; continue; fi
    case $word in
      --seed|--top|--key) skip=1 ;;
      -*) ;;
      *)
        if [[ $name == decode ]]; then printf 'decode %s' "$word"; return; fi
        [[ $word == decode ]] || { printf '%s' "$word"; return; }
        name=decode ;;
    esac
  done
  printf '%s' "$name"
}

declare -A help_line=() covered=()
read_help() {
  local line name
  if ! "$cli" --help >"$work/help" 2>&1; then
    fail "sifry-cli --help failed"
    cat "$work/help"
    return
  fi
  while IFS= read -r line; do
    [[ $line == Options:* ]] && break
    if [[ $line =~ ^\ \ (decode\ [a-z][a-z-]*)\  ]] || [[ $line =~ ^\ \ ([a-z][a-z-]*)\  ]]; then
      name=${BASH_REMATCH[1]}
      help_line[$name]=$line
    fi
  done <"$work/help"
  ((${#help_line[@]})) || fail "no commands found in sifry-cli --help"
}

table_examples() {
  local line line_no=0 in_table=0 cli_col=-1 in_col=-1 out_col=-1 i name
  local args input expected caption status
  local -a cells
  while IFS= read -r line || [[ -n $line ]]; do
    line_no=$((line_no + 1))
    if [[ $(trim "$line") != '|'* ]]; then
      in_table=0 cli_col=-1
      continue
    fi
    split_row "$line"
    if ((!in_table)); then
      in_table=1 cli_col=-1 in_col=-1 out_col=-1
      for i in "${!cells[@]}"; do
        case ${cells[i]//\`/} in
          sifry-cli) cli_col=$i ;;
          Input) in_col=$i ;;
          Output) out_col=$i ;;
        esac
      done
      ((in_col >= 0 && out_col >= 0)) || cli_col=-1
      continue
    fi
    ((cli_col >= 0)) || continue
    [[ ${cells[0]} =~ ^:?-+:?$ ]] && continue   # the header's underline
    args=$(cell_text "${cells[cli_col]}") || continue  # a tool with no command
    if ! input=$(cell_text "${cells[in_col]}") || ! expected=$(cell_text "${cells[out_col]}"); then
      fail "README line $line_no: the Input and Output cells must be code spans"
      continue
    fi
    name=$(command_name "$args")
    caption=${cells[0]}
    if [[ -z ${help_line[$name]+set} ]]; then
      fail "README line $line_no: sifry-cli --help lists no command '$name'"
    elif [[ ${help_line[$name]} != *"$caption"* ]]; then
      fail "README line $line_no: '$caption' is not what sifry-cli --help shows for $name: ${help_line[$name]}"
    fi
    covered[$name]=1
    status=0
    run_in "$work" "sifry-cli $args" "$input" || status=$?
    if ((status != 0)); then
      fail "README line $line_no: sifry-cli $args exited with status $status"
      cat "$work/stderr"
    fi
    compare_output "README line $line_no: printf '%s' '$input' | sifry-cli $args" "$expected"
  done <"$readme"
}

read_help
console_examples
console_checked=$checked
table_examples
for name in "${!help_line[@]}"; do
  [[ -n ${covered[$name]+set} ]] || fail "the README's tables have no example of the command '$name'"
done
# A README whose format drifted away from the checker would pass unchecked.
((console_checked > 0)) || fail "no console example found in $readme"
((checked > console_checked)) || fail "no example table found in $readme"

if ((failures)); then
  echo "$failures README example(s) failed"
  exit 1
fi
echo "README: $checked examples match the program"
