// The browser build played in headless Chromium, as a phone's player would: real touch events
// on the served page, the verdict read from the page, the progress kept across a reload.
//
//   TURNERY_SITE     the browser build's site/ folder (default build/web/site)
//   TURNERY_DESKTOP  the desktop game, for the replay check against its headless run
//   TURNERY_SHOTS    where screenshots go (default /tmp/web-shots)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { serve } from '../serve.mjs';
import {
  frames, gameState, gameState as gameStateOf, launch, playGesture, replayStrokes, strokeCentre,
  tapButton, waitForGame,
} from './browser.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.TURNERY_SITE || join(root, 'build/web/site');
const shots = process.env.TURNERY_SHOTS || '/tmp/web-shots';
const levelReplay = join(root, 'assets/Replays/level.replay');
// A phone-like screen: portrait, two device pixels per CSS pixel, touch.
const phone = { width: 360, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true };

let server;
let url;
let chromium;

before(async () => {
  assert.ok(existsSync(join(site, 'turnery.wasm')), `no browser build in ${site}`);
  mkdirSync(shots, { recursive: true });
  ({ server, url } = await serve(site));
  chromium = await launch();
});

after(async () => {
  if (chromium) await chromium.close();
  if (server) server.close();
});

// A page in a browser context of its own: its own IndexedDB, so each test starts with no
// saved progress.
async function freshPage() {
  const context = await chromium.browser.createBrowserContext();
  return context.newPage();
}

async function openPage(viewport, query = '') {
  const page = await freshPage();
  const errors = [];
  const logs = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    logs.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.setViewport(viewport);
  await page.goto(url + query);
  return { page, errors, logs };
}

/** Waits until a console line of the page matches `pattern`. */
async function waitForLog(page, logs, pattern, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!logs.some((line) => pattern.test(line))) {
    if (Date.now() > end) throw new Error(`no console line matched ${pattern}: ${logs.slice(-5)}`);
    await frames(page, 1);
  }
}

const started = Date.now();
const stage = (what) => console.log(`${((Date.now() - started) / 1000).toFixed(1)} s: ${what}`);

