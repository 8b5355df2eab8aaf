// The page's library against the built sifry-cli, byte for byte: every row
// of the CLI's own test tables, every example of the README, and every
// command and decoder over all of their texts with the counts that matter;
// the solver's "solve --top" lines and "solve --best" text as well. The page's
// library runs here in node exactly as it runs in the browser's worker.
//
// Usage: node parity.js BUILD_WEB_DIR SIFRY_CLI SOURCE_ROOT
"use strict";

const fs = require("fs");
const path = require("path");
const { spawnSync } = require("child_process");

const [webDir, cli, root] = process.argv.slice(2);
if (!webDir || !cli || !root) {
  console.error("usage: node parity.js BUILD_WEB_DIR SIFRY_CLI SOURCE_ROOT");
  process.exit(2);
}

// --- the page's library -------------------------------------------------------

function loadLibrary() {
  const engine = fs.readFileSync(path.join(webDir, "engine.js"), "utf8");
  const source = new Function(engine + "\nreturn SIFRY_ENGINE_SOURCE;")();
  const factory = new Function("require", "__dirname", "__filename", "module", "process",
    source + "\nreturn SifryModule;")(require, webDir, path.join(webDir, "engine.js"), {}, process);
  return factory();
}

// --- texts of the CLI's tables ---------------------------------------------------

// C++ source as tokens: string literals (bytes, escapes decoded), punctuation
// and words.
function tokenize(text) {
  const tokens = [];
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    if (text.startsWith("//", i)) {
      i = text.indexOf("\n", i);
      if (i < 0) break;
    } else if (c === '"') {
      const bytes = [];
      i++;
      while (text[i] !== '"') {
        if (text[i] === "\\") {
          const e = text[i + 1];
          i += 2;
          if (e === "x") {
            let hex = "";
            while (/[0-9a-fA-F]/.test(text[i])) hex += text[i++];
            bytes.push(parseInt(hex, 16) & 0xff);
          } else if (/[0-7]/.test(e)) {
            let oct = e;
            while (oct.length < 3 && /[0-7]/.test(text[i])) oct += text[i++];
            bytes.push(parseInt(oct, 8) & 0xff);
          } else {
            const simple = { n: 10, r: 13, t: 9, "\\": 92, '"': 34, "'": 39, a: 7, b: 8, f: 12, v: 11, "?": 63 };
            bytes.push(simple[e]);
          }
        } else {
          const cp = text.codePointAt(i);
          bytes.push(...Buffer.from(String.fromCodePoint(cp), "utf8"));
          i += cp > 0xffff ? 2 : 1;
        }
      }
      i++;
      if (text[i] === "s" && !/\w/.test(text[i + 1] || "")) i++;
      const last = tokens[tokens.length - 1];
      // Adjacent literals are one string.
      if (last && last.type === "str") last.bytes = Buffer.concat([last.bytes, Buffer.from(bytes)]);
      else tokens.push({ type: "str", bytes: Buffer.from(bytes) });
    } else if (/\s/.test(c)) {
      i++;
    } else if (/\w/.test(c)) {
      let word = "";
      while (i < text.length && /\w/.test(text[i])) word += text[i++];
      tokens.push({ type: "word", text: word });
    } else {
      tokens.push({ type: "punct", text: c });
      i++;
    }
  }
  return tokens;
}

const isPunct = (t, p) => t && t.type === "punct" && t.text === p;
const isStr = (t) => t && t.type === "str";

// A braced list of strings at tokens[at]: {"a", "b"}; gives [strings, next index].
function stringList(tokens, at) {
  if (!isPunct(tokens[at], "{")) return null;
  const items = [];
  let i = at + 1;
  while (isStr(tokens[i])) {
    items.push(tokens[i].bytes.toString("latin1"));
    i++;
    if (isPunct(tokens[i], ",")) i++;
  }
  return isPunct(tokens[i], "}") ? [items, i + 1] : null;
}

