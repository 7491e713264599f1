// finish-site.mjs SITE: the last step of the browser build, run on its site/ folder.
//   - draws the icons (icon-192.png, icon-512.png for the manifest; apple-touch-icon.png);
//   - writes build.js, the build's file list: every file the page needs with its size and
//     SHA-256, and a version made of them all (the page reads the sizes for its loading bar,
//     since a compressed response's Content-Length is not the file's size);
//   - writes service-worker.js from web/page/service-worker.js with that list in it, so that
//     a new build is a new service worker, which replaces the old build's cache;
//   - writes NAME.gz and NAME.br beside every file that compresses, for the server to send
//     (serve.mjs picks one by the request's Accept-Encoding).
// Run again on the same folder, it redoes what changed.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, statSync, unlinkSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { drawIcon, encodePng } from './icons.mjs';

const site = process.argv[2];
if (!site || !existsSync(join(site, 'index.html'))) {
  console.error('usage: node finish-site.mjs SITE (the browser build\'s site folder)');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));

const ICONS = { 'icon-192.png': 192, 'icon-512.png': 512, 'apple-touch-icon.png': 180 };
for (const [name, size] of Object.entries(ICONS)) {
  const file = join(site, name);
  if (!existsSync(file) || statSync(file).mtimeMs < statSync(join(here, 'icons.mjs')).mtimeMs) {
    writeFileSync(file, encodePng(size, drawIcon(size)));
  }
}

// What the page loads, the page itself first.
const PAGE_FILES = [
  'index.html', 'turnery-page.js', 'manifest.webmanifest', 'build.js', 'turnery.js',
  'turnery.wasm', 'turnery.data', ...Object.keys(ICONS),
];
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const files = {};
for (const name of PAGE_FILES) {
  if (name === 'build.js') continue;
  const bytes = readFileSync(join(site, name));
  files[name] = { size: bytes.length, sha256: sha256(bytes) };
}
const version = sha256(Object.entries(files).map(([n, f]) => `${n} ${f.sha256}`).join('\n'))
  .slice(0, 16);
const build = { version, files };
writeFileSync(join(site, 'build.js'),
  `// The build's files (written by web/tools/finish-site.mjs).\nself.turneryBuild = ${JSON.stringify(build, null, 1)};\n`);

const worker = readFileSync(join(here, '../page/service-worker.js'), 'utf8');
const marker = 'const BUILD = null;';
if (!worker.includes(marker)) throw new Error(`service-worker.js lacks "${marker}"`);
writeFileSync(join(site, 'service-worker.js'),
  worker.replace(marker, `const BUILD = ${JSON.stringify({ version, files: PAGE_FILES })};`));

// Compressed copies of what compresses (the PNGs are compressed already).
for (const name of readdirSync(site)) {
  if (/\.(gz|br|png)$/.test(name)) continue;
  const file = join(site, name);
  const bytes = readFileSync(file);
  const copies = {
    gz: () => gzipSync(bytes, { level: 9 }),
    br: () => brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        [constants.BROTLI_PARAM_MODE]: /\.(js|html|webmanifest)$/.test(name)
          ? constants.BROTLI_MODE_TEXT : constants.BROTLI_MODE_GENERIC,
      },
    }),
  };
  for (const [ending, compress] of Object.entries(copies)) {
    const copy = `${file}.${ending}`;
    if (existsSync(copy) && statSync(copy).mtimeMs >= statSync(file).mtimeMs) continue;
    const packed = compress();
    // Only worth sending when it saves something.
    if (packed.length < bytes.length * 0.95) writeFileSync(copy, packed);
    else if (existsSync(copy)) unlinkSync(copy);
  }
}
console.log(`site ${site}: build ${version}`);
