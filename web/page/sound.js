// The sounds: the page plays the tones the program gives it (pitch, when,
// how long) as square waves like the PC speaker's; it knows no sound of its own.

// The page's memory of the mute toggle; a browser that keeps no storage for it forgets it.
const remembered = {
  get(key) {
    try { return localStorage.getItem(key); } catch { return null; }
  },
  set(key, value) {
    try { localStorage.setItem(key, value); } catch { /* not kept */ }
  },
};

export class Speaker {
  constructor() {
    this.context = null;
    this.muted = remembered.get('tarvo-muted') === '1';
    this.lastStart = 0;
    this.lastStop = 0;
  }

  // Browsers let a page make sound only after a gesture: the first key starts it.
  wake() {
    if (this.muted) return;
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
    }
    if (this.context.state === 'suspended') this.context.resume();
  }

  // One tone; delay counts from the start of the sound's first tone, so the
  // tones of one sound follow without a gap. The program has waited for the
  // tone before on its own clock; the audio clock moves in steps, so a tone
  // is also kept from starting before the last ends.
  tone(hz, delay, seconds) {
    if (this.muted || !this.context) return;
    const ctx = this.context;
    const start = delay > 0 ? this.lastStart + delay : Math.max(ctx.currentTime, this.lastStop);
    if (delay === 0) this.lastStart = start;
    this.lastStop = start + seconds;
    const osc = ctx.createOscillator();
    const gain = ctx.createGain();
    osc.type = 'square';
    osc.frequency.value = hz;
    gain.gain.value = 0.06;
    osc.connect(gain).connect(ctx.destination);
    osc.start(start);
    osc.stop(start + seconds);
  }

  setMuted(muted) {
    this.muted = muted;
    remembered.set('tarvo-muted', muted ? '1' : '0');
    if (muted && this.context) this.context.suspend();
    if (!muted) this.wake();
  }
}

// The "Sound" toggle under the screen.
export function soundToggle(button, speaker) {
  const showState = () => {
    button.textContent = speaker.muted ? 'Sound: off' : 'Sound: on';
    button.setAttribute('aria-pressed', speaker.muted ? 'true' : 'false');
  };
  button.addEventListener('click', () => {
    speaker.setMuted(!speaker.muted);
    showState();
  });
  showState();
}
