// Lighthouse 12.2.3 on the page as the folder is served by `python3 -m
// http.server` (HTTP/1.0, no compression), mobile, default settings, in the
// system's Chromium: the report's categories. The tests check the
// accessibility, best-practices and SEO scores; bench/run prints the
// performance score and its figures.
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { chromiumPath, freePort, siteDir } from './support.mjs';

const here = new URL('.', import.meta.url).pathname;
const cli = join(here, '..', 'node_modules', '.bin', 'lighthouse');

// Serves the folder with Python's server until close() is called.
async function pythonServer(dir = siteDir) {
  const port = await freePort();
  const child = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', dir], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try {
      await fetch(url);
      break;
    } catch {
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  return { url, close: () => child.kill() };
}

// One Lighthouse run: {categories: {id: score}, audits} of the report.
export async function lighthouse() {
  const server = await pythonServer();
  const out = mkdtempSync(join(tmpdir(), 'tarvo-lighthouse-'));
  const profile = join(out, 'profile');
  try {
    const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    await promisify(execFile)(cli, [server.url, '--quiet', '--output=json', `--output-path=${join(out, 'report.json')}`,
      `--chrome-flags=${flags.join(' ')}`], { env: { ...process.env, CHROME_PATH: chromiumPath() }, timeout: 240000 });
    const report = JSON.parse(readFileSync(join(out, 'report.json'), 'utf8'));
    const categories = Object.fromEntries(Object.entries(report.categories).map(([id, c]) => [id, c.score]));
    return { categories, audits: report.audits, report };
  } finally {
    server.close();
    rmSync(out, { recursive: true, force: true });
  }
}