test('home, play, a level by touch to its verdict, home again, and the progress after a reload', async () => {
  const { page, errors, logs } = await openPage(phone);
  stage('page opened');
  const home = await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  const timing = await page.evaluate(() => ({ loaded: turnery.loadedAt, first: turnery.firstFrameAt }));
  console.log(`first frame ${(timing.first - timing.loaded).toFixed(0)} ms after the files ` +
              `loaded (${timing.first.toFixed(0)} ms after the navigation)`);
  assert.equal(home.width, phone.width * phone.deviceScaleFactor, 'canvas at the pixel ratio');
  assert.equal(home.height, phone.height * phone.deviceScaleFactor);
  await page.screenshot({ path: join(shots, 'home.png') });

  await tapButton(page, 'StartButton');
  const menu = await waitForGame(page, (s) => s.buttons.PlayButton);
  assert.equal(menu.texts['Menu/Level'], 'Level 1');
  await tapButton(page, 'PlayButton');
  const first = await waitForGame(page, (s) => s.scene === 1 && s.state === 'TurningState');
  assert.equal(first.level, 1);

  const [carve, paint] = replayStrokes(levelReplay);
  assert.ok(carve && paint, 'level.replay holds a carving and a painting stroke');

  await tapButton(page, 'ChiselButtons/1');
  await playGesture(page, carve, phone);
  const carved = await waitForGame(page, (s) => s.cuts > 0);
  assert.ok(carved.vertices > 4, `the touches carved the profile (${carved.vertices} vertices)`);
  await page.screenshot({ path: join(shots, 'carving.png') });
  stage('carved');

  await tapButton(page, 'NextButton');
  await waitForGame(page, (s) => s.state === 'ColorPaintingState');
  stage('colour painting');
  await tapButton(page, 'ColorButtons/3');
  await playGesture(page, paint, phone);
  await tapButton(page, 'NextButton');
  await waitForGame(page, (s) => s.state === 'DecalPaintingState');
  stage('decal painting');
  // The gallery opens the browser's own picker; the picked file goes through the game's
  // picture loader, which refuses a file that is no picture and takes a PNG as the decal.
  const pickThroughGallery = async (file) => {
    const [chooser] = await Promise.all([
      page.waitForFileChooser({ timeout: 30000 }),
      tapButton(page, 'DecalButtons/Gallery'),
    ]);
    assert.equal(chooser.isMultiple(), false);
    await chooser.accept([file]);
  };
  const picture = join(shots, 'picked-fixture.png');
  await page.screenshot({ path: picture, clip: { x: 150, y: 200, width: 40, height: 30 } });
  const notPicture = join(shots, 'not-a-picture.png');
  writeFileSync(notPicture, 'plain text, not a PNG\n');
  await pickThroughGallery(notPicture);
  await waitForLog(page, logs, /konumundaki resimden bir texture oluşturulamadı/);
  await pickThroughGallery(picture);
  const picks = () => logs.filter((l) => /Seçilen resmin konumu: \/picked\/picked\.png/.test(l));
  for (let tries = 0; picks().length < 2; ++tries) {
    assert.ok(tries < 600, 'the second pick reached the loader');
    await frames(page, 1);
  }
  await frames(page, 5);
  assert.equal(logs.filter((l) => /oluşturulamadı/.test(l)).length, 1, 'the PNG was taken');
  await playGesture(page, strokeCentre(paint), phone);
  await tapButton(page, 'NextButton');

  const judged = await waitForGame(page, (s) => s.passed !== undefined, 90000);
  assert.equal(judged.passed, true, `level 1 carved along the replay passes (${judged.accuracy})`);
  // The panel counts the accuracy up to the measured one, then shows its verdict.
  const percent = Math.round(judged.accuracy * 100);
  const counted = await waitForGame(page, new Function('s',
    `const m = /(\\d+)%/.exec(s.shownAccuracy || ''); return m && Math.abs(Number(m[1]) - ${percent}) <= 1;`));
  // The verdict lands with the count's last step: the play flow's own, a pass never "TRY AGAIN".
  await page.waitForFunction(() => Boolean(document.querySelector('#status').dataset.verdict));
  const verdict = await page.$eval('#status', (e) => e.dataset.verdict);
  console.log(`verdict shown "${verdict}", ${counted.shownAccuracy}, money ${judged.money}`);
  assert.equal(verdict, percent > 50 ? 'COMPLETE' : 'GOOD');
  await page.screenshot({ path: join(shots, 'evaluation.png') });
  stage('evaluation');

  // The record went to IndexedDB after the frame that wrote it.
  await page.waitForFunction(() => {
    const s = Module.turneryStorage;
    return s.saved > 0 && !s.busy && !s.pending;
  });
  assert.equal(await page.evaluate(() => Module.turneryStorage.failed), 0);

  await tapButton(page, 'NextButton');  // "Next level": back home
  const back = await waitForGame(page, (s) => s.scene === 0 && s.texts['Menu/Level']);
  assert.equal(back.texts['Menu/Level'], 'Level 2');

  await page.reload();
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  await tapButton(page, 'StartButton');
  const reloaded = await waitForGame(page, (s) => s.texts['Menu/Level']);
  stage('reloaded');
  assert.equal(reloaded.texts['Menu/Level'], 'Level 2', 'the next level after the reload');
  assert.equal(reloaded.level, 2);
  assert.equal(reloaded.money, judged.money, 'the money after the reload');
  await page.screenshot({ path: join(shots, 'home-after-reload.png') });

  // The level menu's records live in the preferences store: level 1 won, level 2 open.
  await tapButton(page, 'LevelsButtonSlot');
  const levelMenu = await waitForGame(page, (s) => s.menu && s.menu.levels.length >= 2);
  const [one, two] = levelMenu.menu.levels;
  console.log(`level menu after the reload: ${JSON.stringify([one, two])}`);
  assert.equal(one.won, true, 'level 1 won');
  assert.equal(two.locked, false, 'level 2 open');
  await page.screenshot({ path: join(shots, 'level-menu-after-reload.png') });
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});

/** Plays the level shown by touch: carves along `carve` with the second chisel, paints, moves
 * through the decals, and returns the judged state once the panel has counted up. */
