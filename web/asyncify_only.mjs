// Works out which functions of the module can be on the stack while the
// program waits, and writes the others, for Asyncify's list of the
// functions it leaves alone (ASYNCIFY_REMOVE). Those that can wait call, at any depth, one of the page's waiting
// imports (the EM_ASYNC_JS functions of the page's terminal). It reads the
// module as Asyncify sees it, linked with that list empty and its names kept,
// in the text wasm-dis prints. A direct call reaches its callee; an
// invoke_* import (a call that may throw, made through JavaScript) reaches
// the table entry its first argument names, or, when that is not a constant,
// every table entry of its type; a call_indirect (a virtual call) reaches
// every table entry of its type (a call_indirect can only call a function
// of the type it names); a dynCall_ trampoline (the way back from an invoke_*
// into the table) needs no instrumenting of its own, as it only passes its
// arguments on and returns what it gets. One more thing is known that the module does not
// say: the C and C++ runtime (every function whose name does not hold
// "tarvo", but main and the dynCall_ trampolines that JavaScript's invoke_*
// go through) calls through a pointer only functions of its own (a FILE's
// write, a new handler the program never sets), never one of the program's.
// Without that, every allocation would look as if it could wait (operator
// new calls its handler through a pointer of the screens' type).
// The names are written for emcc's list: a '.' or ',' (which emcc and
// Asyncify would take apart) as the wildcard '*'.
//   node asyncify_only.mjs MODULE.wat TERMINAL.cpp REMOVE.txt
import { readFileSync, writeFileSync } from 'node:fs';

const [watFile, terminalSource, outFile] = process.argv.slice(2);
const wat = readFileSync(watFile, 'utf8');

