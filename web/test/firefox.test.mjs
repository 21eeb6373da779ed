// arrasto.html in headless Firefox (Debian's firefox-esr, driven over
// WebDriver BiDi by puppeteer-core), opened from disk: the page comes up with
// no request outside the file, and both models give the console program's
// digits for every golden run.
//
// Environment: ARRASTO_HTML (the page), ARRASTO (the console program),
// FIREFOX (default /usr/bin/firefox-esr).

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const raiz = resolve(import.meta.dirname, '../..');
const pagina = resolve(process.env.ARRASTO_HTML ?? join(raiz, 'build/wasm/arrasto.html'));
const programa = resolve(process.env.ARRASTO ?? join(raiz, 'build/release/arrasto'));
const douradas = join(raiz, 'tests/e2e/golden');

let navegador;
let rascunho;

before(async () => {
  rascunho = mkdtempSync(join(tmpdir(), 'arrasto-firefox-'));
  navegador = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
  });
});

after(async () => {
  await navegador?.close();
  rmSync(rascunho, { recursive: true, force: true });
});

// The third column of a curve file: the total as the file writes it.
function totaisDaCurva(saida) {
  const curva = readdirSync(saida).find((n) => n.startsWith('Curva_') && n.endsWith('.txt') &&
    !n.startsWith('Curva_trajet'));
  return readFileSync(join(saida, curva), 'latin1').split(/\r?\n/).slice(1).filter(Boolean)
    .map((l) => l.trim().split(/\s+/)[2]);
}

test('Firefox: a página do disco calcula os dois modelos com os dígitos do programa', async () => {
  const p = await navegador.newPage();
  const fora = [];
  p.on('request', (pedido) => {
    if (!/^(file|blob|data):/.test(pedido.url())) fora.push(pedido.url());
  });
  const erros = [];
  p.on('pageerror', (e) => erros.push(e.message));
  await p.goto(pathToFileURL(pagina).href);
  await p.waitForSelector('body[data-pronto="sim"]', { timeout: 30000 });

  for (const caso of readdirSync(douradas).filter((n) => n !== 'README.md')) {
    const arquivo = join(douradas, caso, 'Entrada/caso.txt');
    const texto = readFileSync(arquivo, 'latin1');
    const r = await p.evaluate(async (t) => {
      const ambos = await window.arrasto.calcular(t, { modelo: 'ambos' });
      return { classico: ambos.classico.cd_total_texto, moderno: ambos.moderno.cd_total_texto };
    }, texto);
    assert.deepEqual(r.classico, totaisDaCurva(join(douradas, caso, 'esperado/Saida')), caso);
    const saida = join(rascunho, caso);
    execFileSync(programa, ['--modelo', 'moderno', '--sem-grafico', '-q', '-o', saida, arquivo],
      { stdio: 'pipe' });
    assert.deepEqual(r.moderno, totaisDaCurva(saida), `${caso}, modelo moderno`);
  }
  assert.deepEqual(fora, []);
  assert.deepEqual(erros, []);
  await p.close();
});
