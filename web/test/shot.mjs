// Takes the page's picture for the README: Chromium at 1280 by 800, the
// PRESSURE screen after 2 atm, as docs/screenshots/web-page.png shows it.
//   web/test/run shot WORK_DIR OUT.png
import { launch, openPage, serve, settle, typeScript } from './support.mjs';

const out = process.argv[2];
const server = await serve();
const browser = await launch({ width: 1280, height: 800 });
try {
  const page = await openPage(browser, server.url);
  await typeScript(page, 'x x x 1 <Right*2> <Enter> <Up> <Enter> 2 <Enter>');
  await settle(page);
  await page.screenshot({ path: out });
} finally {
  await browser.close();
  await server.close();
}
