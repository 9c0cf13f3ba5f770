// The key scripts (in the screenshot tool's notation) whose screens the
// page's tests compare with the headless program's, and look at with axe.
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const opening = 'x x x';
const emptyFolder = mkdtempSync(join(tmpdir(), 'tarvo-none-'));

// Key scripts in the screenshot tool's notation.
export const cases = [
  { name: 'the first opening screen', keys: '' },
  { name: 'the support screen', keys: 'x x' },
  { name: 'the main menu', keys: opening },
  { name: 'a wrong key and an arrow at the main menu', keys: `${opening} q <Up>` },
  { name: 'the conversion menu, moved with wrap-around', keys: `${opening} 1 <Left> <Up> <Right*2>` },
  { name: 'PRESSURE: 2 atm', keys: `${opening} 1 <Right*2> <Enter> <Up> <Enter> 2 <Enter>` },
  { name: 'TEMPERATURE: -40 degrees Fahrenheit', keys: `${opening} 1 <Down> <Right*2> <Enter> <Enter> -40 <Enter>` },
  { name: 'LENGTH: 1e3 mm', keys: `${opening} 1 <Down*2> <Right> <Enter> <Right> <Enter> 1e3 <Enter>` },
  { name: 'ACCELERATION: a refused amount is asked for again', keys: `${opening} 1 <Enter> <Enter> 0 <Enter>` },
  { name: 'a prompt being typed: the underline cursor', keys: `${opening} 1 <Enter> <Enter> 12.5` },
  { name: 'insert mode: the half-height cursor', keys: `${opening} 1 <Enter> <Enter> 125 <Left*2> <Ins> 4` },
  { name: 'a degree sign typed at a prompt', keys: `${opening} 1 <Enter> <Enter> 25° <Left>` },
  { name: 'two entries refused with ?Redo from start', keys: `${opening} 1 <Enter> <Enter> 1,5 <Enter> 2,5 <Enter>` },
  { name: 'the catalog menu', keys: `${opening} 2` },
  { name: 'a catalog page', keys: `${opening} 2 1` },
  { name: 'the next catalog page', keys: `${opening} 2 1 x` },
  { name: 'the dealers catalog', keys: `${opening} 2 D` },
  { name: 'the first category page', keys: `${opening} 3` },
  { name: 'the third category page', keys: `${opening} 3 x x` },
  { name: 'back at the main menu after the category pages', keys: `${opening} 3 x x x` },
  { name: 'ESC to the exit screen', keys: `${opening} <Esc>` },
  { name: 'Ctrl+C at a prompt: the break report', keys: `${opening} 1 <Enter> <Enter> 12 <C-c>` },
  { name: 'a missing TARVO.DAT', keys: '', query: '?files=none', dir: emptyFolder },
];
