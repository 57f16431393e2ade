// Frame cost of the web build in headless Chromium, from the browser's own figures: animation
// frames run and frames presented a second, the time spent in each animation-frame callback
// (performance.now around it), the main thread's busy share (DevTools Performance.getMetrics:
// all tasks, and script alone), on the title and the table, idle and busy.
//   node perf.mjs PLAN.json [URL]   (a plan written by WebBrowserTest; the page must be served;
//                                    URL serves another build at the plan's size)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const plan = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const url = process.argv[3] || plan.url;
const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), 'gloamdeck-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profileDir}`, '--enable-unsafe-swiftshader'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
const page = await browser.newPage();
await page.setViewport({ width: plan.width, height: plan.height });
const log = [];
page.on('console', (m) => log.push(m.text()));
await page.evaluateOnNewDocument(() => {
  const raf = window.requestAnimationFrame.bind(window);
  window.frameCost = { frames: 0, busy: 0 };
  window.requestAnimationFrame = (cb) => raf((t) => {
    const start = performance.now();
    cb(t);
    window.frameCost.frames++;
    window.frameCost.busy += performance.now() - start;
  });
});
const cdp = await page.createCDPSession();
await cdp.send('Performance.enable');
const waitFor = async (text, from = 0) => {
  while (!log.slice(from).some((l) => l.includes(text))) await sleep(10);
};
const counters = () => page.evaluate(() => ({
  ...window.frameCost,
  // A build before the count was kept has none.
  presented: window.Module && Module.gloamdeckFrames ? Module.gloamdeckFrames.presented : null,
}));
async function measure(name, seconds, during) {
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metric();
  const f0 = await counters();
  const t0 = Date.now();
  let stop = false;
  const job = during ? during(() => stop) : null;
  await sleep(seconds * 1000);
  stop = true;
  if (job) await job;
  const wall = (Date.now() - t0) / 1000;
  const m1 = await metric();
  const f1 = await counters();
  const frames = f1.frames - f0.frames;
  const presented = f1.presented === null ? 'not counted' : ((f1.presented - f0.presented) / wall).toFixed(1);
  const busy = m1.TaskDuration - m0.TaskDuration;
  console.log(`${name}: animation frames a second ${(frames / wall).toFixed(1)}, ` +
    `presented a second ${presented}, ` +
    `ms in a frame callback ${frames ? ((f1.busy - f0.busy) / frames).toFixed(2) : '-'}, ` +
    `main thread ms an animation frame ${frames ? (1000 * busy / frames).toFixed(1) : '-'}, ` +
    `main thread busy ${(100 * busy / wall).toFixed(1)} %, ` +
    `script ${(100 * (m1.ScriptDuration - m0.ScriptDuration) / wall).toFixed(1)} %`);
}
const drag = (stopped) => (async () => {
  await page.mouse.move(plan.width * 0.1, plan.height * 0.5);
  await page.mouse.down();
  for (let i = 0; !stopped(); ++i) {
    await page.mouse.move(plan.width * (0.1 + 0.4 * Math.abs(Math.sin(i / 20))), plan.height * 0.5);
    await sleep(16);
  }
  await page.mouse.up();
})();
// Level 1's winning line, a move every 0.7 s: cards flying, sparks, coins.
const play = (stopped) => (async () => {
  for (const move of plan.targets.cards) {
    if (stopped()) break;
    await page.mouse.click(move.x, move.y);
    await sleep(700);
  }
})();
const press = async (p, line) => {
  const n = log.length;
  for (let i = 0; i < 20 && !log.slice(n).some((l) => l.includes(line)); ++i) {
    await page.mouse.click(p.x, p.y);
    await sleep(1000);
  }
};
console.log(`page: ${url} at ${plan.width} x ${plan.height}`);
await page.goto(url, { waitUntil: 'load' });
await waitFor('EnterWelcome');
await measure('title busy (its buttons sliding in)', 1.5);
await sleep(1500);
await measure('title idle', 5);
await measure('title, a finger dragging over it', 5, drag);
await press(plan.targets.start, 'ExitWelcome');
await press(plan.targets.chapter, 'ThemeSelectLayer scene id = 0');
await sleep(1500);
await measure('level list idle', 5);
const opened = log.length;
await press(plan.targets.level, 'CMainGameLayer::init()');
await waitFor('CMainGameLayer::gameStart', opened);
await measure('table busy (the deal)', 2);
await sleep(3000);
await measure('table idle', 5);
await measure('table busy (playing the winning line)', 6, play);
await sleep(2000);
await measure('table, a finger dragging over it', 5, drag);
await browser.close();
fs.rmSync(profileDir, { recursive: true, force: true });
