/*!
 * window.arrasto: the page's JavaScript interface, for tests and for users'
 * own scripts (open the browser's console on the page, or drive it from a
 * browser automation tool).
 *
 *   arrasto.versao                    the program's version, e.g. "1.1.0"
 *   arrasto.modelos                   the models this page computes
 *   await arrasto.pronto              resolves once the core has loaded
 *   await arrasto.calcular(textoDoCaso, { modelo, nome })
 *
 * textoDoCaso: the case file's text (a string, taken as Windows-1252
 * characters) or its bytes (Uint8Array or ArrayBuffer). modelo: "classico"
 * (the default), "moderno" or "ambos"; nome: the file name the hint of a
 * value that does not read names (default "caso.txt").
 *
 * calcular resolves, for one model, to
 *   { mach, velocidade_kmh, cd_total,        arrays of numbers, one per step
 *     mach_texto, velocidade_kmh_texto,      the same values as the curve
 *     cd_total_texto,                        file Curva_N.txt writes them
 *     componentes,                           column name -> array: the columns
 *                                            of Componentes_N.csv
 *     avisos,                                the model-limit warnings
 *     relatorio }                            the figures of the report N.txt
 * and for "ambos" to { classico: ..., moderno: ... }. A case that does not
 * read resolves to { status, dica }: the status the program would exit with
 * (59, 64, 24...) and its hint line; a refused case to { status: 3, dica }
 * with the refusal notices. It rejects for a model this page does not
 * compute. Computations run one at a time in the page's worker.
 */

import { calcularNoTrabalhador, linhas, modelosDisponiveis, versao } from './nucleo.js';
import { codificar1252 } from './caso.js';

function comoBytes(texto) {
  if (texto instanceof Uint8Array) return texto;
  if (texto instanceof ArrayBuffer) return new Uint8Array(texto);
  const bytes = codificar1252(String(texto));
  if (!bytes) throw new Error('o texto do caso tem caracteres fora do Windows-1252');
  return bytes;
}

// The worker's result as the interface gives it: plain arrays.
export function resultadoPublico(r) {
  if (r.status !== 0) return { status: r.status, dica: r.dica };
  const componentes = {};
  for (const [coluna, valores] of Object.entries(r.componentes)) componentes[coluna] = Array.from(valores);
  return {
    mach: componentes.mach,
    velocidade_kmh: componentes.velocidade_kmh,
    cd_total: componentes.cd_total,
    mach_texto: linhas(r.mach_texto),
    velocidade_kmh_texto: linhas(r.velocidade_kmh_texto),
    cd_total_texto: linhas(r.cd_total_texto),
    componentes,
    avisos: r.avisos,
    relatorio: r.relatorio,
  };
}

export function modelosDoPedido(modelo) {
  return modelo === 'ambos' ? ['classico', 'moderno'] : [modelo];
}

async function calcular(texto, { modelo = 'classico', nome = 'caso.txt' } = {}) {
  const bytes = comoBytes(texto);
  const disponiveis = await modelosDisponiveis();
  const pedidos = modelosDoPedido(modelo);
  for (const m of pedidos) {
    if (!disponiveis.includes(m)) throw new Error(`modelo indisponível nesta página: ${m}`);
  }
  const resultados = {};
  for (const m of pedidos) {
    const r = await calcularNoTrabalhador(bytes, nome, m);
    if (r.status !== 0) return resultadoPublico(r);
    resultados[m] = resultadoPublico(r);
  }
  return pedidos.length === 1 ? resultados[pedidos[0]] : resultados;
}

export function instalarApi(versaoDaPagina) {
  const pronto = Promise.all([versao(), modelosDisponiveis()]).then(([v, modelos]) => {
    api.modelos = modelos;
    return v;
  });
  const api = { versao: versaoDaPagina, modelos: ['classico'], pronto, calcular };
  window.arrasto = api;
  return api;
}
