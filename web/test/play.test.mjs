// The browser build played in headless Chromium, as a phone's player would: real touch events
// on the served page, the verdict read from the page, the progress kept across a reload.
//
//   TURNERY_SITE     the browser build's site/ folder (default build/web/site)
//   TURNERY_DESKTOP  the desktop game, for the replay check against its headless run
//   TURNERY_SHOTS    where screenshots go (default /tmp/web-shots)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  appendFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync,
  statSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { countBytes, serve } from '../serve.mjs';
import {
  frames, gameState, gameState as gameStateOf, launch, playGesture, replayStrokes, strokeCentre,
  tapButton, waitForGame,
} from './browser.mjs';
import {
  describe, fontCharacters, frameThreadTimes, frameTraceCategories, percentile, spread,
  timeFrameCallbacks,
} from './phone.mjs';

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
    `const m = /(\\d+(?:\\.\\d+)?)%/.exec(s.shownAccuracy || ''); return m && Math.abs(Number(m[1]) - ${percent}) <= 1;`));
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

// The lathe's camera on a 9:16 screen (the replays' 540 x 960): scene units on the lathe plane to
// screen pixels from the lower-left corner (as assets/Replays/make_carve_replay.py maps them).
const LATHE_SCREEN = [540, 960];
const LATHE_CAMERA_Y = -27;
const LATHE_HALF_H = 336 * Math.tan((18 * Math.PI) / 180);
const LATHE_HALF_W = (LATHE_HALF_H * LATHE_SCREEN[0]) / LATHE_SCREEN[1];
function latheToScreen(x, y) {
  return {
    x: ((x / LATHE_HALF_W + 1) / 2) * LATHE_SCREEN[0],
    y: (((y - LATHE_CAMERA_Y) / LATHE_HALF_H + 1) / 2) * LATHE_SCREEN[1],
  };
}

/**
 * A carving stroke along a level's target (its points [x, radius] from the page's status): the
 * chisel, waiting under the piece at (0, -42), goes out to the left end, in to `depth` units
 * outside the target, along it to the right end and out again, in steps the chisel follows in
 * contact (as make_menu_replay.py carves level 1). The chisel follows the finger's movement,
 * so the stroke may start anywhere below the wood.
 */
function carveAlongTarget(target, depth = 2) {
  const radiusAt = (x) => {
    if (x <= target[0][0]) return target[0][1];
    for (let i = 1; i < target.length; ++i) {
      const [x0, r0] = target[i - 1];
      const [x1, r1] = target[i];
      if (x <= x1) return x1 > x0 ? r0 + ((x - x0) / (x1 - x0)) * (r1 - r0) : r1;
    }
    return target[target.length - 1][1];
  };
  const points = [{ x: 0, y: -42 }];
  const moveTo = (x, y, step) => {
    const from = points[points.length - 1];
    const n = Math.max(1, Math.ceil(Math.hypot(x - from.x, y - from.y) / step));
    for (let i = 1; i <= n; ++i) {
      points.push({ x: from.x + ((x - from.x) * i) / n, y: from.y + ((y - from.y) * i) / n });
    }
  };
  const left = -47;
  const right = 47;
  moveTo(left, -42, 3);
  moveTo(left, -(radiusAt(left) + depth), 0.9);
  for (let x = left; x <= right; x += 0.6) moveTo(x, -(radiusAt(x) + depth), 0.6);
  moveTo(right, -(radiusAt(right) + depth), 0.6);
  moveTo(right, -42, 3);
  return { screen: LATHE_SCREEN, points: points.map((p) => latheToScreen(p.x, p.y)) };
}

