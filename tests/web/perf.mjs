// Frame cost of the web build in headless Chromium, from the browser's own figures: the time
// spent in each animation-frame callback (performance.now around it) and the renderer's task
// time (DevTools Performance.getMetrics), on the title and the table, idle and busy.
//   node perf.mjs PLAN.json   (a plan written by WebBrowserTest; the page must be served)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const plan = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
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
const waitFor = async (text) => { while (!log.some((l) => l.includes(text))) await sleep(25); };
async function measure(name, seconds, during) {
  const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const m0 = await metric();
  const f0 = await page.evaluate(() => ({ ...window.frameCost }));
  const t0 = Date.now();
  let stop = false;
  const job = during ? during(() => stop) : null;
  await sleep(seconds * 1000);
  stop = true;
  if (job) await job;
  const wall = (Date.now() - t0) / 1000;
  const m1 = await metric();
  const f1 = await page.evaluate(() => ({ ...window.frameCost }));
  const frames = f1.frames - f0.frames;
  console.log(`${name}: frames a second ${(frames / wall).toFixed(1)}, ms in a frame callback ${frames ? ((f1.busy - f0.busy) / frames).toFixed(2) : '0'}, renderer task share ${(100 * (m1.TaskDuration - m0.TaskDuration) / wall).toFixed(1)} %, script share ${(100 * (m1.ScriptDuration - m0.ScriptDuration) / wall).toFixed(1)} %`);
}
const wiggle = (stopped) => (async () => {
  await page.mouse.move(plan.width * 0.1, plan.height * 0.5);
  await page.mouse.down();
  for (let i = 0; !stopped(); ++i) {
    await page.mouse.move(plan.width * (0.1 + 0.4 * Math.abs(Math.sin(i / 20))), plan.height * 0.5);
    await sleep(16);
  }
  await page.mouse.up();
})();
await page.goto(plan.url, { waitUntil: 'load' });
await waitFor('EnterWelcome');
await sleep(3000);
await measure('title idle', 5);
await measure('title busy (a finger dragging)', 5, wiggle);
const press = async (p, line) => { const n = log.length; for (let i = 0; i < 20 && !log.slice(n).some((l) => l.includes(line)); ++i) { await page.mouse.click(p.x, p.y); await sleep(1000); } };
await press(plan.targets.start, 'ExitWelcome');
await press(plan.targets.chapter, 'ThemeSelectLayer scene id = 0');
await press(plan.targets.level, 'CMainGameLayer::init()');
await waitFor('CMainGameLayer::gameStart');
await sleep(3000);
await measure('table idle', 5);
await measure('table busy (a finger dragging)', 5, wiggle);
await browser.close();
fs.rmSync(profileDir, { recursive: true, force: true });
