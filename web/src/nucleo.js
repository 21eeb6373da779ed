// The core on the page: one instance on the page's thread for reading cases
// (quick: the form is checked as it is typed) and a worker for computing
// them, so that a sweep of a million steps never holds up the page. The
// worker is made from the core's script text through a Blob URL, which also
// works on a page opened from disk (file://).

import textoDoNucleo from 'arrasto:nucleo';
import textoDoTrabalhador from 'arrasto:trabalhador';
import { decodificar1252 } from './caso.js';

const criarNucleo = new Function(`${textoDoNucleo}\nreturn criarNucleoArrasto;`)();
export const nucleoDaPagina = criarNucleo();

let urlDoTrabalhador = null;
function novoTrabalhador() {
  urlDoTrabalhador ??= URL.createObjectURL(
    new Blob([textoDoNucleo, '\n', textoDoTrabalhador], { type: 'text/javascript' }));
  return new Worker(urlDoTrabalhador);
}

// Reads a case text (bytes) with the program's reader: {status: 0,
// valores, recusa?} (what `modelo` refuses of the case) or {status, dica,
// valor, linha, encontrado}.
export async function lerCaso(bytes, nome, modelo = 'classico') {
  const core = await nucleoDaPagina;
  const lido = core.lerCaso(bytes, nome, modelo);
  if (lido.status === 0) {
    lido.valores = lido.valores.map((v) => (v instanceof Uint8Array ? decodificar1252(v) : v));
    if (lido.recusa) {
      lido.recusa.dica = decodificar1252(lido.recusa.dica);
      for (const r of lido.recusa.recusas) r.texto = decodificar1252(r.texto);
    }
  } else {
    if (lido.dica instanceof Uint8Array) lido.dica = decodificar1252(lido.dica);
    if (lido.encontrado instanceof Uint8Array) lido.encontrado = decodificar1252(lido.encontrado);
  }
  return lido;
}

// A design file (.ork: zip, gzip or XML) as a case: {status: 0, texto (the
// case file's bytes), notas} or {status: 5, dica} as the console says it.
// Read in the worker: a hostile design must not hold up the page, and
// Cancelar ends it as it ends a sweep.
export async function importarOrk(bytes, nome, etapa) {
  const r = await trabalhador.pedir({ tipo: 'importar', bytes, etapa });
  if (r.status !== 0) r.dica = `arrasto: ${nome}: projeto recusado: ${r.dica}`;
  return r;
}

// The core's table of a case file's values: {valores, extras}, as
// valoresDoCaso and extrasDoCaso give them.
export async function tabelaDoCaso() {
  const core = await nucleoDaPagina;
  return { valores: core.valoresDoCaso(), extras: core.extrasDoCaso() };
}

export async function modelosDisponiveis() {
  return (await nucleoDaPagina).modelos();
}

export async function versao() {
  return (await nucleoDaPagina).versao();
}

// Requests to the worker, one at a time in the order they come.
class Trabalhador {
  constructor() {
    this.trabalhador = null;
    this.fila = Promise.resolve();
    this.pendente = null;
    this.proximoId = 1;
  }

  pedir(pedido, aoProgredir) {
    const vez = this.fila.then(() => this.enviar(pedido, aoProgredir));
    this.fila = vez.catch(() => {});
    return vez;
  }

  enviar(pedido, aoProgredir) {
    if (!this.trabalhador) {
      this.trabalhador = novoTrabalhador();
      this.trabalhador.onmessage = (evento) => this.receber(evento.data);
      this.trabalhador.onerror = (evento) => {
        evento.preventDefault();
        this.terminarPendente(new Error(evento.message || 'erro no trabalhador'));
      };
    }
    const id = this.proximoId++;
    return new Promise((resolver, rejeitar) => {
      this.pendente = { id, resolver, rejeitar, aoProgredir };
      this.trabalhador.postMessage({ ...pedido, id });
    });
  }

  receber(mensagem) {
    const pendente = this.pendente;
    if (!pendente || mensagem.id !== pendente.id) return;
    if (mensagem.tipo === 'progresso') {
      pendente.aoProgredir?.(mensagem.feitos);
      return;
    }
    this.pendente = null;
    if (mensagem.tipo === 'resultado') pendente.resolver(mensagem.resultado);
    else pendente.rejeitar(new Error(mensagem.mensagem));
  }

  terminarPendente(erro) {
    const pendente = this.pendente;
    this.pendente = null;
    pendente?.rejeitar(erro);
  }

  // Ends the computation under way: the worker is ended and a new one is
  // made for the next request.
  cancelar() {
    if (!this.pendente) return false;
    this.trabalhador.terminate();
    this.trabalhador = null;
    const erro = new Error('cálculo cancelado');
    erro.cancelado = true;
    this.terminarPendente(erro);
    return true;
  }

  ocupado() {
    return this.pendente !== null;
  }
}

export const trabalhador = new Trabalhador();

// The computed curve of one model, as the worker returns it: the columns as
// Float64Array, the curve file's texts one per line.
export function calcularNoTrabalhador(bytes, nome, modelo, aoProgredir) {
  return trabalhador.pedir({ tipo: 'calcular', bytes, nome, modelo }, aoProgredir);
}

// "Componentes" or "Mach_Cd": {status: 0, texto} with the batch run's bytes.
export function csvNoTrabalhador(bytes, nome, modelo, qual) {
  return trabalhador.pedir({ tipo: 'csv', bytes, nome, modelo, qual });
}

// The texts of one column, split into an array.
export function linhas(texto) {
  if (!texto) return [];
  const partes = texto.split('\n');
  partes.pop();
  return partes;
}
