// The book keeps its shape on phones and tablets, in Debian's headless chromium with touch: on a
// phone held sideways (844 x 390) and upright (390 x 844) at three device pixels per CSS pixel,
// and on a tablet (1024 x 768) at two, the picture drawn is 4:3 within 1 %, framed in the frame
// colour; a finger's tap on PLAY where the framed picture shows it turns to page_2; an upright
// phone shows the sign asking to turn it, above the picture, and the others do not.
//
// Usage: node screens.js [--web DIR] [--native FARMCHORUS]. Exits 1 when a check fails.
// FARM_WEB_SHOTS=DIR keeps a screenshot of each screen there.
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { webDir, native, check, finish } = require('./lib/report');
const { withBrowser, pageErrors } = require('./lib/browser');
const { read } = require('./lib/png_compare');

const kFrame = [62, 92, 58];  // the renderer's frame colour (render/tree/canvas_fit.h)
const screens = [
  { name: 'phone landscape', width: 844, height: 390, deviceScaleFactor: 3 },
  { name: 'phone portrait', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: 'tablet', width: 1024, height: 768, deviceScaleFactor: 2 },
];

// PLAY's place on page_1, from the native book's state (canvas units).
function playLabel() {
  const r = spawnSync(native, ['--headless', '--script', '-'], { input: 'wait 1500\nstate\n', encoding: 'utf8',
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  const lines = r.stdout.trim().split('\n');
  return JSON.parse(lines[lines.length - 1]).view.find((v) => v.name === 'PLAY_label');
}

// The box of the screenshot's pixels that are not the frame colour (device pixels).
function drawnBox(png) {
  const framed = (i) => kFrame.every((c, k) => Math.abs(png.data[4 * i + k] - c) <= 3);
  let x0 = png.width, y0 = png.height, x1 = -1, y1 = -1;
  for (let y = 0; y < png.height; y++) {
    for (let x = 0; x < png.width; x++) {
      if (framed(y * png.width + x)) continue;
      x0 = Math.min(x0, x); x1 = Math.max(x1, x);
      y0 = Math.min(y0, y); y1 = Math.max(y1, y);
    }
  }
  return { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
}

async function main() {
  const play = playLabel();
  await withBrowser(webDir, new Map(), async ({ server, browser }) => {
    for (const screen of screens) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
      await page.setViewport({ ...screen, hasTouch: true, isMobile: true });
      await page.goto(server.url + '?language=en');
      await page.waitForFunction(() => window.farmchorusPage && window.farmchorusPage.started &&
        !document.getElementById('play').disabled, { timeout: 60000 });
      const button = await page.$eval('#play', (b) => { const r = b.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; });
      await page.touchscreen.tap(...button);
      await page.waitForFunction(() => document.getElementById('cover').hidden &&
        window.farmchorusPage.trace.some((l) => l.includes('"scene":"page_1"') && l.includes('"show.did"')), { timeout: 30000 });
      await page.evaluate(() => new Promise((r) => setTimeout(r, 1500)));  // page_1 comes up and settles

      // The sign sits in the frame above the picture; it is left out of the picture's box.
      const sign = await page.$eval('#turn', (t) => ({ shown: getComputedStyle(t).display !== 'none', bottom: t.getBoundingClientRect().bottom }));
      await page.$eval('#turn', (t) => { t.style.visibility = 'hidden'; });
      const png = await page.screenshot({ type: 'png' });
      await page.$eval('#turn', (t) => { t.style.visibility = ''; });
      if (process.env.FARM_WEB_SHOTS) {
        fs.writeFileSync(path.join(process.env.FARM_WEB_SHOTS, `screen_${screen.width}x${screen.height}.png`),
          await page.screenshot({ type: 'png' }));
      }
      const box = drawnBox(read(png));
      const aspect = box.w / box.h;
      check(Math.abs(aspect / (4 / 3) - 1) <= 0.01, `${screen.name}: the picture is 4:3`,
        `${box.w} x ${box.h} device pixels at ${box.x},${box.y}, ${aspect.toFixed(4)}`);
      const scale = Math.min(screen.width / 2048, screen.height / 1536);
      check(Math.abs(box.w - 2048 * scale * screen.deviceScaleFactor) <= 2, `${screen.name}: the picture fills the screen's ${screen.width > screen.height * 4 / 3 ? 'height' : 'width'}`);
      const upright = screen.height > screen.width;
      check(sign.shown === upright && (!upright || sign.bottom * screen.deviceScaleFactor <= box.y + 1),
        `${screen.name}: the sign to turn the phone ${upright ? 'shows above the picture' : 'stays hidden'}`, JSON.stringify(sign));

      // A finger on PLAY where the framed picture shows it.
      const left = (screen.width - 2048 * scale) / 2, top = (screen.height - 1536 * scale) / 2;
      await page.touchscreen.tap(left + play.x * scale, top + play.y * scale);
      const turned = await page.waitForFunction(() => window.farmchorusPage.trace.some((l) => l.includes('"scene":"page_2"') &&
        l.includes('"show.did"')), { timeout: 15000 }).then(() => true, () => false);
      check(turned, `${screen.name}: a tap on PLAY turns to page_2`);
      check(pageErrors(lines).length === 0, `${screen.name}: no errors in the page`, pageErrors(lines).join('; '));
      await context.close();
    }
  });
}

finish(main);