test('from a fresh start two levels passed, the shop by touch, a wood bought and the next level passed in it', async () => {
  const { page, errors } = await openPage(phone);
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  await tapButton(page, 'StartButton');
  await tapButton(page, 'PlayButton');
  const [, paint] = replayStrokes(levelReplay);
  // The level shown, carved along its own target: passed, in the wood expected, paid.
  const passLevel = async (level, wood, moneyBefore) => {
    const shown = await waitForGame(page, (s) => s.scene === 1 && s.state === 'TurningState' &&
                                                 Array.isArray(s.target) && s.target.length > 1);
    assert.equal(shown.level, level);
    assert.equal(shown.wood, wood, `level ${level} is played in ${wood}`);
    const judged = await playLevelByTouch(page, carveAlongTarget(shown.target), paint);
    assert.equal(judged.passed, true, `level ${level} passes (${judged.accuracy})`);
    assert.ok(judged.money > moneyBefore, `the pass of level ${level} paid (${judged.money})`);
    stage(`shop test: level ${level} passed in ${wood} at ${judged.accuracy}, money ${judged.money}`);
    return judged;
  };
  const backHomeOn = async (level) => {
    await tapButton(page, 'NextButton');  // "Next level": back home
    await waitForGame(page, new Function('s',
      `return s.scene === 0 && s.texts['Menu/Level'] === 'Level ${level}' && s.buttons.ShopButton;`));
  };
  const first = await passLevel(1, 'Pine', 0);
  await backHomeOn(2);
  await tapButton(page, 'PlayButton');
  const second = await passLevel(2, 'Pine', first.money);
  await backHomeOn(3);
  const earned = second.money;

  // The shop: the cheapest wood for sale, asked once, bought, the money counted down.
  await tapButton(page, 'ShopButton');
  const shop = await waitForGame(page, (s) => s.scene === 4 && s.texts.ShopMoney);
  const card = 'ShopItem/wood/Maple';
  const price = Number(shop.texts[`${card}/Status`].replace(/[$,]/g, ''));
  const assetPrice = JSON.parse(readFileSync(join(root, 'assets/Woods/Maple.json'), 'utf8')).price;
  assert.equal(price, assetPrice, 'the card shows the asset\'s price');
  assert.ok(price > 0 && price <= earned, `Maple at ${price} is affordable with ${earned} after two levels`);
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
  stage('shop test: Maple bought and equipped');

  // Home, Play: the next level in the bought wood, carved and passed.
  await tapButton(page, 'ShopHome');
  await tapButton(page, 'PlayButton');
  const third = await passLevel(3, 'Maple', earned - price);
  await page.screenshot({ path: join(shots, 'evaluation-in-maple.png') });
  await backHomeOn(4);
  assert.equal((await gameStateOf(page)).money, third.money, 'the money after the third pass');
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
  // A tablet plays in both orientations (a phone turned sideways is held: see below).
  const tablet = { width: 820, height: 1180, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
  const { page, errors } = await openPage(tablet);
  await waitForGame(page, (s) => s.frame > 0 && s.width === 820 && s.height === 1180);
  await page.setViewport({ ...tablet, width: 1180, height: 820 });  // turned to landscape
  await waitForGame(page, (s) => s.width === 1180 && s.height === 820);
  await page.setViewport(tablet);
  await waitForGame(page, (s) => s.width === 820 && s.height === 1180);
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
  // The server's compressed copies (NAME.gz, NAME.br) are the same files again.
  for (const name of readdirSync(site).filter((n) => !/\.(gz|br)$/.test(n)).sort()) {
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
  // About 300 KB a second, so that the download (about 0.6 MB compressed) takes a couple of
  // seconds.
  await page.emulateNetworkConditions({ download: 3e5, upload: 1e6, latency: 20 });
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

// ---- The phone's page: installing, offline play, bytes moved, a level kept, landscape,
// ---- frame times and the fonts' characters.

// The phone page the frame figures are taken on: 390 × 844 CSS pixels at 3 device pixels each.
const bigPhone = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

/** Marks the page hidden (or shown) as a phone's browser does when another app comes up. */
function setPageHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', {
      configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

/** Waits until the data folder's writes so far are in IndexedDB. */
async function storageSettled(page, savedBefore = 0) {
  await page.waitForFunction((n) => {
    const s = Module.turneryStorage;
    return s.saved > n && !s.busy && !s.pending;
  }, { timeout: 30000 }, savedBefore);
}

/** Home, Start, Play, the first chisel and the carving stroke of level.replay. */
async function carveLevelOne(page, viewport) {
  await tapButton(page, 'StartButton');
  await tapButton(page, 'PlayButton');
  await waitForGame(page, (s) => s.scene === 1 && s.state === 'TurningState');
  await tapButton(page, 'ChiselButtons/1');
  const [carve] = replayStrokes(levelReplay);
  await playGesture(page, carve, viewport);
  return waitForGame(page, (s) => s.cuts > 0);
}

test('the page installs: manifest icons drawn at their sizes, an apple-touch-icon, a service worker in charge', async () => {
  const { page, errors } = await openPage(phone);
  await waitForGame(page, (s) => s.scene === 0 && s.frame > 0);
  const manifest = JSON.parse(readFileSync(join(site, 'manifest.webmanifest'), 'utf8'));
  const pngSize = (file) => {
    const bytes = readFileSync(join(site, file));
    assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', `${file} is a PNG`);
    return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
  };
  const sizes = manifest.icons.map((icon) => {
    const [w, h] = pngSize(icon.src);
    assert.equal(`${w}x${h}`, icon.sizes, `${icon.src} is as large as the manifest says`);
    assert.equal(icon.type, 'image/png');
    return icon.sizes;
  });
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
  const touchIcon = await page.$eval('link[rel="apple-touch-icon"]', (e) => e.getAttribute('href'));
  assert.deepEqual(pngSize(touchIcon), [180, 180]);
  // The icon is a picture, not a flat square: its pixels hold many colours.
  const icon = readFileSync(join(site, 'icon-192.png'));
  assert.ok(icon.length > 4000, `${icon.length} bytes`);

  // The worker registers, activates and takes the page.
  const worker = await (await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller && registration.active &&
      { state: registration.active.state, script: registration.active.scriptURL };
  }, { timeout: 30000 })).jsonValue();
  assert.equal(worker.state, 'activated');
  assert.match(worker.script, /service-worker\.js$/);
  assert.equal(await page.evaluate(() => window.turnery.worker), 'registered');
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});

test('after one visit the page plays offline, and a new build replaces the old cache', async () => {
  // A copy of the site on a server of its own, which this test stops and starts.
  const copy = mkdtempSync(join(tmpdir(), 'turnery-site-'));
  cpSync(site, copy, { recursive: true, preserveTimestamps: true });
  let own = await serve(copy);
  const port = own.server.address().port;
  const page = await freshPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(phone);
  await page.goto(own.url);
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 });
  const first = await page.evaluate(() => self.turneryBuild.version);
  const cachesNow = () => page.evaluate(async () => (await caches.keys()).sort());
  assert.deepEqual(await cachesNow(), [`turnery-${first}`]);

  await own.server.closeNow();  // no network from here on
  await page.reload();
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  const carved = await carveLevelOne(page, phone);
  assert.ok(carved.vertices > 4, 'offline, the level carves');
  stage('played offline');

  // A new build on the same address: its worker takes over and the old cache goes.
  appendFileSync(join(copy, 'turnery-page.js'), '\n// a later build\n');
  execFileSync(process.execPath, [join(root, 'web/tools/finish-site.mjs'), copy]);
  const second = readFileSync(join(copy, 'build.js'), 'utf8').match(/"version": "(\w+)"/)[1];
  assert.notEqual(second, first);
  own = await serve(copy, port);
  await page.reload();
  await page.waitForFunction(async (v) => {
    const keys = await caches.keys();
    return keys.length === 1 && keys[0] === `turnery-${v}`;
  }, { timeout: 30000 }, second);
  await page.reload();
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  assert.equal(await page.evaluate(() => self.turneryBuild.version), second);
  assert.deepEqual(await cachesNow(), [`turnery-${second}`]);
  assert.deepEqual(errors, []);
  await page.browserContext().close();
  await own.server.closeNow();
  rmSync(copy, { recursive: true, force: true });
});

