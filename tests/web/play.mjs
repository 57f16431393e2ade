// Plays the web build in Debian's Chromium, headless, with real pointer or touch events:
// title -> chapter 1 -> level 1, its winning line with screenshots along it, a reload, the
// dealt table again, a resize, then the browser's back button and Escape. The screens that do
// not move (the chapters, the level list, a table without hints) are left untouched a while and
// must present no frames. The points to press come from the game's own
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
  // Sound as a browser has it: the audio may start only with the player's first press.
  '--autoplay-policy=document-user-activation-required', '--enable-unsafe-swiftshader'];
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

// A loaded machine's Chromium now and then refuses an input call ("Internal error"): it is
// sent again, a few times, before the test gives up.
async function press(p) {
  for (let attempt = 1; ; ++attempt) {
    try {
      if (plan.touch) {
        await page.touchscreen.tap(p.x, p.y);
      } else {
        await page.mouse.click(p.x, p.y);
      }
      return;
    } catch (e) {
      if (attempt === 5) throw e;
      result.steps.push(`press at ${p.x},${p.y} refused (${e.message}); sent again`);
      await sleep(200);
    }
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

const frames = () => page.evaluate(() => Module.gloamdeckFrames || null);

// An untouched screen presents no frames: the loop asks for none until input or a timer. What
// was still moving settles first (up to 10 s: a loaded machine's frames are slow), then 3 s of
// looking at it must present nothing.
async function untouched(what) {
  let last = await frames();
  if (!last) fail('the page does not count its frames');
  const give = Date.now() + 10000;
  for (let quiet = Date.now(); Date.now() - quiet < 500 && Date.now() < give;) {
    await sleep(100);
    const now = await frames();
    if (now.presented !== last.presented) quiet = Date.now();
    last = now;
  }
  await sleep(3000);
  const after = await frames();
  if (after.presented !== last.presented) {
    fail(`${what}: ${after.presented - last.presented} frames presented in 3 s untouched`);
  }
  result.steps.push(`${what}: nothing presented in 3 s untouched (${after.callbacks - last.callbacks} animation frames run)`);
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

// Stopped from outside (the test's time limit): leave what was seen for the report.
process.on('SIGTERM', () => {
  result.error = 'stopped from outside; the last lines the page logged are kept';
  result.log = log.slice(-80);
  fs.writeFileSync(path.join(out, 'result.json'), JSON.stringify(result, null, 2));
  try { browser.process().kill('SIGKILL'); } catch {}
  fs.rmSync(profileDir, { recursive: true, force: true });
  process.exit(1);
});

let browser;
browser = await puppeteer.launch({ executablePath: plan.chromium || '/usr/bin/chromium',
  headless: true, args });
try {
  await open();
  result.titleAt = await page.evaluate(() => Math.round(performance.now()));
  result.firstLoad = await resources();
  await sleep(1500); // the title's buttons slide in
  await shot('title.png');
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext
    ? Module.SDL2.audioContext.state : 'none');
  const silentBefore = await audio();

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

  // A second page of the game waits for this one instead of playing the same profile.
  const second = await browser.newPage();
  await second.goto(plan.url, { waitUntil: 'load' });
  await sleep(2000);
  const secondSays = await second.evaluate(() => document.getElementById('status').textContent);
  const secondStarted = await second.evaluate(() => typeof Module.calledRun !== 'undefined' && !!Module.calledRun);
  await second.close();
  if (secondStarted || !secondSays.includes('already open')) {
    fail('a second page started the game too: ' + secondSays);
  }
  result.steps.push('a second page said the game is open in another tab');

  await pressUntil(plan.targets.start, 'ExitWelcome', 'start');
  // Resuming is asynchronous: a loaded machine can take a while to report it running.
  let soundAfter = await audio();
  for (let waited = 0; soundAfter !== 'running' && waited < 5000; waited += 250) {
    await sleep(250);
    soundAfter = await audio();
  }
  if (silentBefore !== 'suspended' || soundAfter !== 'running') {
    fail(`the audio was ${silentBefore} before the first press and ${soundAfter} after it`);
  }
  result.steps.push('the audio started with the first press');
  await untouched('the chapter screen');
  await pressUntil(plan.targets.chapter, 'ThemeSelectLayer scene id = 0', 'chapter 1');
  await untouched('the level list');
  await pressUntil(plan.targets.level, 'CMainGameLayer::init()', 'level 1');
  const opened = Date.now();
  if (!(await waitForLine('CMainGameLayer::gameStart', 30))) fail('level 1 never started');
  // Shot when the desktop's tour shoots its dealt table, the start banner gone.
  await sleep(Math.max(0, opened + 4500 - Date.now()));
  await shot('table-dealt.png');
  // Level 1's winning line: a card until the game says it was touched, a draw from the deck
  // once (the table never drops a touch); the table is shot after the plays before the first
  // draw, and the result screen after the last move.
  let shotPlays = false;
  for (const move of plan.targets.cards) {
    if (move.index < 0) {
      if (!shotPlays) {
        await sleep(600);
        await shot('table-played.png');
        shotPlays = true;
      }
      await press(move);
      await sleep(700);
      continue;
    }
    await pressUntil(move, `card index = ${move.index}`, `card ${move.index}`);
    await sleep(1000); // the card's flight, and any coin's
  }
  result.steps.push(`played level 1's line of ${plan.targets.cards.length} moves`);
  if (!(await waitForLine('showGameScore', 20))) fail('level 1 did not end after its winning line');
  await sleep(8000); // the result screen and its reward
  await shot('result.png');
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

  // A player who has won a level sees no hints, so the dealt table is still: it presents
  // nothing while only its hint timer wakes the loop, and it still plays after that sleep.
  await sleep(1500);
  await pressUntil(plan.targets.start, 'ExitWelcome', 'start after the reload');
  await pressUntil(plan.targets.chapter, 'ThemeSelectLayer scene id = 0', 'chapter 1 after the reload');
  await pressUntil(plan.targets.level, 'CMainGameLayer::init()', 'level 1 after the reload');
  if (!(await waitForLine('CMainGameLayer::gameStart', 30))) fail('level 1 never started after the reload');
  await untouched('the dealt table of a player who has won');
  const asleep = await frames();
  for (const move of plan.targets.cards) {
    if (move.index < 0) {
      await press(move);
      await sleep(700);
      continue;
    }
    await pressUntil(move, `card index = ${move.index}`, `card ${move.index} after the table slept`);
    break;
  }
  await sleep(600);
  if ((await frames()).presented === asleep.presented) fail('nothing was drawn when a card was played after the table slept');
  log.length = 0;
  await page.reload({ waitUntil: 'load' });
  if (!(await waitForLine('EnterWelcome', 60))) fail('the title screen never came back after the second reload');

  // The browser's back button is the back key: the exit prompt shades the screen; Escape
  // while it is open ends the game, and the page says so.
  await sleep(1500);
  await shot('title-reloaded.png');

  // The canvas follows the page: a smaller window, then back.
  const smaller = { width: Math.round(plan.width * 0.75), height: Math.round(plan.height * 0.75) };
  await page.setViewport({ ...smaller, deviceScaleFactor: 1, hasTouch: !!plan.touch, isMobile: !!plan.touch });
  await sleep(800);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await shot('title-smaller.png');
  if (canvas[0] !== smaller.width || canvas[1] !== smaller.height) {
    fail(`the canvas is ${canvas} in a ${smaller.width}x${smaller.height} page`);
  }
  await page.setViewport({ width: plan.width, height: plan.height, deviceScaleFactor: 1,
    hasTouch: !!plan.touch, isMobile: !!plan.touch });
  await sleep(800);
  result.steps.push('the canvas followed the page to ' + canvas.join('x') + ' and back');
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
