// The page around the program: puts the parts together and starts the
// program. Each part is a module of its own: the painter (screen_view.js)
// and the stage it sits on (stage.js), the keys and the key bar (keys.js),
// the sound (sound.js), the files (files.js), what a screen reader hears
// (access.js, screen_text.js), taps and clicks on the screen (pointer.js),
// one run of the module (program.js), links to a screen (link.js),
// window.tarvo (automation.js), and the offline copy (offline.js);
// first_screen.js is written by the build (web/first_screen.mjs): the
// drawing tables, and the picture of the program's first screen.
import { Announcer } from './access.js';
import { automation } from './automation.js';
import { checkFiles, fileChooser, knownNames, readFiles } from './files.js';
import { DRAWING_TABLES, FIRST_SCREEN } from './first_screen.js';
import { takeKeys } from './keys.js';
import { LONGEST_KEYS_TEXT, MOST_KEYS, readKeys } from './link.js';
import { registerWorker, newBuildWaiting } from './offline.js';
import { takePresses } from './pointer.js';
import { Run } from './program.js';
import { ScreenView } from './screen_view.js';
import { Speaker, soundToggle } from './sound.js';
import { Stage, followVisualViewport } from './stage.js';

const $ = (id) => document.getElementById(id);
const params = new URLSearchParams(location.search);
// A link's keys (?keys=), typed once the program first starts: [{key, mods}], or an Error.
let linkKeys = params.has('keys') ? readKeys(params.get('keys')) : null;

const view = new ScreenView({
  picture: $('picture'), blinking: $('blinking'), cells: $('cells'), cursor: $('cursor'), caret: $('typing'),
});
view.setTables(DRAWING_TABLES);
new Stage({ stage: $('stage'), screen: $('screen'), picture: $('picture') }, view);
followVisualViewport();
const speaker = new Speaker();
const announcer = new Announcer({ region: $('announce'), where: $('where') }, view);

let run = null;
let userFiles = [];   // [{name, bytes}] the user chose, used in place of the shipped ones
let workerAsked = false;

const say = (text) => { $('status').textContent = text; };
const running = () => {
  const own = userFiles.length ? ` with your files: ${userFiles.map((f) => f.name).join(', ')}` : '';
  const how = matchMedia('(pointer: coarse)').matches
    ? 'Tap an item to choose it; the key bar has the PC keys.'
    : 'A click chooses an item; F6 moves to the page\'s controls.';
  return `Running${own}. ${how}`;
};

// A fresh module: the program starts from the beginning with its files.
function start() {
  if (newBuildWaiting()) {
    location.reload();
    return;
  }
  if (run) run.stop();
  view.reset();
  announcer.reset();
  say('Starting…');
  $('restart').hidden = true;
  const refusedLink = linkKeys instanceof Error ? linkKeys : null;
  const linkTyped = Array.isArray(linkKeys) ? linkKeys : [];
  linkKeys = null;
  const noFiles = params.get('files') === 'none';
  // The page's first start, with the shipped files and no link's keys:
  // while the module loads, the build's picture of the screen the program
  // starts at, which its own first screen then replaces.
  if (!run && !noFiles && !userFiles.length && !linkTyped.length) showPicture();
  const thisRun = new Run({
    view, speaker, files: userFiles, noFiles,
    on: {
      firstScreen() {
        if (run !== thisRun) return;
        if (!thisRun.ended) say(running());
        if (refusedLink) say(`${refusedLink.message} ${running()}`);
        if (!workerAsked) {
          workerAsked = true;
          registerWorker(() => {
            say('A new version of the page is ready: "Start again" loads it.');
            $('restart').hidden = false;
          });
        }
      },
      waiting() {
        if (run !== thisRun) return;
        afterPaint(() => announcer.announce());
      },
      ended(status) {
        if (run !== thisRun) return;
        say(`The program has ended (exit status ${status}).`);
        $('restart').hidden = false;
        afterPaint(() => announcer.announce());
      },
    },
  });
  run = thisRun;
  // The link's keys and presses, given as keys and presses are (they wait
  // with the others until the module is there).
  for (const k of linkTyped) {
    if (k.press) thisRun.press(k.press.row, k.press.col, performance.now());
    else thisRun.key(k.key, k.mods, performance.now());
  }
  thisRun.loading.catch((error) => {
    if (run !== thisRun) return;
    if (view.takePicture()) view.reset();  // no program: not its screen either
    say(`The program could not be loaded: ${error}`);
  });
}