async function playLevelByTouch(page, carve, paint) {
  await waitForGame(page, (s) => s.scene === 1 && s.state === 'TurningState');
  await tapButton(page, 'ChiselButtons/1');
  await playGesture(page, carve, phone);
  await waitForGame(page, (s) => s.cuts > 0);
  await tapButton(page, 'NextButton');
  await waitForGame(page, (s) => s.state === 'ColorPaintingState');
  await tapButton(page, 'ColorButtons/2');
  await playGesture(page, paint, phone);
  await tapButton(page, 'NextButton');
  await waitForGame(page, (s) => s.state === 'DecalPaintingState');
  await tapButton(page, 'NextButton');
  return waitForGame(page, (s) => s.passed !== undefined && s.buttons.NextButton &&
                                  s.buttons.NextButton.interactable, 90000);
}

test('from a fresh start two passes, the shop by touch, a wood bought and a level played in it', async () => {
  const { page, errors } = await openPage(phone);
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  await tapButton(page, 'StartButton');
  await tapButton(page, 'PlayButton');
  const [carve, paint] = replayStrokes(levelReplay);
  const first = await playLevelByTouch(page, carve, paint);
  assert.equal(first.passed, true, `level 1 passes (${first.accuracy})`);
  assert.equal(first.wood, 'Pine', 'the first level is played in the free wood');
  await tapButton(page, 'NextButton');
  await waitForGame(page, (s) => s.scene === 0 && s.texts['Menu/Level'] === 'Level 2');
  stage('shop test: first pass');

  // More passes: level 1 again from the level menu, which pays again, until the money covers
  // the cheapest wood (its price is on its card in the shop).
  const shopPrice = async () => {
    await tapButton(page, 'ShopButton');
    const shown = await waitForGame(page, (s) => s.scene === 3 && s.texts.ShopMoney);
    const price = Number(shown.texts['ShopItem/wood/Maple/Status'].replace(/[$,]/g, ''));
    await tapButton(page, 'ShopHome');
    await waitForGame(page, (s) => s.scene === 0 && s.buttons.LevelsButtonSlot);
    return price;
  };
  const maplePrice = await shopPrice();
  let earned = first.money;
  for (let passes = 1; passes < 2 || earned < maplePrice; ++passes) {
    assert.ok(passes < 5, `five passes of level 1 earn ${earned}, short of ${maplePrice}`);
    await tapButton(page, 'LevelsButtonSlot');
    await waitForGame(page, (s) => s.menu && s.menu.levels.length >= 2);
    await tapButton(page, 'Level1');
    const again = await playLevelByTouch(page, carve, paint);
    assert.equal(again.passed, true, `level 1 again passes (${again.accuracy})`);
    assert.ok(again.money > earned, 'the pass paid');
    earned = again.money;
    await tapButton(page, 'NextButton');
    await waitForGame(page, (s) => s.scene === 0 && s.buttons.ShopButton);
    stage(`shop test: pass ${passes + 1}, money ${earned}`);
  }

  // The shop: the cheapest wood for sale, asked once, bought, the money counted down.
  await tapButton(page, 'ShopButton');
  const shop = await waitForGame(page, (s) => s.scene === 3 && s.texts.ShopMoney);
  const card = 'ShopItem/wood/Maple';
  const price = Number(shop.texts[`${card}/Status`].replace(/[$,]/g, ''));
  assert.ok(price > 0 && price <= earned, `Maple at ${price} is affordable with ${earned}`);
  await tapButton(page, card);
  const asked = await waitForGame(page, (s) => s.buttons['ShopConfirm/Buy']);
  assert.equal(asked.texts['ShopConfirm/Text'], `Buy Maple for $${price.toLocaleString('en-US')}?`);
  await tapButton(page, 'ShopConfirm/Buy');
  const after = `$${(earned - price).toLocaleString('en-US')}`;
  await waitForGame(page, new Function('s', `return s.texts.ShopMoney === ${JSON.stringify(after)} &&
    s.texts[${JSON.stringify(card + '/Status')}] === 'Owned';`));
  await page.screenshot({ path: join(shots, 'shop.png') });
  await tapButton(page, card);
  await waitForGame(page, new Function('s',
    `return s.texts[${JSON.stringify(card + '/Status')}] === 'Equipped';`));
  assert.equal((await gameStateOf(page)).money, earned - price, 'the record paid the price');
  stage('shop test: bought');

  // Home, Play: the next level in the bought wood.
  await tapButton(page, 'ShopHome');
  await tapButton(page, 'PlayButton');
  const inMaple = await waitForGame(page, (s) => s.scene === 1 && s.state === 'TurningState');
  assert.equal(inMaple.wood, 'Maple');
  assert.equal(inMaple.level, 2);
  await tapButton(page, 'ChiselButtons/0');
  await playGesture(page, carve, phone);
  await waitForGame(page, (s) => s.cuts > 0);
  await page.screenshot({ path: join(shots, 'carving-in-maple.png') });
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});

