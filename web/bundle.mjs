// Puts the page's modules into one file, so that the page loads its script
// in one request: each module in a function of its own, in the order the
// browser would run them (every module after those it imports), its
// imports taken from the objects of the modules before it, its exports
// returned as one. The page's modules keep to what this reads, and anything
// else is refused: named imports of relative modules (`import { a, b as c }
// from './x.js';`), exports on declarations (`export function`, `export
// class`, `export const`), no cycle; a dynamic import's relative address is
// written for the bundle's place. Lines that hold only a comment, and blank
// lines, are left out (the modules write no text over several lines), so
// that the browser has half as much to read. A module the build writes
// (NAME.js=PATH) is imported as './NAME.js' and read from PATH.
//   node bundle.mjs ENTRY.js OUT.js [NAME.js=PATH ...]
import { readFileSync, writeFileSync } from 'node:fs';
import { basename, dirname, relative, resolve } from 'node:path';
import { Script } from 'node:vm';

const [entry, out] = process.argv.slice(2, 4).map((p) => resolve(p));
const written = new Map(process.argv.slice(4).map((arg) => {
  const [name, path] = arg.split('=');
  return [resolve(dirname(entry), name), resolve(path)];
}));
const modules = new Map();   // path -> { name, code }
const order = [];
const variable = (path) => `module_${basename(path, '.js').replace(/\W/g, '_')}`;

function load(path, trail = []) {
  if (modules.has(path)) return;
  if (trail.includes(path)) throw new Error(`bundle: an import cycle: ${[...trail, path].map((p) => basename(p)).join(' -> ')}`);
  const source = readFileSync(written.get(path) ?? path, 'utf8');
  const where = basename(path);
  const imports = [];
  let code = source.replace(/^import\s*\{([^}]*)\}\s*from\s*'(\.\.?\/[^']+)';[ \t]*$/gm, (_, names, from) => {
    const target = resolve(dirname(path), from);
    imports.push(target);
    const bindings = names.split(',').map((n) => n.trim()).filter(Boolean).map((n) => {
      const m = /^(\w+)(?:\s+as\s+(\w+))?$/.exec(n);
      if (!m) throw new Error(`bundle: ${where}: an import it cannot read: ${n}`);
      return m[2] ? `${m[1]}: ${m[2]}` : m[1];
    });
    return `const { ${bindings.join(', ')} } = ${variable(target)};`;
  });
  if (/^\s*(import|export)\b(?!\s*\()/m.test(code.replace(/^export (async function|function|class|const) /gm, ''))) {
    const line = code.split('\n').find((l) => /^\s*(import|export)\b(?!\s*\()/.test(l) && !/^export (async function|function|class|const) /.test(l));
    throw new Error(`bundle: ${where}: a statement it cannot bundle: ${line}`);
  }
  const exported = [...code.matchAll(/^export (?:async function|function|class|const) (\w+)/gm)].map((m) => m[1]);
  code = code.replace(/^export (async function|function|class|const) /gm, '$1 ');
  // A dynamic import of a relative address, from the bundle's folder: the
  // modules' folder lies beside the bundle in the site, as the modules' own
  // folder (page/) would.
  code = code.replace(/\bimport\('(\.\.?\/[^']+)'\)/g, (_, from) => {
    const inSite = resolve(dirname(out), basename(dirname(entry)), relative(dirname(entry), path));
    let rel = relative(dirname(out), resolve(dirname(inSite), from));
    if (!rel.startsWith('.')) rel = `./${rel}`;
    return `import('${rel}')`;
  });
  code = code.split('\n').filter((line) => line.trim() && !line.trim().startsWith('//')).join('\n');
  for (const target of imports) load(target, [...trail, path]);
  modules.set(path, { name: variable(path), code, exported });
  order.push(path);
}

load(entry);
const names = new Set([...modules.values()].map((m) => m.name));
if (names.size !== modules.size) throw new Error('bundle: two modules of one name');
const parts = order.map((path) => {
  const { name, code, exported } = modules.get(path);
  return `const ${name} = (() => {\n${code.trimEnd()}\nreturn { ${exported.join(', ')} };\n})();\n`;
});
const bundle = `// The page's modules in one file, written by the build (web/bundle.mjs) from web/page/.\n${parts.join('')}`;
new Script(bundle, { filename: out });  // refuses what does not parse
writeFileSync(out, bundle);
