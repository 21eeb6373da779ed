// Makes arrasto.html: one page with everything inlined (styles, the page's
// script with uPlot, the worker's script, the core with its WebAssembly, the
// example case), so that it opens from disk with no network.
//
//   node build.mjs --nucleo arrasto_nucleo.js --exemplo foguete_mm.txt \
//                  --versao 1.1.0 --saida arrasto.html

import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import * as esbuild from 'esbuild';

const aqui = dirname(fileURLToPath(import.meta.url));
const { values: opcoes } = parseArgs({
  options: {
    nucleo: { type: 'string' }, exemplo: { type: 'string' },
    versao: { type: 'string' }, saida: { type: 'string' },
  },
});
for (const chave of ['nucleo', 'exemplo', 'versao', 'saida']) {
  if (!opcoes[chave]) {
    console.error(`build.mjs: falta --${chave}`);
    process.exit(2);
  }
}

// Licence comments and the /*! block of window.arrasto's documentation stay
// in the page.
const comum = { bundle: true, minify: true, legalComments: 'inline', format: 'iife', target: ['chrome90', 'firefox90'], write: false, logLevel: 'warning' };

async function script(entrada, modulos = {}) {
  const resultado = await esbuild.build({
    ...comum,
    entryPoints: [join(aqui, 'src', entrada)],
    define: { ARRASTO_VERSAO: JSON.stringify(opcoes.versao) },
    plugins: [{
      name: 'arrasto',
      setup(build) {
        build.onResolve({ filter: /^arrasto:/ }, (a) => ({ path: a.path, namespace: 'arrasto' }));
        build.onLoad({ filter: /.*/, namespace: 'arrasto' }, (a) => ({ contents: modulos[a.path], loader: 'text' }));
      },
    }],
  });
  return resultado.outputFiles[0].text;
}

const trabalhador = await script('trabalhador.js');
const pagina = await script('principal.js', {
  'arrasto:nucleo': readFileSync(opcoes.nucleo, 'utf8'),
  'arrasto:trabalhador': trabalhador,
  'arrasto:exemplo': readFileSync(opcoes.exemplo, 'latin1'),
});
// Inside a <script> element the HTML parser stops at "</script" and treats
// "<!--" specially: inside string literals "<\/" and "\x3C!--" mean the same.
const scriptSeguro = pagina.replaceAll('</script', '<\\/script').replaceAll('<!--', '\\x3C!--');
if (/<\/script|<!--/i.test(scriptSeguro)) {
  console.error('build.mjs: o script tem uma sequência que fecharia o elemento <script>');
  process.exit(1);
}
const estilo = readFileSync(join(aqui, 'node_modules/uplot/dist/uPlot.min.css'), 'utf8') +
  readFileSync(join(aqui, 'src/estilo.css'), 'utf8');
const html = readFileSync(join(aqui, 'src/pagina.html'), 'utf8')
  .replace('/*ESTILO*/', () => estilo)
  .replace('/*SCRIPT*/', () => scriptSeguro);
writeFileSync(opcoes.saida, html);
console.log(`${opcoes.saida}: ${html.length} bytes`);