// Bytes the server sends for a first visit to the home screen (the page's files, and what the
// service worker fetches) and for a second visit in the same browser. With
// TURNERY_SITE_BEFORE (another build's site) and TURNERY_SERVE_BEFORE (its serve.mjs), that
// build is measured the same way beside this one.
async function visitBytes(server, address, workerExpected) {
  const context = await chromium.browser.createBrowserContext();
  const visit = async () => {
    const page = await context.newPage();
    await page.setViewport(phone);
    const before = server.bytesSent();
    await page.goto(address);
    await waitForGame(page, (s) => s.scene === 0 && s.frame > 0);
    if (workerExpected) {
      await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 });
    }
    await page.waitForNetworkIdle({ idleTime: 500 });
    const bytes = server.bytesSent() - before;
    await page.close();
    return bytes;
  };
  const first = await visit();
  const repeat = await visit();
  await context.close();
  return { first, repeat };
}

test('bytes moved: a first visit, compressed, and a repeat visit', async () => {
  const now = await visitBytes(server, url, true);
  console.log(`this build: first visit ${now.first} bytes, repeat visit ${now.repeat} bytes`);
  if (process.env.TURNERY_SITE_BEFORE && process.env.TURNERY_SERVE_BEFORE) {
    const { serve: serveBefore } = await import(resolve(process.env.TURNERY_SERVE_BEFORE));
    const old = await serveBefore(process.env.TURNERY_SITE_BEFORE);
    countBytes(old.server);
    const then = await visitBytes(old.server, old.url, false);
    console.log(`build before: first visit ${then.first} bytes, repeat visit ${then.repeat} bytes`);
    old.server.close();
  }
  assert.ok(now.first <= 1024 * 1024, `${now.first} bytes on a first visit`);
  assert.ok(now.repeat <= 20 * 1024, `${now.repeat} bytes on a repeat visit`);
  // Served compressed, with validators.
  const response = await fetch(url + 'turnery.wasm', { headers: { 'Accept-Encoding': 'br, gzip' } });
  assert.equal(response.headers.get('content-encoding'), 'br');
  const etag = response.headers.get('etag');
  assert.match(etag, /^"[\w-]+"$/);
  await response.arrayBuffer();
  const again = await fetch(url + 'turnery.wasm', {
    headers: { 'Accept-Encoding': 'br, gzip', 'If-None-Match': etag } });
  assert.equal(again.status, 304);
  const gzip = await fetch(url + 'turnery.wasm', { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(gzip.headers.get('content-encoding'), 'gzip');
  assert.notEqual(gzip.headers.get('etag'), etag, 'each encoding its own validator');
  assert.equal(Buffer.from(await gzip.arrayBuffer()).length, statSync(join(site, 'turnery.wasm')).size,
    'fetch decodes it to the file itself');
});

test('a level in progress is kept across a reload, and across a hidden page the browser then discarded', async () => {
  const { page, errors } = await openPage(phone);
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  const carved = await carveLevelOne(page, phone);
  await tapButton(page, 'NextButton');
  await waitForGame(page, (s) => s.state === 'ColorPaintingState');
  await tapButton(page, 'ColorButtons/3');
  const [, paint] = replayStrokes(levelReplay);
  await playGesture(page, paint, phone);
  const painted = await waitForGame(page, (s) => s.state === 'ColorPaintingState');

  // A reload: the page goes away and comes back.
  await page.reload();
  const offer = await waitForGame(page, (s) => s.scene === 0 && s.buttons['ResumeOffer/GoOn']);
  assert.match(offer.texts['ResumeOffer/Question'], /level 1\?\n\(painting\)/);
  await tapButton(page, 'ResumeOffer/GoOn');
  const back = await waitForGame(page, (s) => s.scene === 1 && s.state === 'ColorPaintingState' &&
                                 s.buttons.NextButton && s.buttons.NextButton.interactable);
  assert.equal(back.vertices, carved.vertices, 'the carved profile came back');
  assert.equal(back.level, painted.level);
  await page.screenshot({ path: join(shots, 'resumed-painting.png') });
  stage('resumed after a reload');

  // Decal painting, then the page hides and is discarded without another word (no pagehide).
  await tapButton(page, 'NextButton');
  await waitForGame(page, (s) => s.state === 'DecalPaintingState');
  const saved = await page.evaluate(() => Module.turneryStorage.saved);
  await setPageHidden(page, true);
  await storageSettled(page, saved);
  const context = page.browserContext();
  const session = await page.target().createCDPSession();
  await session.send('Page.crash').catch(() => {});  // the renderer dies at once
  const next = await context.newPage();
  await next.setViewport(phone);
  await next.goto(url);
  const again = await waitForGame(next, (s) => s.scene === 0 && s.buttons['ResumeOffer/GoOn']);
  assert.match(again.texts['ResumeOffer/Question'], /\(decals\)/);
  await tapButton(next, 'ResumeOffer/GoOn');
  const decals = await waitForGame(next, (s) => s.scene === 1 && s.state === 'DecalPaintingState');
  assert.equal(decals.vertices, carved.vertices);

  // Judged, the level is done: the next start offers nothing.
  await tapButton(next, 'NextButton');
  await waitForGame(next, (s) => s.passed !== undefined, 90000);
  await next.reload();
  const home = await waitForGame(next, (s) => s.scene === 0 && s.buttons.StartButton);
  assert.equal(home.buttons['ResumeOffer/GoOn'], undefined);
  assert.deepEqual(errors.filter((e) => !/crash/i.test(e)), []);
  await context.close();
});

/**
 * The canvas as the screen shows it, from a screenshot decoded in the page: the mean
 * brightness (0 to 255), the share of pixels far from that mean (a picture, not a flat
 * fill), and the share of clearly green pixels (the paint of ColorButtons/3) between the
 * rows `top` and `bottom` (fractions of the height from the top: the lathe, not the buttons).
 */
async function canvasLooks(page, top = 0, bottom = 1) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async ({ data, top, bottom }) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data: rgba } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const n = rgba.length / 4;
    let sum = 0;
    for (let i = 0; i < rgba.length; i += 4) sum += (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3;
    const mean = sum / n;
    let far = 0;
    for (let i = 0; i < rgba.length; i += 4) {
      if (Math.abs((rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3 - mean) > 40) ++far;
    }
    let lathe = 0;
    for (let y = Math.floor(top * bitmap.height); y < bottom * bitmap.height; ++y) {
      for (let x = 0; x < bitmap.width; ++x) {
        const i = (y * bitmap.width + x) * 4;
        if (rgba[i + 1] > rgba[i] + 40 && rgba[i + 1] > rgba[i + 2] + 40) ++lathe;
      }
    }
    return { mean, varied: far / n, green: lathe / n };
  }, { data: png, top, bottom });
}

