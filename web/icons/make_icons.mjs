// Draws the page's icons (a blue PC text screen: a double frame, rows of
// text and the cursor, in the palette's colours) as PNG files beside this
// script: node web/icons/make_icons.mjs. The maskable one keeps its
// drawing inside the middle 80 %, as launchers cut the rest away.
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const colour = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
const BLUE = colour('#0000aa');
const GREY = colour('#aaaaaa');
const CYAN = colour('#55ffff');
const YELLOW = colour('#ffff55');

function draw(size, inset) {
  const px = new Uint8Array(size * size * 3);
  const fill = (x0, y0, x1, y1, c) => {
    for (let y = Math.round(y0 * size); y < Math.round(y1 * size); y++) {
      for (let x = Math.round(x0 * size); x < Math.round(x1 * size); x++) px.set(c, (y * size + x) * 3);
    }
  };
  fill(0, 0, 1, 1, BLUE);
  const a = inset;
  const b = 1 - inset;
  const t = (b - a) / 40;  // a stroke
  // The double frame.
  for (const d of [0, 2.5 * t]) {
    fill(a + d, a + d, b - d, a + d + t, GREY);
    fill(a + d, b - d - t, b - d, b - d, GREY);
    fill(a + d, a + d, a + d + t, b - d, GREY);
    fill(b - d - t, a + d, b - d, b - d, GREY);
  }
  // Three rows of text and the cursor after the last.
  const left = a + 8 * t;
  const rowH = 3 * t;
  [[0.75, CYAN], [0.55, CYAN], [0.35, CYAN]].forEach(([w, c], i) => {
    const y = a + 9 * t + i * 8 * t;
    fill(left, y, left + w * (b - a - 16 * t), y + rowH, c);
  });
  const y = a + 9 * t + 2 * 8 * t;
  const cx = left + 0.35 * (b - a - 16 * t) + 2 * t;
  fill(cx, y + rowH - t, cx + 3 * t, y + rowH + t * 0.5, YELLOW);
  return px;
}

function crc32(bytes) {
  let c = ~0;
  for (const byte of bytes) {
    c ^= byte;
    for (let k = 0; k < 8; k++) c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}

function png(size, px) {
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    Buffer.from(data).copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
  const rows = Buffer.alloc(size * (1 + size * 3));
  for (let y = 0; y < size; y++) Buffer.from(px.subarray(y * size * 3, (y + 1) * size * 3)).copy(rows, y * (1 + size * 3) + 1);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const here = new URL('.', import.meta.url).pathname;
for (const [name, size, inset] of [['icon-192.png', 192, 0.1], ['icon-512.png', 512, 0.1], ['icon-maskable-512.png', 512, 0.2]]) {
  writeFileSync(`${here}${name}`, png(size, draw(size, inset)));
}