// {args, input (bytes), raw} of every table row: RawCase{name, {args}, input, ...}
// and {{args}, input, expected} rows, and {input, "line ..."} error rows (run as morse).
function tableCases(file, raw) {
  const tokens = tokenize(fs.readFileSync(file, "utf8"));
  const cases = [];
  for (let i = 0; i < tokens.length; i++) {
    if (tokens[i].type === "word" && tokens[i].text === "RawCase" && isPunct(tokens[i + 1], "{") && isStr(tokens[i + 2])) {
      const list = stringList(tokens, i + 4);
      if (list && isStr(tokens[list[1] + 1]) && !isPunct(tokens[list[1] + 2], "+")) {
        cases.push({ args: list[0], input: tokens[list[1] + 1].bytes, raw, where: `${path.basename(file)} ${tokens[i + 2].bytes}` });
      }
    } else if (isPunct(tokens[i], "{") && isPunct(tokens[i + 1], "{") && isStr(tokens[i + 2])) {
      const list = stringList(tokens, i + 1);
      if (list && isPunct(tokens[list[1]], ",") && isStr(tokens[list[1] + 1]) && isPunct(tokens[list[1] + 2], ",")) {
        cases.push({ args: list[0], input: tokens[list[1] + 1].bytes, raw, where: `${path.basename(file)} ${list[0].join(" ")}` });
      }
    } else if (isPunct(tokens[i], "{") && isStr(tokens[i + 1]) && isPunct(tokens[i + 2], ",") && isStr(tokens[i + 3]) &&
               tokens[i + 3].bytes.toString().startsWith("line ") && isPunct(tokens[i + 4], "}")) {
      cases.push({ args: ["morse"], input: tokens[i + 1].bytes, raw, where: `${path.basename(file)} error row` });
    }
  }
  return cases;
}

// --- the README's examples -------------------------------------------------------

function shellWords(line) {
  const words = [];
  const re = /'([^']*)'|"([^"]*)"|(\S+)/g;
  let m;
  while ((m = re.exec(line))) words.push(m[1] ?? m[2] ?? m[3]);
  return words;
}

// printf '%s' as bash does it for the README's inputs.
function printfText(format) {
  return format.replace(/\\n/g, "\n").replace(/\\r/g, "\r").replace(/\\t/g, "\t").replace(/\\\\/g, "\\");
}