// The picture of the first screen, and a mark once it has been on the
// screen for a frame (as the program's first screen is marked): the frame
// after the one that painted it, when the stage first laid the picture out.
function showPicture() {
  const text = atob(FIRST_SCREEN);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  view.showPicture(bytes);
  const shown = () => {
    if (view.size) performance.mark('tarvo-first-picture');
    else requestAnimationFrame(shown);
  };
  requestAnimationFrame(() => requestAnimationFrame(shown));
}

// The address of the page that opens at this run's screen: the keys it took
// since its start as ?keys= (and ?files=none when the page had it); or an
// Error when they do not fit in a link. notes: what the link cannot say.
function linkTo(thisRun) {
  if (thisRun.record.over) {
    return new Error(`The keys typed since the start are more than ${MOST_KEYS.toLocaleString('en')}, more than a link may hold.`);
  }
  const keys = thisRun.record.toString();
  const bytes = new TextEncoder().encode(keys).length;
  if (bytes > LONGEST_KEYS_TEXT) {
    return new Error(`The keys typed since the start take ${bytes.toLocaleString('en')} bytes, more than a link may hold (4 kB).`);
  }
  const query = [];
  if (params.get('files') === 'none') query.push('files=none');
  if (keys) query.push(`keys=${encodeURIComponent(keys)}`);
  const notes = [];
  const left = thisRun.record.unwritten;
  if (left) notes.push(`${left} ${left === 1 ? 'key' : 'keys'} that a link cannot hold left out`);
  if (userFiles.length) notes.push('it opens with the shipped files');
  return { url: `${location.origin}${location.pathname}${query.length ? `?${query.join('&')}` : ''}`, notes };
}

// "Copy link": the link to the screen where the program is, on the clipboard.
async function copyLink() {
  const link = linkTo(run);
  if (link instanceof Error) {
    say(link.message);
    return;
  }
  const notes = link.notes.length ? ` (${link.notes.join('; ')})` : '';
  try {
    await navigator.clipboard.writeText(link.url);
    say(`Copied a link to this screen${notes}.`);
  } catch {
    say(`The link to this screen${notes}: ${link.url}`);
  }
}

// Runs once the screen handed over last is painted.
function afterPaint(then) {
  requestAnimationFrame(() => (view.painting ? afterPaint(then) : then()));
}

// The user's own files: those with a program file's name and at most 64 MB.
async function useFiles(list) {
  const { taken, refused } = checkFiles(list, knownNames());
  if (refused.length) say(`${refused.join('; ')}. ${taken.length ? 'The others are used.' : 'Nothing was changed.'}`);
  if (!taken.length) return;
  const files = await readFiles(taken);
  userFiles = userFiles.filter((u) => !files.some((f) => f.name.toUpperCase() === u.name.toUpperCase())).concat(files);
  start();
  if (refused.length) thisRunSays(refused);
}

// A notice of refused files stays once the program has started again.
function thisRunSays(refused) {
  const shown = run;
  run.ready.then(() => {
    if (run === shown) say(`${running()} Refused: ${refused.join('; ')}.`);
  });
}

takeKeys({
  getRun: () => run,
  speaker,
  say,
  elements: {
    typing: $('typing'), keybar: $('keybar'), screen: $('screen'), help: $('help'),
    controls: () => [...document.querySelectorAll('#bar button, #bar summary')],
  },
});

takePresses({
  getRun: () => run,
  view,
  elements: { screen: $('screen'), picture: $('picture'), typing: $('typing') },
  wake: () => speaker.wake(),
});

// A control used with the mouse or by touch gives the keys back to the
// program; one used from the keyboard keeps the focus.
for (const id of ['restart', 'copylink', 'load', 'mute']) {
  $(id).addEventListener('click', (e) => {
    if (e.detail > 0) e.currentTarget.blur();
  });
}
$('restart').addEventListener('click', () => start());
$('copylink').addEventListener('click', () => copyLink());
soundToggle($('mute'), speaker);
fileChooser({ button: $('load'), input: $('files'), body: document.body }, useFiles);

window.tarvo = automation(() => run, view, () => {
  const link = linkTo(run);
  return link instanceof Error ? null : link.url;
});
start();
