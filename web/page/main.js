// The page around the program: puts the parts together and starts the
// program. Each part is a module of its own: the painter (screen_view.js)
// and the stage it sits on (stage.js), the keys and the key bar (keys.js),
// the sound (sound.js), the files (files.js), what a screen reader hears
// (access.js, screen_text.js), taps and clicks on the screen (pointer.js),
// one run of the module (program.js), window.tarvo (automation.js), and the
// offline copy (offline.js).
import { Announcer } from './access.js';
import { automation } from './automation.js';
import { checkFiles, fileChooser, knownNames, readFiles } from './files.js';
import { takeKeys } from './keys.js';
import { registerWorker, newBuildWaiting } from './offline.js';
import { takePresses } from './pointer.js';
import { Run } from './program.js';
import { ScreenView } from './screen_view.js';
import { Speaker, soundToggle } from './sound.js';
import { Stage, followVisualViewport } from './stage.js';

const $ = (id) => document.getElementById(id);
const params = new URLSearchParams(location.search);

const view = new ScreenView({
  picture: $('picture'), blinking: $('blinking'), cells: $('cells'), cursor: $('cursor'), caret: $('typing'),
});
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
    : 'Keys go to the program and a click chooses an item; F6 moves to the page\'s controls.';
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
  const thisRun = new Run({
    view, speaker, files: userFiles, noFiles: params.get('files') === 'none',
    on: {
      firstScreen() {
        if (run !== thisRun) return;
        if (!thisRun.ended) say(running());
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
  thisRun.loading.catch((error) => {
    if (run === thisRun) say(`The program could not be loaded: ${error}`);
  });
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
for (const id of ['restart', 'load', 'mute']) {
  $(id).addEventListener('click', (e) => {
    if (e.detail > 0) e.currentTarget.blur();
  });
}
$('restart').addEventListener('click', () => start());
soundToggle($('mute'), speaker);
fileChooser({ button: $('load'), input: $('files'), body: document.body }, useFiles);

window.tarvo = automation(() => run, view);
start();
