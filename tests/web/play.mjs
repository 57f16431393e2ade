// Plays the web build in Debian's Chromium, headless, with real pointer or touch events:
// title -> chapter 1 -> level 1, the first cards of its winning line, a screenshot, a reload,
// then the browser's back button and Escape. The points to press come from the game's own
// screens (the C++ test finds them at the same frame size).
//   node play.mjs PLAN.json
// PLAN: {url, width, height, touch, out, targets: {start, chapter, level, cards: [{index, x, y}]}}
// Writes OUT/result.json and the screenshots; exits non-zero with a message on a failure.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const plan = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const out = plan.out;
fs.mkdirSync(out, { recursive: true });
const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'gloamdeck-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profileDir}`,
  '--autoplay-policy=no-user-gesture-required', '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const log = [];
const result = { ok: false, steps: [] };
let page;

function fail(message) {
  throw new Error(message);
}

async function waitForLine(text, seconds, from = 0) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (log.slice(from).some((l) => l.includes(text))) return true;
    await sleep(25);
  }
  return false;
}

async function press(p) {
  if (plan.touch) {
    await page.touchscreen.tap(p.x, p.y);
  } else {
    await page.mouse.click(p.x, p.y);
  }
}

// Presses until the game says the press arrived: a screen may still be fading in.
async function pressUntil(p, line, what) {
  const from = log.length;
  for (let attempt = 0; attempt < 20; ++attempt) {
    await press(p);
    if (await waitForLine(line, 1, from)) {
      result.steps.push(`${what}: "${line}" after ${attempt + 1} press(es)`);
      return;
    }
  }
  fail(`${what}: no "${line}" after 20 presses at ${p.x},${p.y}`);
}

async function open() {
  page = await browser.newPage();
  await page.setViewport({ width: plan.width, height: plan.height, deviceScaleFactor: 1,
    hasTouch: !!plan.touch, isMobile: !!plan.touch });
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.goto(plan.url, { waitUntil: 'load' });
  if (!(await waitForLine('EnterWelcome', 60))) fail('the title screen never came');
}

async function shot(name) {
  const file = path.join(out, name);
  await page.screenshot({ path: file });
  return file;
}

const resources = () => page.evaluate(() => performance.getEntriesByType('resource')
  .map((e) => ({ name: e.name.split('/').pop(), bytes: e.transferSize, body: e.encodedBodySize,
                 end: Math.round(e.responseEnd) })));

async function profileFiles(prefix) {
  const files = await page.evaluate(() => {
    const dir = '/profile/gloamdeck';
    const found = {};
    for (const name of Module.FS.readdir(dir)) {
      if (name.startsWith('profile.db')) found[name] = Array.from(Module.FS.readFile(dir + '/' + name));
    }
    return found;
  });
  const written = [];
  for (const [name, bytes] of Object.entries(files)) {
    const file = path.join(out, prefix + name);
    fs.writeFileSync(file, Buffer.from(bytes));
    written.push(file);
  }
  return written;
}

const browser = await puppeteer.launch({ executablePath: plan.chromium || '/usr/bin/chromium',
  headless: true, args });
try {
  await open();
  result.titleAt = await page.evaluate(() => Math.round(performance.now()));
  result.firstLoad = await resources();
  await sleep(1500); // the title's buttons slide in
  await shot('title.png');

  if (plan.touch) {
    // A second finger is ignored: the first rests on empty sky, the second lifts on Start.
    const client = await page.createCDPSession();
    const sky = { x: 10, y: 10, id: 0 }, start = { x: plan.targets.start.x, y: plan.targets.start.y, id: 1 };
    const from = log.length;
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [sky] });
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [sky, start] });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [sky] });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    if (await waitForLine('ExitWelcome', 1.5, from)) fail('a second finger pressed Start');
    result.steps.push('a second finger on Start was ignored');
  }

  await pressUntil(plan.targets.start, 'ExitWelcome', 'start');
  await pressUntil(plan.targets.chapter, 'ThemeSelectLayer scene id = 0', 'chapter 1');
  await pressUntil(plan.targets.level, 'CMainGameLayer::init()', 'level 1');
  if (!(await waitForLine('CMainGameLayer::gameStart', 30))) fail('level 1 never started');
  await sleep(500);
  await shot('table-dealt.png');
  for (const card of plan.targets.cards) {
    await pressUntil(card, `card index = ${card.index}`, `card ${card.index}`);
    await sleep(900); // the card's flight, and any coin's
  }
  await sleep(1000);
  await shot('table-played.png');
  result.wholeGame = await resources();
  // Everything flushed is in the browser's storage before the reload.
  const saved = await page.waitForFunction(() => {
    const p = Module.gloamdeckProfile;
    return p.requested > 0 && p.saved === p.requested;
  }, { timeout: 10000 }).then(() => true, () => false);
  if (!saved) fail('the profile was not saved in the browser: ' + JSON.stringify(await page.evaluate(() => Module.gloamdeckProfile)));
  result.beforeReload = await profileFiles('before-');

  log.length = 0;
  await page.reload({ waitUntil: 'load' });
  if (!(await waitForLine('EnterWelcome', 60))) fail('the title screen never came back after the reload');
  result.afterReload = await profileFiles('after-');

  // The browser's back button is the back key: the exit prompt shades the screen; Escape
  // while it is open ends the game, and the page says so.
  await sleep(1500);
  await shot('title-reloaded.png');
  await page.goBack();
  await sleep(1200);
  await shot('exit-prompt.png');
  await page.keyboard.press('Escape');
  const ended = await page.waitForFunction(
    () => getComputedStyle(document.getElementById('ended')).display !== 'none',
    { timeout: 10000 }).then(() => true, () => false);
  if (!ended) fail('Escape on the exit prompt did not end the game');
  result.steps.push('back button opened the exit prompt; Escape ended the game');
  result.ok = true;
} catch (e) {
  result.error = e.message;
  try { await shot('failure.png'); } catch {}
} finally {
  result.log = log.slice(-80);
  fs.writeFileSync(path.join(out, 'result.json'), JSON.stringify(result, null, 2));
  await browser.close();
  fs.rmSync(profileDir, { recursive: true, force: true });
}
if (!result.ok) {
  console.error('browser test failed: ' + result.error);
  process.exit(1);
}
console.log('browser test passed: ' + result.steps.join('; '));
