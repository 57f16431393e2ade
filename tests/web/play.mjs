// Plays the web build in Debian's Chromium, headless, with real pointer or touch events:
// title -> chapter 1 -> level 1, its winning line with screenshots along it, a reload, the
// dealt table again, a resize, then the browser's back button, Escape and the exit prompt's
// Leave. The screens that do
// not move (the chapters, the level list, a table without hints) are left untouched a while and
// must present no frames. The points to press come from the game's own screens (the C++ test
// finds them at the same frame size). A plan may add:
//   measure  the first visit on a fast 4G link with the processor slowed four times: the bytes
//            and time to the title, then all the content's bytes
//   upright  a phone opened held upright: the request to turn it, the game paused under it,
//            then turned to the plan's size and played; full screen asked on the first tap
//   offline  the site installable by Chromium's own report, then the second reload and the
//            table after it without a network
//   chinese  a first screen in Chinese, before the game
//   tablet   the title and the dealt table on a tablet held upright, after the game ended
//   hold     a part held back on its way (Start pressed meanwhile waits for it)
//   node play.mjs PLAN.json
// PLAN: {url, width, height, touch, dpr, out, targets: {start, chapter, level, cards: [{index, x, y}]},
//        measure, upright: {width, height}, offline, chinese, tablet: {width, height, dpr, targets},
//        hold}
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
// What the game could not find, over every page of the session.
const missing = [];
const result = { ok: false, steps: [] };
const dpr = plan.dpr || 1;
let page;
let cdp;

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

async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await page.evaluate(test).catch(() => false)) return;
    await sleep(50);
  }
  fail(`${what} after ${seconds} s`);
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

const viewport = (size, scale = dpr) => page.setViewport({ width: size.width, height: size.height,
  deviceScaleFactor: scale, hasTouch: !!plan.touch, isMobile: !!plan.touch });

function listen(p) {
  p.on('console', (m) => {
    const text = m.text();
    log.push(text);
    if (/FileUtils: file not found|TextureCache::addImage|AudioEngine: .*(not found|cannot load)/.test(text)) {
      missing.push(text);
    }
  });
  p.on('pageerror', (e) => log.push('pageerror: ' + e.message));
}

// The page a player came from, for Back to leave to.
const before = 'data:text/html,<title>before the game</title>';

async function open(size) {
  page = await browser.newPage();
  cdp = await page.createCDPSession();
  await viewport(size);
  listen(page);
  await page.goto(before);
}

// Every request the page made, as the server sent it (headers and body, compressed).
const sent = () => page.evaluate(() => {
  const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
  return entries.map((e) => ({ name: e.name.split('/').pop() || 'index.html', bytes: e.transferSize,
    body: e.decodedBodySize, end: Math.round(e.responseEnd) }));
});
const total = (list) => list.reduce((sum, e) => sum + e.bytes, 0);

// The first visit as a phone on a fast 4G link has it: 9 Mbit/s, 60 ms, the processor slowed
// four times; until the title is up.
async function firstVisit() {
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 60,
    downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await page.goto(plan.url, { waitUntil: 'load' });
  // Waited for by its log line: an evaluation from here counts as a tap, and the sound would
  // start unasked.
  if (!(await waitForLine('EnterWelcome', 120))) fail('the title never came on the slow link');
  const at = await page.evaluate(() => Module.gloamdeckFirstScreen);
  const before = (await sent()).filter((e) => e.end <= at);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0,
    downloadThroughput: -1, uploadThroughput: -1 });
  result.firstScreen = { ms: at, bytes: total(before), requests: before };
}

const frames = () => page.evaluate(() => Module.gloamdeckFrames || null);
const view = () => page.evaluate(() => Module.gloamdeckView || null);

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

// The design area reaches the frame's edges on the axis it fills, and is centred on the other.
async function fills(what, axis) {
  const v = await view();
  if (!v) fail('the page does not say where the game lies');
  const [w, h] = v.frame;
  const [left, top, right, bottom] = v.design;
  const gap = axis === 'height' ? Math.max(top, h - bottom) : Math.max(left, w - right);
  if (gap > 1) fail(`${what}: the game leaves ${gap} px of the ${axis} empty (${JSON.stringify(v)})`);
  result.steps.push(`${what}: the game fills the ${axis} of ${w}x${h}`);
  return v;
}