// The frame before the replay's last press: level.replay's last press leaves the evaluation.
function beforeLastPress(file) {
  const lines = readFileSync(join(root, 'assets/Replays', file), 'utf8').trim().split('\n');
  return lines.findLastIndex((line) => line.includes('"Began"'));  // frames before that one
}

// Each replay plays the same in the page (fixed frame time, 540x960) as in the headless desktop
// run: the profile's size, the cuts and, for a whole level from the home screen, the accuracy,
// the judgement and the money at its evaluation.
const replays = [
  { file: 'carve.replay', args: ['--play'], query: '&play', compare: ['frames', 'vertices', 'cuts'] },
  {
    file: 'level.replay', frames: beforeLastPress('level.replay'),
    compare: ['frames', 'vertices', 'cuts', 'state', 'accuracy', 'passed', 'money'],
  },
];
for (const replay of replays) {
  test(`${replay.file} in the page carves the same profile as the headless desktop run`, async (t) => {
    const desktop = process.env.TURNERY_DESKTOP;
    if (!desktop) {
      t.skip('TURNERY_DESKTOP is not set');
      return;
    }
    const data = mkdtempSync(join(tmpdir(), 'turnery-desktop-'));
    const frames = replay.frames ? ['--frames', String(replay.frames)] : [];
    const expected = JSON.parse(execFileSync(desktop, [
      '--headless', ...(replay.args || []), ...frames, '--size', '540x960', '--replay',
      join(root, 'assets/Replays', replay.file), '--summary'],
    { encoding: 'utf8', env: { ...process.env, TURNERY_DATA_DIR: data } }).trim());
    rmSync(data, { recursive: true, force: true });
    const { page, errors } = await openPage({ width: 540, height: 960, deviceScaleFactor: 1 },
      `?replay=${replay.file}${replay.query || ''}${replay.frames ? '&frames=' + replay.frames : ''}`);
    const done = await waitForGame(page, (s) => s.finished, 240000);
    const pick = (summary) => Object.fromEntries(replay.compare.map((k) => [k, summary[k]]));
    console.log(`${replay.file}: page ${JSON.stringify(pick(done))}, desktop ${JSON.stringify(pick(expected))}`);
    assert.ok(expected.vertices > 4, 'the replay carves');
    assert.deepEqual(pick(done), pick(expected));
    assert.deepEqual(errors, []);
    await page.browserContext().close();
  });
}

// A generated level is drawn from its number alone: the page must draw exactly the points the
// desktop draws, or the same level would be a different piece in the browser.
test('a generated level has the same target points in the page as on the desktop', async (t) => {
  const desktop = process.env.TURNERY_DESKTOP;
  if (!desktop) {
    t.skip('TURNERY_DESKTOP is not set');
    return;
  }
  const level = 1000;
  const data = mkdtempSync(join(tmpdir(), 'turnery-desktop-'));
  const expected = JSON.parse(execFileSync(desktop, [
    '--headless', '--level', String(level), '--frames', '2', '--size', '540x960', '--summary'],
  { encoding: 'utf8', env: { ...process.env, TURNERY_DATA_DIR: data } }).trim());
  rmSync(data, { recursive: true, force: true });
  const { page, errors } = await openPage({ width: 540, height: 960, deviceScaleFactor: 1 },
    `?level=${level}`);
  // The predicate runs in the page, where only its own text is known.
  const shown = await waitForGame(page, new Function('s',
    `return s.level === ${level} && Array.isArray(s.target);`));
  assert.ok(expected.target.length > 20, 'the desktop reports the generated target');
  assert.deepEqual(shown.target, expected.target);
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});

test('without WebGL 2 the page says so instead of starting', async () => {
  const page = await freshPage();
  await page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await page.goto(url);
  const message = await page.$eval('#failure', (e) => (e.classList.contains('hidden') ? '' : e.textContent));
  assert.match(message, /needs WebGL 2/);
  assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game is not loaded');
  await page.browserContext().close();
});