/** The level the page keeps when it hides: its paint as a PNG (base64), read while hidden. */
async function keptPaint(page) {
  await setPageHidden(page, true);
  const png = await page.evaluate(() => localStorage.getItem('turnery-mirror:level-in-progress.png'));
  await setPageHidden(page, false);
  assert.ok(png, 'the hidden page kept the level with its paint');
  return png;
}

/**
 * Takes the WebGL context away with WEBGL_lose_context, checks that no frame runs while it is
 * lost (nor while `whileLost` runs), gives it back and waits until the game has drawn a few frames again. Returns the state
 * published while lost and the first frames' state after.
 */
async function loseAndRestoreContext(page, whileLost = async () => {}) {
  // The extension of the live context (a lost one hands out none); it also restores it.
  await page.evaluate(() => {
    window.loseContextForTest = window.loseContextForTest ||
      document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContextForTest.loseContext();
  });
  const lost = await waitForGame(page, (s) => s.contextLost === true);
  await new Promise((done) => setTimeout(done, 100));  // a frame already under way ends
  const frameLost = await page.evaluate(() => turnery.frame);
  await new Promise((done) => setTimeout(done, 700));
  assert.equal(await page.evaluate(() => turnery.frame), frameLost, 'no frames while lost');
  await whileLost();
  assert.equal(await page.evaluate(() => turnery.frame), frameLost, 'no frames while lost');
  await page.evaluate(() => window.loseContextForTest.restoreContext());
  await waitForGame(page, (s) => s.contextLost === false);
  await frames(page, 5);
  const back = await gameState(page);
  assert.ok(back.frame > frameLost, 'frames again once the context is back');
  return { lost, back };
}