function readmeCases(file) {
  const cases = [];
  const lines = fs.readFileSync(file, "utf8").split("\n");
  let header = null;
  for (const line of lines) {
    // Console examples of the form: $ printf 'TEXT' | sifry-cli ARGS [| sifry-cli ARGS ...]
    const console_ = /^\$ printf '([^']*)' \| (sifry-cli [^|<>;]*(?:\| sifry-cli [^|<>;]*)*)$/.exec(line);
    if (console_) {
      const stages = console_[2].split("|").map((s) => shellWords(s.trim()).slice(1));
      if (stages.every((args) => !args.some((a) => a.startsWith("-i") || a.startsWith("-o") || a === "--raw"))) {
        cases.push({ chain: stages, input: Buffer.from(printfText(console_[1])), raw: false, where: "README " + line });
      }
      continue;
    }
    if (!line.startsWith("|")) {
      header = null;
      continue;
    }
    const cells = line.split("|").slice(1, -1).map((c) => c.trim());
    if (!header) {
      header = cells;
      continue;
    }
    const cmd = cells[header.indexOf("`sifry-cli`")];
    const inputCell = cells[header.indexOf("Input")];
    if (!cmd || !inputCell || !cmd.startsWith("`") || !inputCell.startsWith("`")) continue;
    const args = shellWords(cmd.replace(/`/g, ""));
    // A cell of several lines shows each as code, with <br> between.
    const text = inputCell.slice(1, -1).replace(/`<br>`/g, "\n");
    cases.push({ args, input: Buffer.from(text), raw: false, where: "README " + cells[0] });
  }
  return cases;
}

// --- running both -------------------------------------------------------------

function parseArgs(args) {
  const options = { keepBlanks: false, seed: null, key: "", rest: [] };
  for (let i = 0; i < args.length; i++) {
    const a = args[i];
    if (a === "--keep-blanks") options.keepBlanks = true;
    else if (a === "--raw") continue;
    else if (a === "--seed") options.seed = Number(args[++i]);
    else if (a.startsWith("--seed=")) options.seed = Number(a.slice(7));
    else if (a === "--key") options.key = args[++i];
    else if (a.startsWith("--key=")) options.key = a.slice(6);
    else options.rest.push(a);
  }
  return { name: options.rest[0], count: options.rest.length > 1 ? Number(options.rest[1]) : 1, ...options };
}

function runCli(args, inputBytes) {
  const run = spawnSync(cli, args, { input: inputBytes, maxBuffer: 1 << 28 });
  return { status: run.status, out: run.stdout, err: run.stderr.toString("utf8") };
}

const cp1250 = new TextDecoder("windows-1250");

let failures = 0;
let compared = 0;
function fail(where, detail) {
  failures++;
  if (failures <= 40) console.log(`FAIL ${where}: ${detail}`);
}

// How many comparisons ran a cipher or tool, a decoder, the solver.
const kinds = { command: 0, decode: 0, solve: 0 };
function tally(args) {
  const name = parseArgs(args).name;
  kinds[name === "decode" || name === "solve" ? name : "command"]++;
}

// A cipher's command line and the decoder's after it: "decode" goes before
// the cipher's name, the options stay (as the CLI's decode table runs them).
function decodeArgs(cipherArgs) {
  const args = [];
  let named = false;
  let optionValue = false; // the argument is the value of the option before it
  for (const arg of cipherArgs) {
    if (!named && !optionValue && !arg.startsWith("-")) {
      args.push("decode");
      named = true;
    }
    optionValue = arg === "--seed" || arg === "--key";
    args.push(arg);
  }
  return args;
}

const show = (s) => JSON.stringify(s.length > 120 ? s.slice(0, 120) + "…" : s);

// "solve [--top N | --best]" from the library's ranked candidates, as
// sifry-cli writes it: the lines of the candidates, or the best one's text.
function librarySolve(lib, args, text) {
  let top = 10;
  let best = false;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--best") best = true;
    else if (args[i] === "--top") top = Number(args[++i]);
    else if (args[i].startsWith("--top=")) top = Number(args[i].slice(6));
  }
  const result = lib.solve(text, best ? 1 : top);
  if (!result.available || !result.ok) return { ok: false, error: result.error ?? "the solver is not there" };
  if (!result.candidates.length) return { ok: false, error: "no decoder reads this text" };
  const warning = solverWarning(result.verdict ?? []);
  if (best) {
    if (warning === NOTHING_READABLE) {
      return { ok: false, error: "nothing reads as Czech: no decoding of this text gives a readable text" };
    }
    return { ok: true, text: result.candidates[0].text, recipe: result.candidates[0].recipe, warning };
  }
  // Each line is a panel line: a line end after each.
  return { ok: true, text: result.candidates.map((c) => c.line + "\n").join(""), warning };
}

// The warning sifry-cli writes for the solver's verdict (the page shows the
// verdict's Czech sentences instead): nothing readable wins over too short.
const NOTHING_READABLE = "warning: nothing reads as Czech";
function solverWarning(verdict) {
  if (verdict.includes("Nic čitelného se nenašlo")) return NOTHING_READABLE;
  if (verdict.includes("Text je na jistou odpověď příliš krátký")) {
    return "warning: the text is too short for a sure answer (see solve --top)";
  }
  return "";
}
const warningLine = (warning) => (warning ? `sifry-cli: ${warning}\n` : "");

// One stage: the library's result for the args, as sifry-cli would write it.
function libraryStage(lib, args, text) {
  const p = parseArgs(args);
  if (p.name === "solve") return librarySolve(lib, args, text);
  if (p.name === "decode") {
    const count = p.rest.length > 2 ? Number(p.rest[2]) : 1;
    return lib.runDecoder(p.rest[1], text, count, p.key);
  }
  const seed = p.seed ?? 0;
  const result = lib.runCommand(p.name, text, p.count, !p.keepBlanks, p.key, seed % 2 ** 32, Math.floor(seed / 2 ** 32));
  return result;
}

function compareCase(lib, c) {
  // The library takes the text as the page's panel does: as a string. A raw
  // row's code-page-1250 bytes come in as the characters they stand for.
  let utf8 = c.raw ? Buffer.from(cp1250.decode(c.input), "utf8") : c.input;
  if (Buffer.from(utf8.toString("utf8"), "utf8").compare(utf8) !== 0) return; // not UTF-8: no string holds it
  const stages = c.chain ?? [c.args];
  let text = utf8.toString("utf8");
  for (const args of stages) {
    const expected = runCli(args.filter((a) => a !== "--raw"), utf8);
    // A command line the CLI refuses to parse is no command of the page.
    if (expected.status === 2 && expected.err.includes("Usage: sifry-cli")) return;
    const got = libraryStage(lib, args, text);
    compared++;
    tally(args);
    const where = `${c.where} [${args.join(" ")}] on ${show(text)}`;
    if (expected.status === 0) {
      if (!got.ok) return fail(where, `the library failed (${got.error}) where sifry-cli wrote ${show(expected.out.toString())}`);
      const gotBytes = Buffer.from(got.text, "utf8");
      if (gotBytes.compare(expected.out) !== 0) {
        return fail(where, `library ${show(got.text)} != sifry-cli ${show(expected.out.toString())}`);
      }
      if (got.recipe !== undefined) {
        const err = `recipe: ${got.recipe}\n` + warningLine(got.warning);
        if (expected.err !== err) return fail(where, `recipe "${got.recipe}" != ${show(expected.err)}`);
        utf8 = expected.out;
        text = got.text;
        continue;
      }
      if (got.warning !== undefined) {
        if (expected.err !== warningLine(got.warning)) return fail(where, `warning ${show(got.warning)} != ${show(expected.err)}`);
        utf8 = expected.out;
        text = got.text;
        continue;
      }
      const messages = expected.err.split("\n").filter((l) => l.length).length;
      if ((got.unmatched || 0) !== messages) return fail(where, `${got.unmatched} unmatched Morse groups, sifry-cli reported ${messages}`);
      // The page names where the first five stand: one place for each of them.
      if (got.unmatched && got.unmatchedAt.length !== Math.min(got.unmatched, got.unmatchedGroups.length)) {
        return fail(where, `${got.unmatchedAt.length} places named for ${got.unmatched} unmatched Morse groups`);
      }
      utf8 = expected.out;
      text = got.text;
    } else {
      if (got.ok) return fail(where, `sifry-cli failed (${expected.err.trim()}) where the library gave ${show(got.text)}`);
      if (expected.err !== `sifry-cli: ${got.error}\n`) return fail(where, `error "${got.error}" != "${expected.err.trim()}"`);
      return;
    }
  }
}

loadLibrary().then((lib) => {
  const cases = [
    ...tableCases(path.join(root, "tests/cli/cli_program_test.cpp"), false),
    ...tableCases(path.join(root, "tests/cli/cli_raw_test.cpp"), true),
    ...readmeCases(path.join(root, "README.md")),
  ];
  // The decode table: a decoder's own row as it stands, a cipher's row as
  // the cipher and then its decoder.
  for (const c of tableCases(path.join(root, "tests/cli/cli_decode_test.cpp"), false)) {
    if (c.args.includes("decode")) cases.push(c);
    else cases.push({ ...c, args: undefined, chain: [c.args, decodeArgs(c.args)] });
  }
  // The solver on the texts the CLI's solve tests cipher, and on a chain of two.
  const solveTexts = [
    ["Příliš žluťoučký kůň úpěl ďábelské ódy", ["shift", "7"]],
    ["Sraz u starého mlýna v pět hodin, heslo je kapradí", ["shift", "3"]],
    ["Sraz u starého mlýna v pět hodin", ["columns"], ["reverse"]],
    ["Příliš\nžluťoučký"],
    ["   \n"],
    [""],
  ];
  for (const [input, ...ciphers] of solveTexts) {
    for (const solve of [["solve"], ["solve", "--top", "1"], ["solve", "--top", "3"], ["solve", "--top", "50"], ["solve", "--best"]]) {
      cases.push({ chain: [...ciphers, solve], input: Buffer.from(input), raw: false, where: "solve" });
    }
  }
  const tableRows = cases.length;
  for (const c of cases) compareCase(lib, c);

  // Every command and panel tool over every text of those tables, with the
  // counts and check-box states that matter.
  const texts = new Map();
  for (const c of cases) texts.set(c.input.toString("latin1") + (c.raw ? "r" : "u"), c);
  let prose = "";
  for (let i = 0; prose.length < 300000; i++) {
    prose += i % 7 === 6 ? "\n" : `Příliš žluťoučký kůň úpěl ďábelské ódy, ${i}. věta; Ahoj světe! `;
  }
  texts.set("prose", { input: Buffer.from(prose), raw: false });
  const rows = lib.commandRows();
  const names = [...rows.map((r) => r.name), ...lib.panelToolRows().map((t) => t.name)];
  const counts = [-4, 0, 1, 3, 26, 150];
  for (const { input, raw } of texts.values()) {
    for (const name of names) {
      const row = rows.find((r) => r.name === name);
      const variants = [];
      const keyed = row && row.keyWord !== "none";
      if (keyed) {
        // A key of Czech letters, and none (which a required key refuses).
        for (const key of [["--key", "Žluťoučký kůň"], []]) {
          variants.push([...key, name]);
          if (row.decoder) variants.push([...key, "decode", name]);
        }
      } else if (row && row.dialog) {
        for (const count of counts) {
          variants.push(["--seed", "5", name, String(count)]);
          if (row.dialog.checkBoxShown) variants.push(["--seed", "5", "--keep-blanks", name, String(count)]);
        }
      } else {
        variants.push([name]);
      }
      // Its decoder (or the refusal), with the counts the decoder's dialog takes.
      if (row && row.decoder && !keyed) {
        if (row.decoder.dialog) for (const count of counts) variants.push(["decode", name, String(count)]);
        else variants.push(["decode", name]);
      }
      for (const args of variants) compareCase(lib, { args, input, raw, where: "sweep" });
    }
    // The solver reads the short texts (the long one would only take time).
    if (input.length < 4096) compareCase(lib, { args: ["solve", "--top", "5"], input, raw, where: "sweep" });
  }

  console.log(
    `${compared} comparisons (${kinds.command} commands and tools, ${kinds.decode} decoders, ${kinds.solve} solver; ` +
      `${tableRows} table and README rows, ${texts.size} texts), ${failures} failed`,
  );
  process.exit(failures ? 1 : 0);
});
