// Takes the picture of the program's first screen that the page paints at
// once while the module loads: runs the site's own module (tarvo.js,
// tarvo.wasm, tarvo.data: the shipped files) in Node, as the page runs it
// but with no key, to the first screen it hands over, and writes that
// screen's bytes (as the module hands them over) and the module's drawing
// tables as a module of the page's script, which web/bundle.mjs puts into
// page.js. The screen is taken only when the program then waits for a key
// with it (a screen it goes on from at once is no first screen to show).
//   node first_screen.mjs SITE_DIR OUT.js
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [site, out] = process.argv.slice(2).map((p) => resolve(p));
const { default: createTarvo } = await import(pathToFileURL(join(site, 'tarvo.js')).href);
const code = await WebAssembly.compile(readFileSync(join(site, 'tarvo.wasm')));
const data = readFileSync(join(site, 'tarvo.data'));

const fail = (why) => {
  console.error(`first_screen: ${why}`);
  process.exit(1);
};
setTimeout(() => fail('the program handed over no screen in 10 s'), 10000).unref();

let screen = null;
const module = await new Promise((resolveModule) => {
  const options = {
    noExitRuntime: true,
    page: {
      show(bytes) {
        if (screen) fail('the program went on from its first screen without a key');
        screen = bytes.slice();
      },
      waitForKey() {
        if (!screen) fail('the program waits for a key before it has handed over a screen');
        resolveModule(options);
      },
      keyArrived() {},
      yieldOnce: () => new Promise((r) => setImmediate(r)),
      tone() {},
      ended(status) { fail(`the program ended (exit status ${status}) at its start`); },
    },
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), (error) => fail(error));
      return {};
    },
    getPreloadedPackage: () => data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  createTarvo(options);
});

const tables = JSON.parse(module.UTF8ToString(module._tarvo_drawing_tables()));
writeFileSync(out, `// Written by the build (web/first_screen.mjs) from the module beside page.js.
// How the page draws: the glyph of every code, the shapes, the palette, the screen's header.
export const DRAWING_TABLES = ${JSON.stringify(tables)};
// The program's first screen with the shipped files, as the module hands it over (base64).
export const FIRST_SCREEN = '${Buffer.from(screen).toString('base64')}';
`);
process.exit(0);