test('a lost WebGL context: no frames while lost, then the level as it was, its carve and paint kept, and touches still play', async () => {
  const { page, errors } = await openPage(phone);
  await waitForGame(page, (s) => s.scene === 0 && s.buttons.StartButton);
  const carved = await carveLevelOne(page, phone);

  // Lost while carving: the carve stays, the lathe is drawn again, a drag still carves.
  const carving = await loseAndRestoreContext(page);
  assert.equal(carving.lost.state, 'TurningState');
  assert.equal(carving.back.state, 'TurningState');
  assert.equal(carving.back.level, carved.level);
  assert.equal(carving.back.vertices, carved.vertices, 'the carved profile is as it was');
  assert.equal(carving.back.cuts, carved.cuts);
  const lathe = await canvasLooks(page);
  assert.ok(lathe.mean > 30 && lathe.varied > 0.05,
            `the page draws the game again, not black (${JSON.stringify(lathe)})`);
  // The chisel follows the finger's movement from where the first stroke left it: up into the
  // wood and across the piece.
  const sweep = [{ x: 0, y: -42 }];
  for (let i = 1; i <= 25; ++i) sweep.push({ x: 0, y: -42 + i });
  for (let i = 1; i <= 20; ++i) sweep.push({ x: -i, y: -17 });
  await playGesture(page, { screen: LATHE_SCREEN, points: sweep.map((p) => latheToScreen(p.x, p.y)) },
                    phone);
  // The predicate runs in the page: the count goes in as text.
  const recarved = await waitForGame(page, new Function('s', `return s.cuts > ${carved.cuts};`));
  assert.ok(recarved.cuts > carved.cuts, 'the drag after the restore carved');
  stage('context lost and back while carving');

  // Lost while painting: the paint is exactly as it was, and a stroke still paints.
  await tapButton(page, 'NextButton');
  await waitForGame(page, (s) => s.state === 'ColorPaintingState');
  await tapButton(page, 'ColorButtons/3');
  const [, paint] = replayStrokes(levelReplay);
  await playGesture(page, paint, phone);
  // The piece lies between a quarter and 0.6 of the height; the colour buttons lie below it.
  const paintedLooks = await canvasLooks(page, 0.25, 0.6);
  assert.ok(paintedLooks.green > 0.005, `the stroke painted green (${JSON.stringify(paintedLooks)})`);
  const paintBefore = await keptPaint(page);
  // A page hidden while the context is lost still keeps the paint it shows.
  const painting = await loseAndRestoreContext(page, async () => {
    // The file kept at the last hide goes first, so only a keep made now can bring it back.
    await page.evaluate(() => FS.unlink('/data/level-in-progress.png'));
    assert.ok(await keptPaint(page) === paintBefore, 'the paint kept while the context is lost');
  });
  assert.equal(painting.back.state, 'ColorPaintingState');
  assert.equal(painting.back.vertices, recarved.vertices, 'the carve survived a second loss');
  assert.equal(painting.back.cuts, recarved.cuts);
  const paintedAgain = await canvasLooks(page, 0.25, 0.6);
  await page.screenshot({ path: join(shots, 'painting-after-lost-context.png') });
  assert.ok(paintedAgain.mean > 30 && paintedAgain.green > 0.005,
            `the painted piece is drawn again with its paint (${JSON.stringify(paintedAgain)})`);
  assert.ok(await keptPaint(page) === paintBefore, 'the paint is texel for texel as before the loss');
  await tapButton(page, 'ColorButtons/1');
  await playGesture(page, paint, phone);
  assert.ok(await keptPaint(page) !== paintBefore, 'a stroke after the restore paints');
  assert.deepEqual(errors, []);
  await page.browserContext().close();
});