// The waiting imports: every EM_ASYNC_JS function of the page's terminal.
const waits = [...readFileSync(terminalSource, 'utf8').matchAll(/^EM_ASYNC_JS\(\s*\w+\s*,\s*(\w+)/gm)].map((m) => m[1]);
if (!waits.length) throw new Error(`no EM_ASYNC_JS function in ${terminalSource}`);

// wasm-dis writes a name's special characters as \hh.
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
const NAME = '\\$((?:[^\\s()\\\\]|\\\\[0-9a-f]{2}|\\(|\\))+?)';

// A signature as "i32,i32->f64", from the text of a func header's params and result.
const signature = (text) => {
  const params = [...text.matchAll(/\(param(?: \$\S+)?((?: (?:i32|i64|f32|f64))+)\)/g)].flatMap((m) => m[1].trim().split(' '));
  const results = [...text.matchAll(/\(result((?: (?:i32|i64|f32|f64))+)\)/g)].flatMap((m) => m[1].trim().split(' '));
  return `${params.join(',')}->${results.join(',')}`;
};
// The types call_indirect names, by their signatures.
const types = new Map();     // type name -> signature
for (const m of wat.matchAll(/^ \(type \$(\S+) \(func(.*)\)\)$/gm)) types.set(m[1], signature(m[2]));

// The imports, the functions with their signatures and bodies, and the table.
const imports = new Set();
for (const m of wat.matchAll(new RegExp(`^ \\(import "[^"]*" "[^"]*" \\(func ${NAME}(?= |\\))`, 'gm'))) imports.add(m[1]);
const funcs = new Map();     // name -> { type: signature, params: count, body }
const starts = [...wat.matchAll(new RegExp(`^ \\(func ${NAME}((?: \\((?:param|result)[^()]*\\))*)$`, 'gm'))];
starts.forEach((m, i) => {
  const end = i + 1 < starts.length ? starts[i + 1].index : wat.length;
  const type = signature(m[2]);
  const params = type.split('->')[0].split(',').filter(Boolean).length;
  funcs.set(m[1], { type, params, body: wat.slice(m.index + m[0].length, end) });
});
if (!funcs.size) throw new Error(`no function found in ${watFile}: not the text of wasm-dis`);
const table = [];            // index -> name
for (const m of wat.matchAll(/^ \(elem \(i32\.const (\d+)\)((?: \$\S+)*)\)$/gm)) {
  m[2].trim().split(' ').forEach((name, i) => { table[Number(m[1]) + i] = name.slice(1); });
}
const inTable = new Set(table.filter(Boolean));
const byType = new Map();    // signature -> table entries of that signature
for (const name of table) {
  if (!name || !funcs.has(name)) continue;
  const { type } = funcs.get(name);
  if (!byType.has(type)) byType.set(type, new Set());
  byType.get(type).add(name);
}

// An invoke_* import's name gives the callee's signature: its letters are
// the result and the parameters (v none, i i32, j i64, f f32, d f64).
const invokeType = (name) => {
  const sig = /invoke_([vijfd]+)$/.exec(name)[1];
  const wasm = { i: 'i32', j: 'i64', f: 'f32', d: 'f64' };
  return `${[...sig.slice(1)].map((c) => wasm[c]).join(',')}->${sig[0] === 'v' ? '' : wasm[sig[0]]}`;
};
const isInvoke = (name) => /invoke_[vijfd]+$/.test(name);

// The program's own functions, as against the runtime's (a function that
// Binaryen made of several, byn$..., may be of either).
const ownCode = (name) => /tarvo/.test(unescape(name)) || name === 'main' || name.startsWith('dynCall_') || name.startsWith('byn$');

// A function's body as a tree of s-expressions: [head, ...children] lists,
// atoms as strings (the text's strings do not occur in code).
// The text runs from after the func's header to its closing parenthesis.
function parse(text) {
  const root = [];
  const stack = [root];
  for (const m of text.matchAll(/\(|\)|[^\s()]+/g)) {
    const token = m[0];
    if (token === '(') {
      stack.push([]);
    } else if (token === ')') {
      if (stack.length === 1) break;
      const done = stack.pop();
      stack[stack.length - 1].push(done);
    } else {
      stack[stack.length - 1].push(token);
    }
  }
  return root;
}
const constOf = (node) => (Array.isArray(node) && node[0] === 'i32.const' ? Number(node[1]) : null);
const paramOf = (name, node) => {
  if (!Array.isArray(node) || node[0] !== 'local.get') return null;
  const n = Number(node[1].slice(1));
  return Number.isInteger(n) && n < funcs.get(name).params ? n : null;
};

// Every call site: direct calls with their arguments; calls through the
// table by their type and where their index comes from (a constant, one of
// the function's parameters, or anything else).
const direct = new Map();    // callee -> [{ caller, args }]
const through = [];          // { caller, type, index }
for (const [name, { body }] of funcs) {
  const visit = (node) => {
    if (!Array.isArray(node)) return;
    node.forEach(visit);
    if (node[0] === 'call' && typeof node[1] === 'string') {
      const callee = node[1].slice(1);
      const args = node.slice(2);
      if (isInvoke(callee)) through.push({ caller: name, type: invokeType(callee), index: args[0] });
      else {
        if (!direct.has(callee)) direct.set(callee, []);
        direct.get(callee).push({ caller: name, args });
      }
    } else if (node[0] === 'call_indirect') {
      const typed = node.find((c) => Array.isArray(c) && c[0] === 'type');
      const type = types.get(typed[1].slice(1));
      if (!type) throw new Error(`call_indirect of an unknown type ${typed[1]}`);
      through.push({ caller: name, type, index: node[node.length - 1] });
    }
  };
  parse(body).forEach(visit);
}

// The table entries an index can be: a constant's entry; a parameter's,
// when the function is not in the table (so every call of it is one of
// these direct calls), the entries its callers pass; else every entry of
// the type (of the runtime's own, when the call is the runtime's).
function targets(caller, type, index, seen = new Set()) {
  const k = constOf(index);
  if (k !== null) return table[k] ? [table[k]] : [];
  const p = paramOf(caller, index);
  const key = `${caller}#${p}`;
  if (p !== null && !inTable.has(caller) && !seen.has(key) && direct.has(caller)) {
    seen.add(key);
    return direct.get(caller).flatMap((site) => targets(site.caller, type, site.args[p], seen));
  }
  return [...(byType.get(type) || [])].filter((f) => ownCode(caller) || !ownCode(f));
}

// What each function may call.
const calls = new Map();     // name -> Set of callee names
for (const name of funcs.keys()) calls.set(name, new Set());
for (const [callee, sites] of direct) for (const { caller } of sites) calls.get(caller).add(callee);
for (const { caller, type, index } of through) for (const f of targets(caller, type, index)) calls.get(caller).add(f);

// The functions that may wait, to a fixed point from the waiting imports.
const waiting = new Set(waits.filter((w) => imports.has(w)));
if (waiting.size !== waits.length) throw new Error(`waiting imports not in the module: ${waits.filter((w) => !imports.has(w)).join(', ')}`);
for (let grew = true; grew;) {
  grew = false;
  for (const [name, callees] of calls) {
    if (waiting.has(name) || name.startsWith('dynCall_')) continue;
    for (const callee of callees) {
      if (waiting.has(callee)) {
        waiting.add(name);
        grew = true;
        break;
      }
    }
  }
}
// The list is of those that cannot wait (ASYNCIFY_REMOVE): a name that Asyncify
// does not find leaves that function instrumented, which costs only size.
// A name already matched by one before it (operator* matches operator+) is
// left out, as Asyncify would say it matched nothing; and so is a name whose
// '*' (a pointer's, or a '.' or ',' made one) would match a function that can
// wait, which must stay instrumented.
const wildcard = (pattern, text) => {
  // Greedy matching of '*' with backtracking to the last star.
  let p = 0;
  let t = 0;
  let star = -1;
  let mark = 0;
  while (t < text.length) {
    if (p < pattern.length && pattern[p] !== '*' && pattern[p] === text[t]) {
      p++;
      t++;
    } else if (p < pattern.length && pattern[p] === '*') {
      star = p++;
      mark = t;
    } else if (star >= 0) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.length && pattern[p] === '*') p++;
  return p === pattern.length;
};
const removed = [...funcs.keys()].filter((n) => !waiting.has(n) && !n.startsWith('asyncify_'))
  .map((n) => ({ name: unescape(n), pattern: unescape(n).replace(/[.,]/g, '*') }))
  .sort((a, b) => (a.pattern < b.pattern ? -1 : a.pattern > b.pattern ? 1 : 0));
const waitingNames = [...waiting].filter((n) => funcs.has(n)).map(unescape);
const patterns = [];
for (const r of removed) {
  if (patterns.some((p) => p.includes('*') && wildcard(p, r.name))) continue;
  if (r.pattern.includes('*') && waitingNames.some((w) => wildcard(r.pattern, w))) continue;
  patterns.push(r.pattern);
}
writeFileSync(outFile, `${patterns.join('\n')}\n`);
console.log(`asyncify: ${funcs.size - removed.length} of ${funcs.size} functions can wait (${waits.join(', ')})`);
