// Debian's chromium, headless, through puppeteer-core (which brings no browser of its own).
'use strict';
const puppeteer = require('puppeteer-core');

const executable = process.env.FARM_CHROMIUM || '/usr/bin/chromium';

// `extraArgs`: more switches (a fake microphone, for the recorder).
function launch(extraArgs = []) {
  return puppeteer.launch({
    executablePath: executable,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required', '--no-first-run', '--disable-gpu-sandbox', ...extraArgs],
  });
}

// A page in a window of its own: a tab behind another is hidden, and its frames stop.
async function newWindow(browser) {
  const cdp = await browser.target().createCDPSession();
  const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank', newWindow: true });
  const target = await browser.waitForTarget((t) => t._targetId === targetId);
  await cdp.detach();
  return target.page();
}

// A page of the build, with its console kept; resolves once farmchorus.ready has. `window`: in
// a window of its own, beside the others, rather than a tab.
async function openBook(browser, url, { width = 1024, height = 768, window = false } = {}) {
  const page = window ? await newWindow(browser) : await browser.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push('pageerror: ' + e.message));
  await page.setViewport({ width, height });
  await page.goto(url);
  await page.waitForFunction(() => Boolean(window.farmchorus), { timeout: 60000 });
  await page.evaluate(() => window.farmchorus.ready);
  return { page, consoleLines };
}

// Serves `webDir` (and `extra` files, by URL path), launches the browser, runs fn({server,
// browser}) and closes both whatever happens.
async function withBrowser(webDir, extra, fn) {
  const { serve } = require('./server');
  const server = await serve(webDir, extra);
  const browser = await launch();
  try {
    return await fn({ server, browser });
  } finally {
    await browser.close();
    await server.close();
  }
}

// The page's uncaught errors, from the console lines openBook keeps.
const pageErrors = (consoleLines) => consoleLines.filter((l) => l.startsWith('pageerror'));

module.exports = { launch, openBook, withBrowser, pageErrors, executable };