test('a phone turned sideways shows "turn your phone" and holds the level; a tablet plays sideways with full-size buttons', async () => {
  const { page, errors } = await openPage(bigPhone, '?play');
  await waitForGame(page, (s) => s.scene === 1 && s.state === 'TurningState');
  const turnShown = () => page.$eval('#turn', (e) => !e.classList.contains('hidden'));
  const framesOver = async (ms) => {
    const start = await page.evaluate(() => turnery.frame);
    await new Promise((done) => setTimeout(done, ms));
    return (await page.evaluate(() => turnery.frame)) - start;
  };
  assert.equal(await turnShown(), false);
  await page.setViewport({ ...bigPhone, width: 844, height: 390 });
  await page.waitForFunction(() => !document.getElementById('turn').classList.contains('hidden'));
  assert.match(await page.$eval('#turn', (e) => e.textContent), /Turn your phone upright/);
  await new Promise((done) => setTimeout(done, 100));  // a frame already under way ends
  assert.equal(await framesOver(700), 0, 'the level waits while the phone is sideways');
  await page.screenshot({ path: join(shots, 'turn-your-phone.png') });
  await page.setViewport(bigPhone);
  await page.waitForFunction(() => document.getElementById('turn').classList.contains('hidden'));
  assert.ok((await framesOver(700)) > 0, 'upright again, it plays on');
  const upright = await waitForGame(page, (s) => s.width === 1170 && s.height === 2532);
  assert.equal(upright.state, 'TurningState');
  await page.browserContext().close();

  // A tablet on its side: the game plays, and every button keeps a thumb's size.
  const tablet = { width: 1180, height: 820, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
  const side = await openPage(tablet, '?play');
  const level = await waitForGame(side.page, (s) => s.scene === 1 && s.width === 2360 &&
                                  s.buttons.NextButton);
  assert.equal(await side.page.$eval('#turn', (e) => e.classList.contains('hidden')), true);
  const smallest = Math.min(...Object.values(level.buttons).map((b) => Math.min(b.width, b.height)));
  console.log(`tablet on its side: smallest button ${smallest.toFixed(1)} CSS px`);
  assert.ok(smallest >= 44, `the smallest button is ${smallest} CSS px`);
  assert.deepEqual([...errors, ...side.errors], []);
  await side.page.browserContext().close();
});

// The carving frame on the big phone page by real touch events: every animation-frame
// callback's time during the carving stroke, some runs each at full speed and with the CPU
// slowed 4 times (a stand-in for a mid-range phone), and from a trace of the same stroke
// each callback's CPU time, the main thread's running time without its waits (for the GPU
// process, or for a core when the machine is busy). Reported, not asserted: the machine's
// load moves it. TURNERY_SITE_BEFORE measures another build's site beside this one.
async function carvingFrames(address, throttle) {
  const page = await freshPage();
  await page.evaluateOnNewDocument(timeFrameCallbacks);
  await page.setViewport(bigPhone);
  await page.goto(address + '?play');
  await waitForGame(page, (s) => s.scene === 1 && s.state === 'TurningState');
  await tapButton(page, 'ChiselButtons/1');
  const session = await page.target().createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  const [carve] = replayStrokes(levelReplay);
  await page.tracing.start({ categories: frameTraceCategories });
  await page.evaluate(() => { window.frameCallbacks = []; window.measuringFrames = true; });
  await playGesture(page, carve, bigPhone);
  const times = await page.evaluate(() => { window.measuringFrames = false; return window.frameCallbacks; });
  const cpu = frameThreadTimes(await page.tracing.stop());
  const state = await page.evaluate(() => window.turnery.state);
  await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.browserContext().close();
  assert.ok(state.cuts > 0, 'the stroke carved');
  return { times, cpu };
}

test('carving frame callback times on a 3× phone page, at full speed and with the CPU slowed 4×', async () => {
  const runs = Number(process.env.TURNERY_FRAME_RUNS || 3);
  const builds = [['this build', url]];
  let old = null;
  if (process.env.TURNERY_SITE_BEFORE && process.env.TURNERY_SERVE_BEFORE) {
    const { serve: serveBefore } = await import(resolve(process.env.TURNERY_SERVE_BEFORE));
    old = await serveBefore(process.env.TURNERY_SITE_BEFORE);
    builds.push(['build before', old.url]);
  }
  for (const throttle of [1, 4]) {
    for (const [name, address] of builds) {
      const p50s = [];
      const p99s = [];
      const cpuP50s = [];
      const cpuP99s = [];
      for (let run = 0; run < runs; ++run) {
        const { times, cpu } = await carvingFrames(address, throttle);
        assert.ok(times.length > 10, `${times.length} frames measured`);
        assert.ok(cpu.length > 10, `${cpu.length} frames traced`);
        console.log(`${name}, CPU ÷${throttle}, run ${run + 1}: ${describe(times)}; ` +
                    `CPU time ${describe(cpu)}`);
        p50s.push(percentile(times, 50));
        p99s.push(percentile(times, 99));
        cpuP50s.push(percentile(cpu, 50));
        cpuP99s.push(percentile(cpu, 99));
      }
      console.log(`${name}, CPU ÷${throttle}: frame callback p99 ${spread(p99s)} ms; p50 ${spread(p50s)} ms`);
      console.log(`${name}, CPU ÷${throttle}: its CPU time p99 ${spread(cpuP99s)} ms; p50 ${spread(cpuP50s)} ms`);
    }
  }
  if (old) old.server.close();
});

test('every string the game can show has its glyphs in the subset fonts', async () => {
  const fonts = ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf'].map((name) => {
    const file = join(site, '../fonts', name);
    assert.ok(statSync(file).size < 120 * 1024, `${name} is cut down`);
    return { name, characters: fontCharacters(file) };
  });
  const needed = new Map();  // code point -> where it was seen
  const need = (text, where) => {
    for (const ch of text) {
      const code = ch.codePointAt(0);
      if (code >= 0x20 && !needed.has(code)) needed.set(code, where);
    }
  };
  // Every string literal of the game's code, and the authored text files.
  const walk = (dir, test, visit) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path, test, visit);
      else if (test(entry.name)) visit(path);
    }
  };
  const literal = /"(?:[^"\\\n]|\\.)*"/g;
  for (const folder of ['src', 'apps']) {
    walk(join(root, folder), (n) => /\.(cpp|h)$/.test(n), (path) => {
      for (const m of readFileSync(path, 'utf8').matchAll(literal)) need(m[0], path);
    });
  }
  walk(join(root, 'assets'), (n) => /\.(json|txt)$/.test(n), (path) => need(readFileSync(path, 'utf8'), path));
  // Every text the game showed on its screens, with the frame-rate display.
  const { page } = await openPage(phone, '?fps=1');
  const seen = [];
  const collect = async () => seen.push(...Object.values((await page.evaluate(() => turnery.state)).texts));
  await waitForGame(page, (s) => s.scene === 0 && s.texts.FrameRateText && /fps/.test(s.texts.FrameRateText));
  await collect();
  await tapButton(page, 'StartButton');
  await waitForGame(page, (s) => s.buttons.PlayButton);
  await collect();
  await tapButton(page, 'LevelsButtonSlot');
  await waitForGame(page, (s) => s.menu);
  await collect();
  await page.goto(url + '?play&fps=1');
  await waitForGame(page, (s) => s.scene === 1 && s.buttons.NextButton);
  await collect();
  await page.browserContext().close();
  for (const text of seen) need(text, 'the screen');
  assert.ok(needed.size > 90, `${needed.size} characters`);
  for (const { name, characters } of fonts) {
    const missing = [...needed].filter(([code]) => !characters.has(code))
      .map(([code, where]) => `U+${code.toString(16).toUpperCase()} ${String.fromCodePoint(code)} (${where})`);
    assert.deepEqual(missing, [], `${name} lacks characters the game shows`);
    assert.ok(!characters.has(0x4e00), `${name} keeps no CJK`);
  }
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