test('the canvas follows rotation, and the game pauses while the page is hidden', async () => {
  const { page, errors } = await openPage(phone);
  await waitForGame(page, (s) => s.frame > 0 && s.width === 720 && s.height === 1280);
  await page.setViewport({ ...phone, width: 640, height: 360 });  // turned to landscape
  await waitForGame(page, (s) => s.width === 1280 && s.height === 720);
  await page.setViewport(phone);
  await waitForGame(page, (s) => s.width === 720 && s.height === 1280);

  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const framesOver = async (ms) => {
    const start = await page.evaluate(() => turnery.frame);
    await new Promise((done) => setTimeout(done, ms));
    return (await page.evaluate(() => turnery.frame)) - start;
  };
  await setHidden(true);
  await frames(page, 0);
  await new Promise((done) => setTimeout(done, 100));  // a frame already under way ends
  assert.equal(await framesOver(700), 0, 'no frames while hidden');
  await setHidden(false);
  assert.ok((await framesOver(700)) > 0, 'frames again once shown');
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});

test('a write that the browser\'s storage refuses is reported on the page', async () => {
  const page = await freshPage();
  await page.evaluateOnNewDocument(() => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('no room left (test)', 'QuotaExceededError');
    };
  });
  await page.setViewport(phone);
  await page.goto(url + '?level=2');  // writes the player record at once
  await page.waitForFunction(() => window.Module && Module.turneryStorage &&
                             Module.turneryStorage.failed > 0, { timeout: 60000 });
  const notice = await page.$eval('#notice', (e) => (e.classList.contains('hidden') ? '' : e.textContent));
  assert.match(notice, /could not be saved/);
  assert.match(notice, /no room left/);
  await page.browserContext().close();
});

test('the page\'s files stay within 2 MB compressed', () => {
  let raw = 0;
  let compressed = 0;
  const lines = [];
  for (const name of readdirSync(site).sort()) {
    const bytes = readFileSync(join(site, name));
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    compressed += gzipped;
    lines.push(`${name} ${bytes.length} raw, ${gzipped} gzip`);
  }
  console.log(`${lines.join('; ')}; in all ${raw} raw, ${compressed} gzip`);
  assert.ok(compressed <= 2 * 1024 * 1024, `${compressed} bytes compressed`);
});

test('fingers keep their ids and, with the mouse and its wheel, reach the game in pixels from the lower-left corner', async () => {
  const { page, errors } = await openPage(phone);
  await waitForGame(page, (s) => s.scene === 0 && s.frame > 0);
  const dpr = phone.deviceScaleFactor;
  const pixel = (x, y) => ({ x: x * dpr, y: (phone.height - y) * dpr });
  const near = (touch, point) => Math.abs(touch.x - point.x) <= 1 && Math.abs(touch.y - point.y) <= 1;

  const first = await page.touchscreen.touchStart(60, 100);
  const second = await page.touchscreen.touchStart(250, 500);
  const down = await waitForGame(page, (s) => s.touches.length === 2);
  const ids = down.touches.map((t) => t.id).sort();
  assert.deepEqual(ids, [0, 1]);
  const byId = (s, id) => s.touches.find((t) => t.id === id);
  assert.ok(near(byId(down, 0), pixel(60, 100)), JSON.stringify(down.touches));
  assert.ok(near(byId(down, 1), pixel(250, 500)), JSON.stringify(down.touches));

  await first.end();  // the second finger keeps its id while the first lifts
  await second.move(200, 400);
  const moved = await waitForGame(page, (s) => s.touches.length === 1 &&
                                  Math.abs(s.touches[0].x - 400) <= 1);
  assert.equal(moved.touches[0].id, 1);
  assert.ok(near(moved.touches[0], pixel(200, 400)), JSON.stringify(moved.touches));
  await second.end();
  await waitForGame(page, (s) => s.touches.length === 0);

  await page.mouse.move(30, 40);
  await page.mouse.down();
  const mouse = await waitForGame(page, (s) => s.touches.length === 1);
  assert.equal(mouse.touches[0].id, 0, 'the mouse is finger 0');
  assert.ok(near(mouse.touches[0], pixel(30, 40)), JSON.stringify(mouse.touches));
  await page.mouse.up();
  await waitForGame(page, (s) => s.touches.length === 0);

  // Towards the user; browsers differ in the pixels of a notch, so only the direction counts.
  await page.mouse.wheel({ deltaY: 100 });
  const scrolls = await (await page.waitForFunction(() => window.turnery.lastScrolls)).jsonValue();
  assert.equal(scrolls.length, 1);
  assert.ok(near(scrolls[0], pixel(30, 40)), JSON.stringify(scrolls));
  assert.equal(scrolls[0].dx, 0);
  assert.ok(scrolls[0].dy < 0, 'content moves down: the game\'s y points away');
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});

