// The web build in headless Chromium: a replay through the splash, home, the picker, a letter
// scene and the next one, read back from the page's trace; a drawn frame; and a setting that
// outlives a reload.   usage: node browser_test.js [WEB_FOLDER]
'use strict';
const assert = require('assert/strict');
const path = require('path');
const { after, before, test } = require('node:test');
const { launch, distinctColours } = require('./chromium');
const { serve } = require('./static_server');

const WEB = path.resolve(process.argv[2] || path.join(__dirname, '../../out/web'));
const TRACE_TIMEOUT_MS = 180000;
let server, browser;

before(async () => {
  server = await serve(WEB, __dirname);
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

async function openPage(context, query) {
  const page = await context.newPage();
  await page.setViewport({ width: 960, height: 640 });
  page.on('pageerror', (error) => console.error('page error: ' + error.message));
  await page.goto(server.url + 'index.html' + query);
  return page;
}

// Plays a script to its end and returns its trace events.
async function replay(page) {
  const trace = await page.waitForSelector('#letterbloom-trace', { timeout: TRACE_TIMEOUT_MS });
  const failed = await trace.evaluate((pre) => pre.hasAttribute('data-error'));
  const text = await trace.evaluate((pre) => pre.textContent);
  assert.equal(failed, false, text);
  return text.trim().split('\n').map((line) => JSON.parse(line));
}

test('a replay plays through to the next letter and the page gets its trace', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, '?replay=replay/web_tour.txt&seed=7');
  const events = await replay(page);
  const scenes = events.filter((e) => e.ev === 'scene').map((e) => e.name);
  assert.deepEqual(scenes, ['SplashScene', 'firstScene', 'letterScene', 'Ball', 'Car']);
  const spoken = events.filter((e) => e.ev === 'effect' && e.op === 'play' && /letter_b/i.test(e.path));
  assert.ok(spoken.length > 0, 'the B scene speaks its letter');
  assert.ok(events.every((e, i) => i === 0 || e.t >= events[i - 1].t), 'simulated time runs forward');

  const colours = distinctColours(await page.screenshot({ type: 'png' }));
  assert.ok(colours > 64, `the C scene is drawn (${colours} colours on the screen)`);
  await context.close();
});

test('a script from another site is refused, and bad replay options are reported', async () => {
  const context = await browser.createBrowserContext();
  for (const [query, message] of [
    ['?replay=' + encodeURIComponent('http://192.0.2.1/evil.txt'), 'cannot read the script'],
    ['?replay=replay/web_tour.txt&seed=x', 'seed'],
    ['?replay=replay/web_tour.txt&start=Nothing', 'there is no scene called Nothing'],
  ]) {
    const page = await openPage(context, query);
    const trace = await page.waitForSelector('#letterbloom-trace', { timeout: TRACE_TIMEOUT_MS });
    assert.equal(await trace.evaluate((pre) => pre.hasAttribute('data-error')), true);
    assert.match(await trace.evaluate((pre) => pre.textContent), new RegExp(message));
    await page.close();
  }
  await context.close();
});

test('a letter chosen in one visit is still stored after a reload', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, '?replay=replay/web_tour.txt&seed=7');
  const events = await replay(page);
  const chosen = events.filter((e) => e.ev === 'store' && e.key === 'currentAlphabet').map((e) => e.value);
  assert.deepEqual(chosen, [2, 3], 'B from the picker, then C from the next button');
  await page.waitForFunction(() => Module.sprigStorage && !Module.sprigStorage.saving);

  // The second visit plays, and so only reads the store; the letter must come from IndexedDB.
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => window.letterbloomFirstFrame !== undefined, { timeout: TRACE_TIMEOUT_MS });
  const stored = await page.evaluate(() => {
    const folder = '/settings';
    const name = Module.FS.readdir(folder).find((n) => n.endsWith('.xml'));
    return name ? Module.FS.readFile(folder + '/' + name, { encoding: 'utf8' }) : '';
  });
  assert.match(stored, /key="currentAlphabet" type="int" value="3"/);
  await context.close();
});

test('after one visit the game starts again with the network gone', async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, '');
  await page.waitForFunction(() => window.letterbloomFirstFrame !== undefined, { timeout: TRACE_TIMEOUT_MS });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForFunction(() => window.letterbloomFirstFrame !== undefined, { timeout: TRACE_TIMEOUT_MS });
  const colours = distinctColours(await page.screenshot({ type: 'png' }));
  assert.ok(colours > 64, `the splash is drawn offline (${colours} colours)`);
  await context.close();
});