async function shot(name) {
  const file = path.join(out, name);
  await page.screenshot({ path: file });
  return file;
}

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

// The title in Chinese: its own title part and the cut font, and not the English ones.
async function chineseFirstScreen() {
  const zh = await browser.newPage();
  const before = log.length;
  listen(zh);
  await zh.setViewport({ width: plan.width, height: plan.height });
  await zh.goto(plan.url + '?lang=zh', { waitUntil: 'load' });
  const end = Date.now() + 60000;
  while (Date.now() < end && !(await zh.evaluate(() => Module.gloamdeckFirstScreen !== null))) await sleep(100);
  await sleep(1500);
  await zh.screenshot({ path: path.join(out, 'title-zh.png') });
  const names = await zh.evaluate(() => performance.getEntriesByType('resource')
    .filter((e) => e.responseEnd <= Module.gloamdeckFirstScreen).map((e) => e.name.split('/').pop()));
  await zh.close();
  if (!log.slice(before).some((l) => l.includes('EnterWelcome'))) fail('the Chinese title never came');
  if (!names.includes('title-zh.data') || names.includes('title-en.data')) {
    fail('the Chinese first screen fetched ' + names.join(', ') + ' before its title');
  }
  result.steps.push('the Chinese title came with its own part');
}

// Chromium's own view of the site as an app to install, and its worker in charge of the page.
async function installable() {
  await waitFor('the service worker never took the page', () => !!navigator.serviceWorker.controller, 60);
  const manifest = await cdp.send('Page.getAppManifest');
  const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
  result.installability = { manifestErrors: manifest.errors, errors };
  if (manifest.errors.length || errors.length) {
    fail('not installable: ' + JSON.stringify(result.installability));
  }
  const parsed = JSON.parse(manifest.data);
  if (parsed.orientation !== 'landscape' || !parsed.icons.some((i) => i.purpose === 'maskable')) {
    fail('the manifest is not the game\'s: ' + manifest.data);
  }
  result.steps.push('Chromium finds the site installable; its worker keeps the page');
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

const browser = await puppeteer.launch({ executablePath: plan.chromium || '/usr/bin/chromium',
  headless: true, args });
try {
  if (plan.chinese) await chineseFirstScreen();
  const playing = { width: plan.width, height: plan.height };
  await open(plan.upright || playing);
  let held = null;
  if (plan.hold) {
    await cdp.send('Fetch.enable', { patterns: [{ urlPattern: '*/' + plan.hold + '.data' }] });
    held = new Promise((resolve) => cdp.once('Fetch.requestPaused', (e) => resolve(e.requestId)));
  }
  if (plan.measure) {
    await firstVisit();
  } else {
    await page.goto(plan.url, { waitUntil: 'load' });
  }
  if (!(await waitForLine('EnterWelcome', 60))) fail('the title screen never came');
  if (plan.upright) {
    // Held upright, the phone is asked to turn, and the game waits paused under that.
    await sleep(1500);
    await shot('upright.png');
    const turnShown = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    if (!(await turnShown())) fail('an upright phone was not asked to turn');
    const paused = await frames();
    await sleep(2000);
    if ((await frames()).presented !== paused.presented) fail('the game went on under the request to turn');
    await viewport(playing);
    await sleep(1000);
    if (await turnShown()) fail('the request to turn stayed after the phone was turned');
    if ((await frames()).presented === paused.presented) fail('the game stayed paused after the turn');
    result.steps.push('an upright phone was asked to turn, the game paused until it was');
    await fills('the turned phone', 'height');
  }
  await sleep(1500); // the title's buttons slide in
  await shot('title.png');
  const audio = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext
    ? Module.SDL2.audioContext.state : 'none');
  const silentBefore = await audio();

  if (plan.touch) {
    // A second finger is ignored: the first rests on empty sky, the second lifts on Start.
    const sky = { x: 10, y: 10, id: 0 }, start = { x: plan.targets.start.x, y: plan.targets.start.y, id: 1 };
    const from = log.length;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [sky] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [sky, start] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [sky] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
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

  if (plan.hold) {
    // A press that needs content still on its way waits for it, with a bar, then goes ahead.
    const request = await Promise.race([held, sleep(30000).then(() => null)]);
    if (!request) fail(`"${plan.hold}" was never asked for`);
    log.length = 0;
    await press(plan.targets.start);
    if (!(await waitForLine(`waiting for "${plan.hold}"`, 5))) fail(`Start did not wait for "${plan.hold}"`);
    await sleep(600);
    const bar = await page.evaluate(() => getComputedStyle(document.getElementById('waiting')).display);
    await shot('waiting.png');
    if (bar === 'none') fail('no bar while Start waited');
    if (await waitForLine('ExitWelcome', 1)) fail('Start went ahead without its part');
    await cdp.send('Fetch.continueRequest', { requestId: request });
    await cdp.send('Fetch.disable');
    if (!(await waitForLine('ExitWelcome', 20))) fail(`Start never went ahead once "${plan.hold}" arrived`);
    result.steps.push(`Start waited for "${plan.hold}" with a bar, and went ahead when it came`);
  } else {
    await pressUntil(plan.targets.start, 'ExitWelcome', 'start');
  }
  if (plan.upright) {
    const asked = await page.evaluate(() => Module.gloamdeckLandscape);
    if (!asked.asked) fail('the first tap on a phone did not ask for full screen and landscape');
    result.landscape = asked;
    result.steps.push(`the first tap asked for full screen (${asked.fullscreen}) and landscape (${asked.lock})`);
  }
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
  if (plan.upright) await fills('the table on the turned phone', 'height');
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
  // Everything flushed is in the browser's storage before the reload.
  const saved = await page.waitForFunction(() => {
    const p = Module.gloamdeckProfile;
    return p.requested > 0 && p.saved === p.requested;
  }, { timeout: 10000 }).then(() => true, () => false);
  if (!saved) fail('the profile was not saved in the browser: ' + JSON.stringify(await page.evaluate(() => Module.gloamdeckProfile)));
  result.beforeReload = await profileFiles('before-');
  await waitFor('the content never all arrived', () => Module.gloamdeckContent.arrived.length === Module.gloamdeckContent.pending.length, 60);
  result.allContent = { bytes: total(await sent()), requests: await sent() };
  // The effects come after the title, and the game takes them as they land.
  if (!log.some((l) => /AudioEngine: \d+ effect\(s\) arrived/.test(l))) fail('the sound effects never arrived');

  log.length = 0;
  await page.reload({ waitUntil: 'load' });
  if (!(await waitForLine('EnterWelcome', 60))) fail('the title screen never came back after the reload');
  result.afterReload = await profileFiles('after-');
  if (plan.offline) {
    await installable();
    // From here on without a network: the worker's copy starts the game, and it plays.
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0,
      downloadThroughput: -1, uploadThroughput: -1 });
    log.length = 0;
    await page.reload({ waitUntil: 'load' });
    if (!(await waitForLine('EnterWelcome', 60))) fail('the title never came offline');
    await waitFor('the content never arrived offline', () => Module.gloamdeckContent.arrived.length === Module.gloamdeckContent.pending.length, 30);
    result.afterOffline = await profileFiles('offline-');
    await sleep(1500);
    await shot('offline-title.png');
    result.steps.push('offline, the title came from the worker\'s copy');
  }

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
  if (plan.offline) {
    await shot('offline-table.png');
    result.steps.push('offline, level 1 dealt and played');
  }
  log.length = 0;
  await page.reload({ waitUntil: 'load' });
  if (!(await waitForLine('EnterWelcome', 60))) fail('the title screen never came back after the second reload');

  await sleep(1500);
  await shot('title-reloaded.png');

  // The canvas follows the page: a smaller window, then back.
  const smaller = { width: Math.round(plan.width * 0.75), height: Math.round(plan.height * 0.75) };
  await viewport(smaller);
  await sleep(800);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await shot('title-smaller.png');
  if (canvas[0] !== Math.round(smaller.width * dpr) || canvas[1] !== Math.round(smaller.height * dpr)) {
    fail(`the canvas is ${canvas} in a ${smaller.width}x${smaller.height} page at ${dpr} pixels a point`);
  }
  await viewport(playing);
  await sleep(800);
  result.steps.push('the canvas followed the page to ' + canvas.join('x') + ' and back');
  // The browser's Back is the back key and goes one step back: from the chapters to the title,
  // on the title to the exit prompt, which Escape closes as Back would; only its Leave ends the
  // game, and the next Back then leaves the page.
  await pressUntil(plan.targets.start, 'ExitWelcome', 'start before going back');
  await sleep(1500);
  let from = log.length;
  await page.goBack();
  if (!(await waitForLine('EnterWelcome', 10, from))) fail('Back on the chapter screen did not go back to the title');
  await sleep(1500);
  from = log.length;
  await page.goBack();
  if (!(await waitForLine('back key on the title', 10, from))) fail('Back on the title did not reach the game');
  await sleep(1500);
  await shot('exit-prompt.png');
  from = log.length;
  await page.keyboard.press('Escape');
  if (!(await waitForLine('back key on the prompt', 10, from))) fail('Escape did not close the exit prompt');
  await sleep(800);
  from = log.length;
  await page.goBack();
  if (!(await waitForLine('back key on the title', 10, from))) fail('a second Back on the title did not reach the game');
  await sleep(1500);
  const stillHere = await page.evaluate(() => getComputedStyle(document.getElementById('ended')).display === 'none');
  if (!stillHere) fail('the page ended before Leave');
  await press(plan.targets.leave);
  const ended = await page.waitForFunction(
    () => getComputedStyle(document.getElementById('ended')).display !== 'none',
    { timeout: 10000 }).then(() => true, () => false);
  if (!ended) fail('Leave on the exit prompt did not end the game');
  await sleep(500);
  await page.goBack();
  await sleep(500);
  if (page.url() !== before) fail('Back after Leave did not leave the page: ' + page.url());
  result.steps.push('Back went from the chapters to the title, opened the exit prompt; Escape closed it; Leave ended the game and the next Back left the page');

  if (plan.tablet) {
    // A tablet plays upright: laid out for its own shape, the table across its width.
    const t = plan.tablet;
    await viewport(t, t.dpr);
    log.length = 0;
    await page.goto(plan.url, { waitUntil: 'load' });
    if (!(await waitForLine('EnterWelcome', 60))) fail('the title never came on the tablet');
    await sleep(2000);
    await shot('tablet-title.png');
    await pressUntil(t.targets.start, 'ExitWelcome', 'start on the tablet');
    await pressUntil(t.targets.chapter, 'ThemeSelectLayer scene id = 0', 'chapter 1 on the tablet');
    await pressUntil(t.targets.level, 'CMainGameLayer::init()', 'level 1 on the tablet');
    if (!(await waitForLine('CMainGameLayer::gameStart', 30))) fail('level 1 never started on the tablet');
    await sleep(4000);
    await shot('tablet-table.png');
    await fills('the tablet upright', 'width');
  }
  if (missing.length) fail('the game did not find: ' + missing.join('; '));
  if (plan.measure) {
    fs.writeFileSync(path.join(out, 'figures.txt'), `first screen bytes: ${result.firstScreen.bytes}\n` +
      `first screen ms: ${result.firstScreen.ms}\nall content bytes: ${result.allContent.bytes}\n`);
  }
  result.ok = true;
} catch (e) {
  result.error = e.message;
  try { await shot('failure.png'); } catch {}
} finally {
  result.log = log.slice(-80);
  result.missing = missing;
  fs.writeFileSync(path.join(out, 'result.json'), JSON.stringify(result, null, 2));
  await browser.close();
  fs.rmSync(profileDir, { recursive: true, force: true });
}
if (!result.ok) {
  console.error('browser test failed: ' + result.error);
  process.exit(1);
}
console.log('browser test passed: ' + result.steps.join('; '));