test('a loading bar fills while the files download, and goes once the game shows', async () => {
  const page = await freshPage();
  await page.setViewport(phone);
  // About 1.5 MB a second, so that the download takes a couple of seconds.
  await page.emulateNetworkConditions({ download: 1.5e6, upload: 1e6, latency: 20 });
  const widths = [];
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  while (!(await page.evaluate(() => window.turnery && window.turnery.firstFrameAt))) {
    widths.push(await page.$eval('#bar-fill', (e) => parseFloat(e.style.width) || 0));
    await new Promise((done) => setTimeout(done, 100));
  }
  const between = widths.filter((w) => w > 0 && w < 100);
  assert.ok(between.length >= 3, `the bar filled in steps: ${widths.join(' ')}`);
  assert.deepEqual([...between].sort((a, b) => a - b), between, 'it only grows');
  assert.ok(await page.$eval('#loading', (e) => e.classList.contains('hidden')));
  await page.browserContext().close();
});

test('the showroom by touch: a kept piece turned, zoomed and exported, each export a download', async () => {
  // A level played by its replay keeps its piece in the browser's storage.
  const { page, errors } = await openPage(phone, '?replay=level.replay');
  // In waits shorter than the browser's protocol timeout (120 s), however long the level takes.
  for (const deadline = Date.now() + 400000; ;) {
    try {
      await waitForGame(page, (s) => s.finished, 60000);
      break;
    } catch (error) {
      if (Date.now() > deadline || (await page.evaluate(() => document.getElementById('status').dataset.failure))) {
        throw error;
      }
    }
  }
  await page.waitForFunction(() => {
    const s = Module.turneryStorage;
    return s.saved > 0 && !s.busy && !s.pending;
  });
  stage('showroom: a level kept');

  // Downloads of this page's browser context land in a folder of the test's, and say so.
  const downloads = mkdtempSync(join(tmpdir(), 'turnery-downloads-'));
  const cdp = await chromium.browser.target().createCDPSession();
  const begun = [];
  const completed = [];
  cdp.on('Browser.downloadWillBegin', (event) => begun.push(event));
  cdp.on('Browser.downloadProgress', (event) => {
    if (event.state === 'completed') completed.push(event);
  });
  await cdp.send('Browser.setDownloadBehavior', {
    behavior: 'allowAndName', downloadPath: downloads,
    browserContextId: page.browserContext().id, eventsEnabled: true,
  });

  // The same context, so the same storage: the page afresh, played by touch.
  await page.goto(url);
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  await tapButton(page, 'StartButton');
  await tapButton(page, 'ShowroomButton');
  const shelves = await waitForGame(page, (s) => s.showroom && s.buttons.Card0);
  assert.equal(shelves.showroom.pieces, 1, 'the kept piece stands on the shelves');
  await frames(page, 5);  // its picture drawn on the card
  await page.screenshot({ path: join(shots, 'showroom.png') });
  await tapButton(page, 'Card0');
  const opened = await waitForGame(page, (s) => s.showroom.selected === 0);
  assert.equal(opened.showroom.turn, 0);

  // One finger a quarter of the width across: a quarter turn.
  const y = phone.height * 0.5;
  const finger = await page.touchscreen.touchStart(100, y);
  await frames(page, 1);
  for (let i = 1; i <= 9; ++i) {
    await finger.move(100 + 10 * i, y);
    await frames(page, 1);
  }
  await finger.end();
  const turned = await waitForGame(page, (s) => s.touches.length === 0);
  assert.ok(Math.abs(turned.showroom.turn - 90) < 3, `turned ${turned.showroom.turn}°, not 90°`);

  // Two fingers spreading: closer.
  const left = await page.touchscreen.touchStart(150, y);
  const right = await page.touchscreen.touchStart(210, y);
  await frames(page, 2);
  for (let i = 1; i <= 6; ++i) {
    await left.move(150 - 5 * i, y);
    await right.move(210 + 5 * i, y);
    await frames(page, 1);
  }
  await left.end();
  await right.end();
  const pinched = await waitForGame(page, (s) => s.touches.length === 0);
  assert.ok(pinched.showroom.distance < 0.8 * opened.showroom.distance,
    `pinched to ${pinched.showroom.distance} from ${opened.showroom.distance}`);
  // The wheel towards the user: farther again.
  await page.mouse.move(180, y);
  await page.mouse.wheel({ deltaY: 100 });
  await waitForGame(page, new Function('s', `return s.showroom.distance > ${pinched.showroom.distance};`));
  await page.screenshot({ path: join(shots, 'showroom-orbit.png') });
  stage('showroom: turned and zoomed');

  await tapButton(page, 'ExportPicture');
  await tapButton(page, 'ExportStl');
  const noticed = await waitForGame(page, (s) => s.showroom.notice.startsWith('Downloading'));
  assert.equal(noticed.showroom.notice, 'Downloading piece-000001.stl');
  const end = Date.now() + 30000;
  while (completed.length < 2 && Date.now() < end) await frames(page, 5);
  assert.deepEqual(begun.map((d) => d.suggestedFilename).sort(), ['piece-000001.png', 'piece-000001.stl']);
  assert.equal(completed.length, 2, 'both downloads completed');
  for (const download of begun) {
    const bytes = readFileSync(join(downloads, download.guid));
    if (download.suggestedFilename.endsWith('.png')) {
      assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
      assert.equal(bytes.readUInt32BE(16), 1080);
    } else {
      assert.equal(bytes.length, 84 + 50 * bytes.readUInt32LE(80), 'a whole binary STL');
    }
  }
  stage('showroom: exported');
  await cdp.detach();
  rmSync(downloads, { recursive: true, force: true });
});

test('the sound starts on the first touch and rests while the page is hidden; pulses come at most every 80 ms', async () => {
  const page = await freshPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // A phone that vibrates: the page's pulses are recorded instead.
  await page.evaluateOnNewDocument(() => {
    window.pulses = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (ms) => { window.pulses.push({ at: performance.now(), ms }); return true; },
    });
  });
  await page.setViewport(phone);
  await page.goto(url);
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.SettingsGear && s.audio === 'suspended');
  await new Promise((done) => setTimeout(done, 300));
  assert.equal((await gameState(page)).audio, 'suspended', 'no sound before the first touch');
  assert.deepEqual(await page.evaluate(() => window.pulses), []);

  await tapButton(page, 'SettingsGear');
  await waitForGame(page, (s) => s.audio === 'running' && s.buttons['Settings/Done']);
  const pressed = await page.evaluate(() => window.pulses.length);
  assert.equal(pressed, 1, 'the press on the gear pulses once');

  // A burst of pulses asked for at once gives one; 40 ms on none, 80 ms on the next one. The
  // page's clock is held still for this, so a slow machine cannot blur it.
  const paced = await page.evaluate(() => {
    const realNow = performance.now.bind(performance);
    let now = realNow() + 1000;
    performance.now = () => now;
    window.pulses = [];
    for (let i = 0; i < 10; ++i) Module.turneryVibrate(12);
    const burst = window.pulses.length;
    now += 40;
    Module.turneryVibrate(12);
    const soon = window.pulses.length;
    now += 40;
    Module.turneryVibrate(12);
    const later = window.pulses.length;
    performance.now = realNow;
    return { burst, soon, later };
  });
  assert.deepEqual(paced, { burst: 1, soon: 1, later: 2 });

  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const audioState = () => page.evaluate(() => ['none', 'suspended', 'running', 'closed'][Module.turneryAudioFrame()]);
  const waitForAudio = async (want) => {
    const end = Date.now() + 10000;
    while ((await audioState()) !== want) {
      if (Date.now() > end) throw new Error(`the page's audio stayed ${await audioState()}, not ${want}`);
      await new Promise((done) => setTimeout(done, 50));
    }
  };
  await setHidden(true);
  await waitForAudio('suspended');
  await setHidden(false);
  await waitForAudio('running');
  await waitForGame(page, (s) => s.audio === 'running');
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});
